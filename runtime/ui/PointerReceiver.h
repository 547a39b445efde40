#pragma once
// What a widget component implements to take presses. The user interface hands a press to the nearest
// object, from the hit target up, that carries a live receiver; every live receiver of that object gets the
// press, its drag and its release, in component order.

#include "runtime/core/Math.h"

namespace rt {

struct PointerEvent {
    int pointer = 0;
    Vec2 position{0.0f};       // pixels, now
    Vec2 pressPosition{0.0f};  // pixels, where the press began
    Vec2 delta{0.0f};          // pixels moved since the previous event
    float scale = 1.0f;        // the canvas scale: reference pixels to pixels
};

class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;

    // A receiver that follows drags itself (slider, stick, look area) keeps its press when it starts to
    // move inside a scroll list; the others hand the press over to the list, which then scrolls.
    virtual bool HoldsDrag() const { return false; }
    virtual void OnPointerPressed(const PointerEvent&) {}
    virtual void OnPointerDragged(const PointerEvent&) {}
    // `over`: the pointer went up over the object that took the press.
    virtual void OnPointerReleased(const PointerEvent&, bool /*over*/) {}
    // The press was handed to a scroll list, or the canvas was disabled: no release follows.
    virtual void OnPointerCancelled() {}
};

}  // namespace rt
