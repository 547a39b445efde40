#pragma once
// A horizontal slider from `minValue` (left) to `maxValue` (right). Its value always lies in that range
// (and is a whole number with `wholeNumbers`); setting or dragging it to a new value raises
// `onValueChanged` with that value. A press anywhere on the slider jumps to the pressed point, dragging
// follows the pointer.
//
// `fill` and `handle`, when set, are the slider's moving parts: the fill is stretched from the left edge of
// its parent to the value, the handle is anchored at the value in its parent. The value runs along the
// handle's parent (the slider itself without a handle), so the handle stays under the finger; a parent
// narrower than the slider by the handle's width keeps a wide handle inside the slider at either end, and
// presses beside it take the end values. A copy starts without handlers.

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/PointerReceiver.h"
#include "runtime/ui/UiRect.h"

namespace rt {

class Slider : public Component, public PointerReceiver {
    COMPONENT_TYPE(Slider)

    Slider() = default;
    Slider(const Slider& other);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<UiRect> fill;
    Ref<UiRect> handle;
    Event<void(float)> onValueChanged;

    // The value, kept inside the current range.
    float value() const { return Constrain(value_); }
    void SetValue(float value);
    // Sets the value without raising onValueChanged.
    void SetValueWithoutNotify(float value) { value_ = Constrain(value); }
    // Where the value lies between the ends, 0..1.
    float NormalizedValue() const;
    // Moves the fill and the handle to the value (the layout does it before placing them).
    void PlaceParts();

    bool HoldsDrag() const override { return true; }
    void OnPointerPressed(const PointerEvent& event) override;
    void OnPointerDragged(const PointerEvent& event) override;
    void ListFields(FieldList& fields) const override;

private:
    float Constrain(float value) const;
    const UiRect* Travel() const;
    void SetFromPointer(const Vec2& position);

    float value_ = 0.0f;
};

}  // namespace rt
