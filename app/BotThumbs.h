#pragma once
// The autoplay bot's thumbs: how it walks, turns the view and presses the game's controls. In the keys
// style it plays as a desktop player does: the movement stick of the input, look movement, the keys I and
// T. In the touch style it plays as a phone player does, only through presses and drags at screen
// positions: one finger (the primary pointer) on the on-screen stick, another dragging on the look area,
// taps on the buttons where they are drawn and on objects where they show through the camera.
//
// Taps on widgets and on the world are made with the primary pointer, so the fingers on the stick and the
// look area are lifted before any tap.

#include <string_view>

#include "runtime/core/Math.h"
#include "runtime/core/Result.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Sequence.h"

namespace app {

class BotThumbs {
public:
    enum class Style { keys, touch };

    BotThumbs(rt::Runtime& runtime, Style style) : runtime_(runtime), style_(style) {}

    Style style() const { return style_; }
    // Holds the stick at `value` (x right, y forward, length at most 1) until it is set again.
    void Stick(const rt::Vec2& value);
    // Turns the view by `pixels` of look movement (x right, y down) in the coming frame.
    void Look(const rt::Vec2& pixels);
    // Lifts the fingers off the stick and the look area (centres the stick). A look finger that has not
    // gone far yet first goes out and back, a frame each, so that lifting it is no tap on the world.
    rt::Sequence LetGo();

    // Uses what the player's aim rests on: the interact key, or by touch the Interact button where it is
    // drawn, else a tap on `target` where the camera shows it.
    rt::Status Use(const rt::SceneObject& target);
    // Throws what the player carries: the key T, or by touch the Throw button.
    rt::Status Throw();
    // Taps the shown on-screen control that holds `buttonName` ("Interact" leaves the counter).
    rt::Status PressControl(std::string_view buttonName);
    // Drags the primary pointer (a finger, or the mouse with its button held) from `from` to `to` over a
    // few frames, as a thumb scrolls a list.
    rt::Sequence Drag(rt::Vec2 from, rt::Vec2 to);

private:
    // The look finger and the stick finger; the primary pointer is the stick's, as the first finger down.
    static constexpr int kStickFinger = 0;
    static constexpr int kLookFinger = 1;

    // How far a look drag goes before lifting it can no longer read as a tap, in pixels.
    static constexpr float kLookTravel = 60.0f;

    void TouchStick(const rt::Vec2& value);
    void TouchLook(const rt::Vec2& pixels);
    void MoveLookFinger(const rt::Vec2& to);
    // Where a look drag starts: a point of the look area clear of every other widget.
    rt::Vec2 LookStart() const;

    rt::Runtime& runtime_;
    Style style_;
    bool stickHeld_ = false;
    bool lookHeld_ = false;
    // The look finger's press point and where it is now.
    rt::Vec2 lookPress_{0.0f};
    rt::Vec2 lookAt_{0.0f};
    // The farthest the look finger went from its press point: a drag that never went far would read as a
    // tap on the world when lifted.
    float lookTravel_ = 0.0f;
};

}  // namespace app
