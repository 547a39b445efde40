/*
 * Matches the interactor's focus against this object's components every frame, and touches the
 * button only when the answer changes.
 */
#include "interaction/InteractControl.h"

bool InteractControl::Focused() const {
    if (!interactor || interactor->isPicked) return false;
    const IInteractabe* focus = interactor->Interactable();
    if (!focus) return false;
    for (const auto& component : object().components()) {
        // Components without the contract cast to null and cannot match, since `focus` is non-null
        // here.
        if (dynamic_cast<const IInteractabe*>(component.get()) == focus) return true;
    }
    return false;
}

void InteractControl::OnFrame() {
    const bool focused = Focused();
    if (focused && !shown_) Show(true);
    // Another thing in focus decides about the control itself.
    if (!focused && shown_) Show(false, interactor && interactor->Interactable());
}

void InteractControl::OnDeactivated() {
    if (shown_) Show(false);
}

void InteractControl::Show(bool shown, bool leaveAsItIs) {
    shown_ = shown;
    // `shown_` changes even when the button is left alone, so regaining focus activates it again.
    if (interactButton && !leaveAsItIs) interactButton->SetActive(shown);
}
