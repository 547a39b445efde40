#pragma once
// Read access for game code to this frame's input of the current runtime (see InputService.h for the
// names of keys and buttons). With no input service everything reads as released and zero.

#include <string_view>

#include "runtime/core/Math.h"

namespace rt {

class Input {
public:
    // Keys: went down this frame, held, released this frame.
    static bool KeyDown(std::string_view name);
    static bool KeyHeld(std::string_view name);
    static bool KeyUp(std::string_view name);
    // On-screen buttons by name ("Interact", "Throw"): went down this frame, held, released this frame.
    static bool ButtonDown(std::string_view name);
    static bool ButtonHeld(std::string_view name);
    static bool ButtonUp(std::string_view name);
    // The pixel where the button was last pressed or released: the finger of an on-screen control.
    static Vec2 ButtonPosition(std::string_view name);
    // The back key (Escape) went down this frame.
    static bool BackPressed();

    // The primary pointer (mouse or first touch): pixels from the top left; press went down, held, went up.
    static Vec2 PointerPosition();
    static bool PointerPressed();
    static bool PointerHeld();
    static bool PointerReleased();
    // The pointer is over a widget; this frame's press landed on a widget and so is no tap on the world.
    static bool PointerOverUi();
    static bool PressConsumedByUi();

    // Movement stick in [-1, 1] (x right, y forward), look movement in pixels (x right, y down), wheel
    // notches.
    static Vec2 Joystick();
    static Vec2 LookDelta();
    static float ScrollDelta();
    static bool ViewCaptured();
};

}  // namespace rt
