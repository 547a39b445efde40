#pragma once
// The input of a frame: keys, pointers, named on-screen buttons, the movement stick and the look delta.
//
// Everything that produces input (the SDL front end, automation scripts, tests) injects events here. Events
// injected between two frames are queued and applied in order when the next frame's input stage builds its
// snapshot, and no edge is ever lost: each key, button or pointer changes at most once per snapshot, so a
// key pressed and released between two frames reads as went-down in one frame and released in the next,
// and a pointer press keeps the position it was made at. The rest of that channel's events wait for the
// following frame.
//
// Keys are named "A".."Z", "0".."9", "F1".."F12", "Escape", "Space", "Enter", "Tab", "Backspace", "Up",
// "Down", "Left", "Right", "LeftShift", "LeftCtrl"...; key names ignore case. On-screen buttons have the
// exact names the game gives them ("Interact", "Throw"). Pointer 0 is the primary pointer (the mouse, or the
// first finger on the screen); positions are pixels with the origin at the top left.
//
// The on-screen controls (runtime/ui) run in the same input stage right after the snapshot and write their
// buttons, stick and look straight into it (the Control* calls), so a press on them counts in that frame.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Math.h"
#include "runtime/core/Runtime.h"

namespace rt {

struct PointerState {
    int id = 0;
    Vec2 position{0.0f};
    Vec2 delta{0.0f};  // movement since the last snapshot
    bool held = false;
    bool wentDown = false;
    bool released = false;
};

class InputService : public Service {
public:
    static constexpr std::string_view kBackKey = "Escape";

    // The runtime's input service, added when it has none.
    static InputService& Of(Runtime& runtime);

    // ---- injection: applied at the next snapshot --------------------------------------------------------
    void KeyDown(std::string_view name);
    void KeyUp(std::string_view name);
    // Down now, up one frame later.
    void KeyTap(std::string_view name);
    // `position`: the pixel the button is pressed or released at, when it stands for a point on the
    // screen (see ButtonPosition).
    void ButtonDown(std::string_view name, const Vec2& position = Vec2(0.0f));
    void ButtonUp(std::string_view name, const Vec2& position = Vec2(0.0f));
    void ButtonTap(std::string_view name);
    void PointerMove(const Vec2& position, int pointer = 0);
    void PointerDown(int pointer = 0);
    void PointerUp(int pointer = 0);
    // Moves the primary pointer there, presses it, and releases it one frame later.
    void Tap(const Vec2& position);
    // The stick value of an injected source (automation); it stays until set again.
    void SetJoystick(const Vec2& value);
    // Look movement in pixels (x right, y down), summed up to the next snapshot.
    void AddLook(const Vec2& pixels);
    // Wheel notches, positive away from the user.
    void AddScroll(float notches);
    // Whether the mouse drives the view (desktop); read by game code, set by the front end.
    void SetViewCaptured(bool captured);
    // Releases every held key, button and pointer at the next snapshot (the window lost the focus).
    void ReleaseAll();

    // ---- the snapshot of this frame ---------------------------------------------------------------------
    bool KeyWentDown(std::string_view name) const;
    bool KeyHeld(std::string_view name) const;
    bool KeyReleased(std::string_view name) const;
    bool ButtonWentDown(std::string_view name) const;
    bool ButtonHeld(std::string_view name) const;
    bool ButtonReleased(std::string_view name) const;
    // The pixel of the button's last press or release (zero when it never changed): where the finger was
    // that pressed an on-screen control, so a tap aims through that finger and not the primary pointer.
    Vec2 ButtonPosition(std::string_view name) const;
    bool BackPressed() const { return KeyWentDown(kBackKey); }
    // Pointer 0 always exists; other pointers appear with their first event.
    const std::vector<PointerState>& pointers() const { return pointers_; }
    const PointerState& Pointer(int id = 0) const;
    // Movement in [-1, 1] on each axis, length at most 1: x right, y forward. It sums the keys W A S D and
    // the arrows, the injected stick and the on-screen stick.
    Vec2 Joystick() const { return joystick_; }
    Vec2 LookDelta() const { return lookDelta_; }
    float ScrollDelta() const { return scrollDelta_; }
    bool ViewCaptured() const { return viewCaptured_; }

    // Set by the user interface after its hit test of this frame: the primary pointer is over a widget; its
    // press this frame landed on a widget (so it is no tap on the world); its current press began on one.
    bool PointerOverUi() const { return pointerOverUi_; }
    bool PressConsumedByUi() const { return pressConsumedByUi_; }
    bool PointerCapturedByUi() const { return pointerCapturedByUi_; }
    void SetUiPointerState(bool over, bool pressConsumed, bool captured);

    // ---- the on-screen controls: change the current snapshot ---------------------------------------------
    // `position`: the pixel of the finger that pressed or released the control.
    void PressControl(std::string_view name, const Vec2& position = Vec2(0.0f));
    void ReleaseControl(std::string_view name, const Vec2& position = Vec2(0.0f));
    void SetControlJoystick(const Vec2& value);
    void AddControlLook(const Vec2& pixels);

    void OnInput() override;

private:
    enum class Kind { KeyDown, KeyUp, ButtonDown, ButtonUp, PointerMove, PointerDown, PointerUp, ReleaseAll };
    struct Injected {
        Kind kind;
        std::string name;
        Vec2 position{0.0f};
        int pointer = 0;
    };
    struct NamedState {
        std::string name;
        bool held = false;
        bool wentDown = false;
        bool released = false;
        Vec2 position{0.0f};  // buttons: where the last press or release was made
    };

    void Queue(Kind kind, std::string_view name, const Vec2& position = Vec2(0.0f), int pointer = 0);
    // Applies one event; answers whether it changed a held state.
    bool Apply(const Injected& event);
    // Releases what is held now; channels that already changed this frame get their release next frame.
    void ApplyReleaseAll(std::vector<std::string>& changed, std::vector<Injected>& later);
    static std::string Channel(const Injected& event);
    // Keys match ignoring case, buttons exactly; -1 when absent.
    static std::ptrdiff_t IndexOf(const std::vector<NamedState>& states, std::string_view name, bool anyCase);
    static NamedState& Obtain(std::vector<NamedState>& states, std::string_view name, bool anyCase);
    static const NamedState* Find(const std::vector<NamedState>& states, std::string_view name, bool anyCase);
    static void Press(NamedState& state);
    static void Release(NamedState& state);
    PointerState& PointerSlot(int id);
    void UpdateJoystick();

    std::vector<Injected> queue_;
    std::vector<NamedState> keys_;
    std::vector<NamedState> buttons_;
    std::vector<PointerState> pointers_{PointerState{}};
    Vec2 injectedJoystick_{0.0f};
    Vec2 controlJoystick_{0.0f};
    Vec2 joystick_{0.0f};
    Vec2 pendingLook_{0.0f};
    Vec2 lookDelta_{0.0f};
    float pendingScroll_ = 0.0f;
    float scrollDelta_ = 0.0f;
    bool viewCaptured_ = false;
    bool pointerOverUi_ = false;
    bool pressConsumedByUi_ = false;
    bool pointerCapturedByUi_ = false;
};

}  // namespace rt
