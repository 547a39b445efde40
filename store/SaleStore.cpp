/*
 * Offers a store for coins and keeps the purchase in kStorePurchased, which OnCreated reads to
 * show electronicStore and switch this object off. Interact opens the purchase panel;
 * PurchaseStore charges the wallet and, on success, records the purchase and starts the closing
 * sequence.
 */
#include "store/SaleStore.h"

#include "interaction/Instruction.h"
#include "state/GameTimeScale.h"
#include "state/ManageCoins.h"

void SaleStore::OnCreated() {
    const bool purchased = kStorePurchased.Get() == 1;
    rt::SetActive(electronicStore, purchased);
    if (purchased) object().SetActive(false);
}

void SaleStore::SetFocus(Interactor& by) {
    if (by.promptUI) by.promptUI->ShowText(promptText);
    rt::SetActive(interactButton, true);
}

void SaleStore::RemoveFocus(Interactor& by) {
    if (by.promptUI) by.promptUI->HideText();
    rt::SetActive(interactButton, false);
}

void SaleStore::Interact(Interactor& by) {
    if (by.isPicked) return;
    // Kept because PurchaseStore is handed no interactor and needs one to hide the prompt.
    interactor = by;
    rt::SetActive(notEnoughCoins, false);
    rt::SetActive(purchasePanel, true);
    RemoveFocus(by);
}

void SaleStore::Cancel() {
    rt::SetActive(purchasePanel, false);
}

void SaleStore::PurchaseStore() {
    if (!ManageCoins::instance) return;
    if (!ManageCoins::instance->Purchase(static_cast<float>(storePrice))) {
        ShowNotEnoughCoins();
        return;
    }
    if (interactor && interactor->promptUI) interactor->promptUI->HideText();
    rt::SetActive(purchasePanel, false);
    rt::SetActive(electronicStore, true);
    // Set before the cut scene starts, so the record does not depend on the scene running to its
    // end.
    kStorePurchased.Set(1);
    Instruction::ShowInst(Instruction::kHeadToTheLaptop);
    StartSequence(ShowCutScene());
}

void SaleStore::ShowNotEnoughCoins() {
    rt::SetActive(notEnoughCoins, true);
    // Relies on PurchaseStore having checked that the wallet exists.
    ManageCoins::instance->WatchAdConfirm();
}

rt::Sequence SaleStore::ShowCutScene() {
    GameTimeScale::SetSlowMotion(kCutSceneTimeScale);
    // With showCutScene off nothing waits here, so the time scale goes back to 1 at once.
    if (showCutScene) {
        rt::SetActive(cutScene, true);
        co_await rt::WaitSeconds(kCutSceneSeconds);
    }
    GameTimeScale::SetSlowMotion(1.0f);
    object().SetActive(false);
    rt::SetActive(storeCanvas, true);
    rt::SetActive(mapCanvas, true);
}
