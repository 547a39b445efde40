/*
 * Answers game code's input queries by forwarding each one to the InputService of the current
 * runtime. Every call goes through Read, which looks the service up anew and hands it to a small
 * lambda, so no state is kept here and a change of runtime takes effect at the next call. The
 * answers hold for one frame, because the service rebuilds its snapshot in its input stage.
 */
#include "runtime/input/Input.h"

#include "runtime/input/InputService.h"

namespace rt {
namespace {

// HasCurrent is asked before Current, so a query made with no runtime ends in null. The pointer is
// const because game code may read the snapshot but not inject events through it.
const InputService* CurrentInput() {
    return Runtime::HasCurrent() ? Runtime::Current().GetService<InputService>() : nullptr;
}

// The lambdas return by value, so the fallback is a value-initialised object of the same type:
// false for bool, 0 for float, a zero vector for Vec2. A lambda returning a reference would not
// work with this fallback.
template <class F>
auto Read(F&& read) {
    const InputService* input = CurrentInput();
    return input ? read(*input) : decltype(read(*input)){};
}

}  // namespace

bool Input::KeyDown(std::string_view name) {
    return Read([&](const InputService& input) { return input.KeyWentDown(name); });
}
bool Input::KeyHeld(std::string_view name) {
    return Read([&](const InputService& input) { return input.KeyHeld(name); });
}
bool Input::KeyUp(std::string_view name) {
    return Read([&](const InputService& input) { return input.KeyReleased(name); });
}
bool Input::ButtonDown(std::string_view name) {
    return Read([&](const InputService& input) { return input.ButtonWentDown(name); });
}
bool Input::ButtonHeld(std::string_view name) {
    return Read([&](const InputService& input) { return input.ButtonHeld(name); });
}
bool Input::ButtonUp(std::string_view name) {
    return Read([&](const InputService& input) { return input.ButtonReleased(name); });
}
Vec2 Input::ButtonPosition(std::string_view name) {
    return Read([&](const InputService& input) { return input.ButtonPosition(name); });
}
bool Input::BackPressed() {
    return Read([](const InputService& input) { return input.BackPressed(); });
}

Vec2 Input::PointerPosition() {
    return Read([](const InputService& input) { return input.Pointer().position; });
}
bool Input::PointerPressed() {
    return Read([](const InputService& input) { return input.Pointer().wentDown; });
}
bool Input::PointerHeld() {
    return Read([](const InputService& input) { return input.Pointer().held; });
}
bool Input::PointerReleased() {
    return Read([](const InputService& input) { return input.Pointer().released; });
}
bool Input::PointerOverUi() {
    return Read([](const InputService& input) { return input.PointerOverUi(); });
}
bool Input::PressConsumedByUi() {
    return Read([](const InputService& input) { return input.PressConsumedByUi(); });
}

Vec2 Input::Joystick() {
    return Read([](const InputService& input) { return input.Joystick(); });
}
Vec2 Input::LookDelta() {
    return Read([](const InputService& input) { return input.LookDelta(); });
}
float Input::ScrollDelta() {
    return Read([](const InputService& input) { return input.ScrollDelta(); });
}
bool Input::ViewCaptured() {
    return Read([](const InputService& input) { return input.ViewCaptured(); });
}

}  // namespace rt
