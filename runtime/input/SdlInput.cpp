/*
 * Translates SDL keyboard, mouse, touch and focus events into calls on an InputService. Handle
 * picks a handler by event type, and the handlers turn scancodes and window coordinates into key
 * names, pointer moves and look deltas. Two flags, one for the held right button and one for the
 * toggle key, together decide whether mouse motion turns the view or moves the pointer; SetCapture
 * updates both and reports the combined result. A small table maps SDL finger ids to pointer
 * numbers, filled on touch-down and emptied on lift or focus loss.
 */
#include "runtime/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "runtime/core/Screen.h"
#include "runtime/input/InputService.h"

namespace rt {
namespace {

// Several scancodes may share one name. The array size is written out, so a new entry means
// raising 22 too.
constexpr std::array<std::pair<SDL_Scancode, std::string_view>, 22> kNamedKeys{{
    {SDL_SCANCODE_ESCAPE, "Escape"},
    {SDL_SCANCODE_AC_BACK, "Escape"},  // a phone's back key
    {SDL_SCANCODE_SPACE, "Space"},
    {SDL_SCANCODE_RETURN, "Enter"},
    {SDL_SCANCODE_KP_ENTER, "Enter"},
    {SDL_SCANCODE_TAB, "Tab"},
    {SDL_SCANCODE_BACKSPACE, "Backspace"},
    {SDL_SCANCODE_DELETE, "Delete"},
    {SDL_SCANCODE_UP, "Up"},
    {SDL_SCANCODE_DOWN, "Down"},
    {SDL_SCANCODE_LEFT, "Left"},
    {SDL_SCANCODE_RIGHT, "Right"},
    {SDL_SCANCODE_LSHIFT, "LeftShift"},
    {SDL_SCANCODE_RSHIFT, "RightShift"},
    {SDL_SCANCODE_LCTRL, "LeftCtrl"},
    {SDL_SCANCODE_RCTRL, "RightCtrl"},
    {SDL_SCANCODE_LALT, "LeftAlt"},
    {SDL_SCANCODE_RALT, "RightAlt"},
    {SDL_SCANCODE_HOME, "Home"},
    {SDL_SCANCODE_END, "End"},
    {SDL_SCANCODE_PAGEUP, "PageUp"},
    {SDL_SCANCODE_PAGEDOWN, "PageDown"},
}};

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "1234567890";  // the order of the SDL digit scancodes
constexpr std::array<std::string_view, 12> kFunctionKeys{"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                         "F7", "F8", "F9", "F10", "F11", "F12"};

}  // namespace

// Letters, digits and function keys each have contiguous scancodes in SDL, so the offset from the
// first one indexes their table; other keys take the linear search. The returned views point into
// string literals and stay valid.
std::string_view SdlInput::KeyName(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return kLetters.substr(scancode - SDL_SCANCODE_A, 1);
    // SDL puts 0 after 9, so the key for 0 has offset 9 and picks the last character of kDigits.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
        return kDigits.substr(scancode - SDL_SCANCODE_1, 1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return kFunctionKeys[scancode - SDL_SCANCODE_F1];
    for (const auto& [code, name] : kNamedKeys) {
        if (code == scancode) return name;
    }
    return {};
}

// Asks KeyName about each scancode instead of keeping a second list, so a name accepted here is,
// apart from case, one that HandleKey can report.
bool SdlInput::IsKeyName(std::string_view name) {
    const auto same = [name](std::string_view key) {
        return key.size() == name.size() &&
               std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                   // std::tolower is undefined for negative values, which a plain char may hold,
                   // hence the casts.
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const std::string_view key = KeyName(scancode);
        // Without the empty check, an empty name would match the first scancode that has no name.
        if (!key.empty() && same(key)) return true;
    }
    return false;
}

bool SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event);
            return true;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            HandleMouse(event);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleFinger(event);
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            // Releases that happen while another window has the focus never arrive.
            input_.ReleaseAll();
            // A finger still down after this gets no pointer until it touches down anew, because
            // PointerForFinger turns away unknown fingers that only move or lift.
            fingers_.clear();
            SetCapture(false, false);
            return true;
        default:
            return false;
    }
}

