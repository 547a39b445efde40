#pragma once
// A button: a press on it followed by a release over it clicks, when it is interactable. While pressed the
// image on its object is tinted with `pressedTint`; a button that is not interactable shows `disabledTint`
// and never clicks (it still takes presses, so nothing behind it gets them).
//
// Click handlers run in the order they were added. A copy of a button (from a template) starts without
// handlers: whoever makes the copy binds its handlers.
//
// A component may take the clicks over (a press effect does): a click then calls its handler alone, and
// the handlers of onClick stay subscribed until the taker raises onClick itself, later or never.

#include <functional>

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Math.h"
#include "runtime/ui/PointerReceiver.h"

namespace rt {

class Button : public Component, public PointerReceiver {
    COMPONENT_TYPE(Button)

    Button() = default;
    Button(const Button& other);

    bool interactable = true;
    Vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    Event<void()> onClick;

    SubscriptionId AddListener(std::function<void()> handler) {
        return onClick.Subscribe(std::move(handler));
    }
    void RemoveListener(SubscriptionId id) { onClick.Unsubscribe(id); }
    // Clicks as a finger would; nothing when not interactable.
    void Click();
    // From now on a click calls `handler` in place of raising onClick; a later call replaces it. Not
    // copied with the button.
    void TakeOverClicks(std::function<void()> handler) { clickTaker_ = std::move(handler); }
    // Clicks raise onClick again.
    void ReleaseClicks() { clickTaker_ = nullptr; }
    bool ClicksTakenOver() const { return static_cast<bool>(clickTaker_); }
    bool IsPressed() const { return pressed_; }
    // The colour the image on the button's object is multiplied with now.
    Vec4 Tint() const;

    void OnPointerPressed(const PointerEvent& event) override;
    void OnPointerReleased(const PointerEvent& event, bool over) override;
    void OnPointerCancelled() override { pressed_ = false; }
    void OnDeactivated() override { pressed_ = false; }
    void ListFields(FieldList& fields) const override {
        fields("interactable", interactable);
        fields("pressedTint", pressedTint);
        fields("disabledTint", disabledTint);
    }

private:
    bool pressed_ = false;
    std::function<void()> clickTaker_;
};

}  // namespace rt
