#pragma once
// Turns SDL events into input injections. Desktop: keys by name (W A S D and the arrows walk, I interacts,
// T throws, Escape is the back key), the left mouse button is the primary pointer, and the view follows
// the mouse while the right button is held or after the look toggle key (Escape ends the toggle). Touch:
// every finger is a pointer (the first one the primary), and the on-screen controls take them through the
// user interface's hit test.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Math.h"

union SDL_Event;

namespace rt {

class InputService;

class SdlInput {
public:
    explicit SdlInput(InputService& input) : input_(input) {}

    // Translates one event; answers false for events that carry no input.
    bool Handle(const SDL_Event& event);

    // Switches mouse look on and off.
    std::string lookToggleKey = "Tab";

    // The game's name of a key by its SDL scancode; empty for keys without one.
    static std::string_view KeyName(int scancode);
    // Whether some key has this name (ignoring case), so that a script can refuse a key no keyboard has.
    static bool IsKeyName(std::string_view name);

private:
    void HandleKey(const SDL_Event& event);
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void SetCapture(bool held, bool toggled);
    int PointerForFinger(std::int64_t finger, bool starting);
    // Window points to drawable pixels (they differ on high-density screens).
    static float PixelScale(std::uint32_t windowId);

    InputService& input_;
    bool lookHeld_ = false;
    bool lookToggled_ = false;
    struct Finger {
        std::int64_t finger;
        int pointer;
    };
    std::vector<Finger> fingers_;
};

}  // namespace rt
