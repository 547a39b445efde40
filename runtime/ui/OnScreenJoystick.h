#pragma once
// The on-screen movement stick: a press inside its rectangle and the drag that follows deflect the input's
// stick (x right, y up the screen = forward) by the pointer's distance from the rectangle's centre, full at
// `range` reference pixels (0: half the rectangle's smaller side). Letting go centres it. `knob`, when set,
// follows the deflection.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/PointerReceiver.h"
#include "runtime/ui/UiRect.h"

namespace rt {

class OnScreenJoystick : public Component, public PointerReceiver {
    COMPONENT_TYPE(OnScreenJoystick)

    float range = 0.0f;
    Ref<UiRect> knob;

    Vec2 value() const { return value_; }

    bool HoldsDrag() const override { return true; }
    void OnPointerPressed(const PointerEvent& event) override { Follow(event); }
    void OnPointerDragged(const PointerEvent& event) override { Follow(event); }
    void OnPointerReleased(const PointerEvent&, bool) override { Centre(); }
    void OnPointerCancelled() override { Centre(); }
    void OnDeactivated() override { Centre(); }
    void ListFields(FieldList& fields) const override {
        fields("range", range);
        fields("knob", knob);
        fields("value", value_);
    }

private:
    void Follow(const PointerEvent& event);
    void Centre();
    void Show(const Vec2& value, float referenceRadius);

    Vec2 value_{0.0f};
};

}  // namespace rt
