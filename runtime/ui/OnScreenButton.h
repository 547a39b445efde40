#pragma once
// An on-screen control button: while a press holds it, the input's button `buttonName` ("Interact",
// "Throw", ...) is held, so game code reads it like any named button. Hidden (inactive) it takes no
// presses, and hiding it (or disabling its canvas) while held releases the button in the next frame. The
// input keeps the pixel of the finger that pressed and released it (InputService::ButtonPosition).

#include <string>

#include "runtime/core/Component.h"
#include "runtime/ui/PointerReceiver.h"

namespace rt {

class OnScreenButton : public Component, public PointerReceiver {
    COMPONENT_TYPE(OnScreenButton)

    std::string buttonName;

    bool IsHeld() const { return held_; }

    void OnPointerPressed(const PointerEvent& event) override;
    void OnPointerReleased(const PointerEvent& event, bool) override { Release(event.position); }
    void OnPointerCancelled() override { ReleaseLater(); }
    void OnDeactivated() override { ReleaseLater(); }
    void ListFields(FieldList& fields) const override { fields("buttonName", buttonName); }

private:
    void Release(const Vec2& position);
    // Outside the input stage the snapshot is already read: the release goes into the next one.
    void ReleaseLater();

    bool held_ = false;
};

}  // namespace rt
