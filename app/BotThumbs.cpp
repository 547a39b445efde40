#include "app/BotThumbs.h"

#include <algorithm>
#include <cmath>

#include "app/PlayerActions.h"
#include "runtime/core/Screen.h"
#include "runtime/input/InputService.h"
#include "runtime/ui/LookArea.h"
#include "runtime/ui/OnScreenJoystick.h"
#include "runtime/ui/UiRect.h"
#include "runtime/ui/UiService.h"

namespace app {
namespace {

// How far the look finger goes from its press point before it is lifted and pressed again, as a fraction
// of the screen's height: a thumb swipes, it does not cross the screen.
constexpr float kLookReach = 0.2f;
// How far into the stick's radius the stick finger goes: inside, so the press lands on the stick.
constexpr float kStickReach = 0.9f;

rt::Vec2 ScreenSize() {
    return {static_cast<float>(rt::Screen::Width()), static_cast<float>(rt::Screen::Height())};
}

}  // namespace

void BotThumbs::Stick(const rt::Vec2& value) {
    if (style_ == Style::keys) {
        rt::InputService::Of(runtime_).SetJoystick(value);
    } else {
        TouchStick(value);
    }
}

void BotThumbs::Look(const rt::Vec2& pixels) {
    if (pixels == rt::Vec2(0.0f)) return;
    if (style_ == Style::keys) {
        rt::InputService::Of(runtime_).AddLook(pixels);
    } else {
        TouchLook(pixels);
    }
}

rt::Sequence BotThumbs::LetGo() {
    Stick(rt::Vec2(0.0f));
    if (!lookHeld_) co_return;
    if (lookTravel_ < kLookTravel) {
        const rt::Vec2 back = lookAt_;
        MoveLookFinger(back + rt::Vec2(kLookTravel, 0.0f));
        co_await rt::WaitNextFrame();
        MoveLookFinger(back);
        co_await rt::WaitNextFrame();
    }
    rt::InputService::Of(runtime_).PointerUp(kLookFinger);
    lookHeld_ = false;
    co_await rt::WaitNextFrame();
}

rt::Status BotThumbs::Use(const rt::SceneObject& target) {
    if (style_ == Style::keys) {
        rt::InputService::Of(runtime_).KeyTap("I");
        return rt::Status::Ok();
    }
    if (auto button = ShownControl(runtime_, "Interact")) return ClickOn(runtime_, *button.value());
    return TapOn(runtime_, target);
}

rt::Status BotThumbs::Throw() {
    if (style_ == Style::keys) {
        rt::InputService::Of(runtime_).KeyTap("T");
        return rt::Status::Ok();
    }
    return PressControl("Throw");
}

rt::Status BotThumbs::PressControl(std::string_view buttonName) {
    auto control = ShownControl(runtime_, buttonName);
    if (!control) return rt::Status::Failure(control.error());
    return ClickOn(runtime_, *control.value());
}

rt::Sequence BotThumbs::Drag(rt::Vec2 from, rt::Vec2 to) {
    constexpr float kStep = 40.0f;
    auto& input = rt::InputService::Of(runtime_);
    input.PointerMove(from);
    input.PointerDown();
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / kStep)));
    for (int step = 1; step <= steps; ++step) {
        co_await rt::WaitNextFrame();
        input.PointerMove(from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps)));
    }
    co_await rt::WaitNextFrame();
    input.PointerUp();
    co_await rt::WaitNextFrame();
}

void BotThumbs::TouchStick(const rt::Vec2& value) {
    auto& input = rt::InputService::Of(runtime_);
    if (value == rt::Vec2(0.0f)) {
        if (stickHeld_) input.PointerUp(kStickFinger);
        stickHeld_ = false;
        return;
    }
    const auto* stick = runtime_.FindComponent<rt::OnScreenJoystick>();
    const auto* area = stick ? stick->object().Get<rt::UiRect>() : nullptr;
    if (!area) return;
    rt::UiService::Of(runtime_).Layout();
    const rt::ScreenRect& rect = area->screenRect();
    const float radius = kStickReach * 0.5f * std::min(rect.width, rect.height);
    input.PointerMove(rect.centre() + rt::Vec2(value.x, -value.y) * radius, kStickFinger);
    if (!stickHeld_) input.PointerDown(kStickFinger);
    stickHeld_ = true;
}

void BotThumbs::TouchLook(const rt::Vec2& pixels) {
    auto& input = rt::InputService::Of(runtime_);
    const float reach = kLookReach * ScreenSize().y;
    const rt::Vec2 next = lookAt_ + pixels;
    if (lookHeld_ && (std::abs(next.x - lookPress_.x) > reach || std::abs(next.y - lookPress_.y) > reach)) {
        // Far enough out: lifted here, it goes down again at the start in a later frame.
        input.PointerUp(kLookFinger);
        lookHeld_ = false;
        return;
    }
    if (!lookHeld_) {
        lookPress_ = lookAt_ = LookStart();
        lookTravel_ = 0.0f;
        input.PointerMove(lookPress_, kLookFinger);
        input.PointerDown(kLookFinger);
        lookHeld_ = true;
    }
    // Pressed this frame, the move waits for the next one.
    MoveLookFinger(lookAt_ + pixels);
}

void BotThumbs::MoveLookFinger(const rt::Vec2& to) {
    lookAt_ = to;
    lookTravel_ = std::max(lookTravel_, glm::length(to - lookPress_));
    rt::InputService::Of(runtime_).PointerMove(to, kLookFinger);
}

rt::Vec2 BotThumbs::LookStart() const {
    const rt::Vec2 screen = ScreenSize();
    auto& ui = rt::UiService::Of(runtime_);
    // Right of the middle and a little high: clear of the thumb controls, the minimap and the prompt.
    for (const rt::Vec2 fraction : {rt::Vec2(0.62f, 0.4f), rt::Vec2(0.5f, 0.3f), rt::Vec2(0.75f, 0.55f)}) {
        const rt::Vec2 point = fraction * screen;
        const rt::SceneObject* pressed = ui.PressTargetAt(point);
        if (pressed && pressed->Get<rt::LookArea>()) return point;
    }
    return rt::Vec2(0.62f, 0.4f) * screen;
}

}  // namespace app