void SdlInput::HandleKey(const SDL_Event& event) {
    // Auto-repeat would otherwise flip mouse look on and off while the toggle key is held.
    if (event.key.repeat) return;
    const std::string_view name = KeyName(event.key.keysym.scancode);
    if (name.empty()) return;
    const bool down = event.type == SDL_KEYDOWN;
    if (down) {
        input_.KeyDown(name);
        if (name == lookToggleKey) SetCapture(lookHeld_, !lookToggled_);
        // Ends only the toggle; a right button still held keeps the view captured.
        if (name == InputService::kBackKey && lookToggled_) SetCapture(lookHeld_, false);
    } else {
        input_.KeyUp(name);
    }
}

void SdlInput::HandleMouse(const SDL_Event& event) {
    // Mouse events that SDL makes up from touches: the fingers arrive on their own.
    if (event.type == SDL_MOUSEWHEEL) {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
        const float notches = static_cast<float>(event.wheel.y);
        // A flipped wheel reports the opposite sign, so y = -1 becomes +1 and both settings scroll
        // alike.
        input_.AddScroll(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
        return;
    }
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        const float scale = PixelScale(event.motion.windowID);
        if (lookHeld_ || lookToggled_) {
            input_.AddLook(Vec2(event.motion.xrel, event.motion.yrel) * scale);
        } else {
            input_.PointerMove(Vec2(event.motion.x, event.motion.y) * scale);
        }
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID) return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button.button == SDL_BUTTON_RIGHT) {
        // Releasing the button passes held = false but keeps the toggle, so the view stays
        // captured if the toggle is on.
        SetCapture(down, lookToggled_);
    } else if (event.button.button == SDL_BUTTON_LEFT) {
        // The pointer moves first so that the press lands where the click happened, even right
        // after mouse look, when PointerMove was not being called.
        input_.PointerMove(Vec2(event.button.x, event.button.y) * PixelScale(event.button.windowID));
        down ? input_.PointerDown() : input_.PointerUp();
    }
}

void SdlInput::HandleFinger(const SDL_Event& event) {
    // Touches that SDL makes up from the mouse: the mouse arrives on its own.
    if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
    const int pointer = PointerForFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
    if (pointer < 0) return;
    const Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // SDL gives finger positions as fractions of the window: x = 0.5 on a screen 1080 pixels wide
    // becomes 540.
    input_.PointerMove(Vec2(event.tfinger.x, event.tfinger.y) * screen, pointer);
    if (event.type == SDL_FINGERDOWN) input_.PointerDown(pointer);
    if (event.type == SDL_FINGERUP) {
        input_.PointerUp(pointer);
        std::erase_if(fingers_, [&](const Finger& f) { return f.finger == event.tfinger.fingerId; });
    }
}

int SdlInput::PointerForFinger(std::int64_t finger, bool starting) {
    auto known = std::ranges::find_if(fingers_, [&](const Finger& f) { return f.finger == finger; });
    if (known != fingers_.end()) return known->pointer;
    if (!starting) return -1;
    // The lowest free pointer: a finger that lands while no other touches the screen is the primary one.
    int pointer = 0;
    while (std::ranges::any_of(fingers_, [&](const Finger& f) { return f.pointer == pointer; })) ++pointer;
    // With pointers 0 and 1 in use, lifting the first frees 0, and the next finger takes 0 rather
    // than 2.
    fingers_.push_back({finger, pointer});
    return pointer;
}

void SdlInput::SetCapture(bool held, bool toggled) {
    const bool was = lookHeld_ || lookToggled_;
    lookHeld_ = held;
    lookToggled_ = toggled;
    const bool captured = lookHeld_ || lookToggled_;
    // Only a change of the combined state goes out: pressing the right button while the toggle is
    // on changes a flag but nothing else.
    if (captured == was) return;
    input_.SetViewCaptured(captured);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

float SdlInput::PixelScale(std::uint32_t windowId) {
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) return 1.0f;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // A window 1440 points wide with 2880 pixels gives 2, used for both axes. A zero width falls
    // back to 1 instead of dividing by it.
    return width > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(width) : 1.0f;
}

}  // namespace rt
