#pragma once
// An on-screen control button: while a press holds it, the input's button `buttonName` ("Interact",
// "Throw", ...) is held, so game code reads it like any named button. Hidden (inactive) it takes no
// presses, and hiding it (or disabling its canvas) while held releases the button in the next frame.

#include <string>

#include "runtime/core/Component.h"
#include "runtime/ui/PointerReceiver.h"

namespace rt {

class OnScreenButton : public Component, public PointerReceiver {
    COMPONENT_TYPE(OnScreenButton)

    std::string buttonName;

    bool IsHeld() const { return held_; }

    void OnPointerPressed(const PointerEvent&) override;
    void OnPointerReleased(const PointerEvent&, bool) override { Release(); }
    void OnPointerCancelled() override { ReleaseLater(); }
    void OnDeactivated() override { ReleaseLater(); }
    void ListFields(FieldList& fields) const override { fields("buttonName", buttonName); }

private:
    void Release();
    // Outside the input stage the snapshot is already read: the release goes into the next one.
    void ReleaseLater();

    bool held_ = false;
};

}  // namespace rt
