/*
 * Turns the pointer's offset from the rectangle's centre into a stick value no longer than 1,
 * passes it to the input service and moves the knob to match.
 */
#include "runtime/ui/OnScreenJoystick.h"

#include <algorithm>

#include "runtime/core/SceneObject.h"
#include "runtime/input/InputService.h"

namespace rt {

void OnScreenJoystick::Follow(const PointerEvent& event) {
    const UiRect* area = object().Get<UiRect>();
    if (!area) return;
    const ScreenRect& rect = area->screenRect();
    // In screen pixels: a range of 100 at scale 1.5 gives 150.
    const float radius = range > 0.0f ? range * event.scale : 0.5f * std::min(rect.width, rect.height);
    if (radius <= 0.0f) return;
    const Vec2 offset = (event.position - rect.centre()) / radius;
    Vec2 value{offset.x, -offset.y};
    // Past the rim only the direction counts: (3, 4) becomes (0.6, 0.8).
    if (const float length = glm::length(value); length > 1.0f) value /= length;
    value_ = value;
    InputService::Of(object().runtime()).SetControlJoystick(value_);
    Show(value_, radius / event.scale);
}

void OnScreenJoystick::Centre() {
    // An idle stick sends nothing when it is deactivated.
    if (value_ == Vec2(0.0f)) return;
    value_ = Vec2(0.0f);
    InputService::Of(object().runtime()).SetControlJoystick(value_);
    Show(value_, 0.0f);
}

void OnScreenJoystick::Show(const Vec2& value, float referenceRadius) {
    if (UiRect* shown = knob.get()) shown->anchoredPosition = Vec2(value.x, -value.y) * referenceRadius;
}

}  // namespace rt
