#pragma once
// Press and release events for any widget: `onPointerDown` when a press lands on the object, `onPointerUp`
// when that press ends, wherever the pointer is then. A copy starts without handlers.

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/ui/PointerReceiver.h"

namespace rt {

class PressEvents : public Component, public PointerReceiver {
    COMPONENT_TYPE(PressEvents)

    PressEvents() = default;
    PressEvents(const PressEvents& other) : Component(other), PointerReceiver(other) {}

    Event<void()> onPointerDown;
    Event<void()> onPointerUp;

    void OnPointerPressed(const PointerEvent&) override { onPointerDown.Raise(); }
    void OnPointerReleased(const PointerEvent&, bool) override { onPointerUp.Raise(); }
};

}  // namespace rt
