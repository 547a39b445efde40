/*
 * Turns the sign through SetState, which both ways of changing it share. Interact gets there only
 * when MayTurn agrees and the player's hands are free, while CloseStore skips those tests, so it
 * also works when the player may not close.
 */
#include "store/StoreStatus.h"

#include "interaction/Instruction.h"
#include "state/TimeManager.h"
#include "store/Store.h"

void StoreStatus::OnFirstFrame() {
    Store::storeStatus = *this;
}

bool StoreStatus::MayTurn() const {
    if (TimeManager::dayEnd) return false;
    return !isStoreOpen || TimeManager::canCloseStore;
}

void StoreStatus::SetFocus(Interactor& by) {
    if (!MayTurn()) return;
    promptText = isStoreOpen ? "Close" : "Open";
    if (by.promptUI) by.promptUI->ShowText(promptText);
    SetInteractButton(true);
}

void StoreStatus::RemoveFocus(Interactor& by) {
    if (by.promptUI) by.promptUI->HideText();
    // Like every other interactable, the button goes with the focus.
    SetInteractButton(false);
}

void StoreStatus::Interact(Interactor& by) {
    if (!MayTurn() || by.isPicked) return;
    const bool open = !isStoreOpen;
    if (open) {
        // Opening with bare shelves sends the player to the laptop instead of the counter; closing
        // leaves the instruction as it is.
        Instruction::ShowInst(Store::IsStoreEmpty() ? Instruction::kHeadToTheLaptop
                                                    : Instruction::kHoldCounterNoFullStop);
    }
    SetState(open);
    RemoveFocus(by);
}

void StoreStatus::CloseStore() {
    SetState(false);
}

void StoreStatus::SetState(bool open) {
    isStoreOpen = open;
    // Raised before the faces change: a listener that asks Store::GetStoreStatus during the raise
    // still gets the old state.
    changeStoreStatus.Raise(open);
    ChangeTag(open);
}

void StoreStatus::ChangeTag(bool isStoreOpen) {
    if (openTag) openTag->SetActive(isStoreOpen);
    if (closeTag) closeTag->SetActive(!isStoreOpen);
}

void StoreStatus::SetInteractButton(bool active) {
    if (interactButton) interactButton->SetActive(active);
}
