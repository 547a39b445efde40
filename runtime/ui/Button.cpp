#include "runtime/ui/Button.h"

namespace rt {

Button::Button(const Button& other)
    : Component(other),
      PointerReceiver(other),
      interactable(other.interactable),
      pressedTint(other.pressedTint),
      disabledTint(other.disabledTint) {}

void Button::Click() {
    if (!interactable) return;
    if (clickTaker_) {
        // A copy: the taker may release the clicks or take them over again from inside its handler.
        const auto taker = clickTaker_;
        taker();
        return;
    }
    onClick.Raise();
}

Vec4 Button::Tint() const {
    if (!interactable) return disabledTint;
    return pressed_ ? pressedTint : Vec4(1.0f);
}

void Button::OnPointerPressed(const PointerEvent&) {
    pressed_ = interactable;
}

void Button::OnPointerReleased(const PointerEvent&, bool over) {
    const bool clicked = pressed_ && over;
    pressed_ = false;
    if (clicked) Click();
}

}  // namespace rt
