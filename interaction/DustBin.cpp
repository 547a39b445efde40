/*
 * Takes an emptied box out of the player's hands, animates it into the bin and keeps it as a child
 * until the next day starts. CarriesEmptiedBox gates focus, focus loss and use alike, so these
 * three depend on what the interactor holds at that moment.
 */
#include "interaction/DustBin.h"

#include "interaction/Collectable.h"
#include "runtime/core/Runtime.h"
#include "runtime/tween/Tween.h"
#include "state/TimeManager.h"

bool DustBin::CarriesEmptiedBox(const Interactor& by) {
    return by.collectedItem && by.collectedItem->ISEmpty();
}

void DustBin::OnActivated() {
    Listen(TimeManager::startNextDay, [this] { Empty(); });
}

void DustBin::Empty() {
    for (const auto& child : object().children()) {
        // Only children with a Collectable are destroyed, so other objects parented to the bin
        // survive the day change.
        if (child->Get<Collectable>()) object().runtime().Destroy(*child);
    }
}

void DustBin::SetFocus(Interactor& by) {
    if (!CarriesEmptiedBox(by)) return;
    if (by.promptUI) by.promptUI->ShowText(promptText);
    if (interactButton) interactButton->SetActive(true);
}

void DustBin::RemoveFocus(Interactor& by) {
    if (!CarriesEmptiedBox(by)) return;
    if (by.promptUI) by.promptUI->HideText();
    if (interactButton) interactButton->SetActive(false);
}

void DustBin::Interact(Interactor& by) {
    if (!CarriesEmptiedBox(by)) return;
    ThrowInDustBin(by.collectedItem->object());
    // Has to run before collectedItem is reset: RemoveFocus checks for an emptied box itself and
    // would otherwise return with the prompt and button still showing.
    RemoveFocus(by);
    by.interactable.Reset();
    by.collectedItem.Reset();
    by.isPicked = false;
    if (by.throwButton) by.throwButton->SetActive(false);
}

void DustBin::ThrowInDustBin(rt::SceneObject& collectedItem) {
    rt::Tween::Scale(collectedItem, 0.0f, kShrinkSeconds);
    rt::Tween::Jump(collectedItem, object().position(), kJumpHeight, 1, kJumpSeconds)
        .OnComplete([box = rt::Ref<rt::SceneObject>(collectedItem)] {
            if (box) box->SetActive(false);
        });
    collectedItem.SetParent(&object());
}
