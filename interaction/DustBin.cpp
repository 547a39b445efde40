#include "interaction/DustBin.h"

#include "interaction/Collectable.h"
#include "runtime/tween/Tween.h"

bool DustBin::CarriesEmptiedBox(const Interactor& by) {
    return by.collectedItem && by.collectedItem->ISEmpty();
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
    RemoveFocus(by);
    by.interactable.Reset();
    by.collectedItem.Reset();
    by.isPicked = false;
    if (by.throwButton) by.throwButton->SetActive(false);
}

void DustBin::ThrowInDustBin(rt::SceneObject& collectedItem) {
    rt::Tween::Scale(collectedItem, 0.0f, kShrinkSeconds);
    rt::Tween::Jump(collectedItem, object().position(), kJumpHeight, 1, kJumpSeconds);
    collectedItem.SetParent(&object());
}
