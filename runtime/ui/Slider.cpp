/*
 * Turns pointer positions into a value and the value into anchors. Press and drag both end in
 * SetFromPointer, which measures the pointer against a rectangle from the latest layout and passes
 * the result to SetValue. PlaceParts goes the other way, writing the value into the anchors of the
 * fill and the handle for the next layout.
 */
#include "runtime/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/SceneObject.h"

namespace rt {

// Fields are copied by hand, so a new one has to be added here or copies get its default.
Slider::Slider(const Slider& other)
    : Component(other),
      PointerReceiver(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      wholeNumbers(other.wholeNumbers),
      interactable(other.interactable),
      fill(other.fill),
      handle(other.handle),
      value_(other.value_) {}

float Slider::Constrain(float value) const {
    // std::clamp needs ordered bounds, and a slider may run downwards with minValue above
    // maxValue.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    const float clamped = std::clamp(value, low, high);
    if (!wholeNumbers) return clamped;
    // The nearest whole number inside the range (a range without one keeps the rounded value).
    const float whole = std::round(clamped);
    // Rounding can leave the range: in 0.6 to 2.5, 2.5 rounds to 3 and is brought back to 2. In
    // 0.2 to 0.8 the whole bounds would cross (1 and 0), so the clamp is skipped.
    return std::ceil(low) <= std::floor(high) ? std::clamp(whole, std::ceil(low), std::floor(high)) : whole;
}

void Slider::SetValue(float value) {
    // Compares against the constrained value, not the raw field: with 10 stored and maxValue
    // lowered to 5, SetValue(7) gives 5 and raises nothing.
    const float before = this->value();
    value_ = Constrain(value);
    if (value_ != before) onValueChanged.Raise(value_);
}

float Slider::NormalizedValue() const {
    const float span = maxValue - minValue;
    // A reversed range works too, as both signs cancel: from 10 to 0, value 8 gives -2 / -10 =
    // 0.2.
    return span == 0.0f ? 0.0f : (value() - minValue) / span;
}

void Slider::PlaceParts() {
    const float t = NormalizedValue();
    if (UiRect* bar = fill.get()) {
        bar->anchorMin.x = 0.0f;
        bar->anchorMax.x = t;
    }
    if (UiRect* knob = handle.get()) knob->anchorMin.x = knob->anchorMax.x = t;
}

void Slider::OnPointerPressed(const PointerEvent& event) {
    SetFromPointer(event.position);
}

void Slider::OnPointerDragged(const PointerEvent& event) {
    SetFromPointer(event.position);
}

const UiRect* Slider::Travel() const {
    const SceneObject* slide = handle ? handle->object().parent() : nullptr;
    const UiRect* along = slide ? slide->Get<UiRect>() : nullptr;
    return along ? along : object().Get<UiRect>();
}

void Slider::SetFromPointer(const Vec2& position) {
    const UiRect* travel = Travel();
    // The width is zero until a layout has run, and it is the divisor below.
    if (!interactable || !travel || travel->screenRect().width <= 0.0f) return;
    const ScreenRect& rect = travel->screenRect();
    // With the rectangle at x 100 and 200 wide, a press at 150 gives 0.25, which is 2.5 in a range
    // of 0 to 10.
    const float t = std::clamp((position.x - rect.x) / rect.width, 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::ListFields(FieldList& fields) const {
    fields("minValue", minValue);
    fields("maxValue", maxValue);
    fields("wholeNumbers", wholeNumbers);
    fields("value", value());
    fields("interactable", interactable);
    fields("fill", fill);
    fields("handle", handle);
}

}  // namespace rt
