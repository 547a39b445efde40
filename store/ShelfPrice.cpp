/*
 * Links a shelf's price label to the price panel. The shelf calls ShowPrice to bind and show the
 * label, Interact raises changePrice with the current values and switches the player's controls
 * off, and SetPrice takes the answer back to the shelf and the label. While isChangingPrice is
 * set, SetFocus shows nothing.
 */
#include "store/ShelfPrice.h"

#include "interaction/Instruction.h"
#include "runtime/core/NumberText.h"
#include "runtime/core/SceneObject.h"
#include "store/Shelf.h"
#include "store/Store.h"

void ShelfPrice::ListFields(rt::FieldList& fields) const {
    fields("promptText", promptText);
    fields("interactButton", interactButton);
    fields("priceText", priceText);
    fields("meshRenderer", meshRenderer);
    fields("shelf", shelf);
    fields("itemName", itemName);
    fields("itemPrice", itemPrice);
    fields("itemProfit", itemProfit);
    fields("isChangingPrice", isChangingPrice);
    fields("interactor", interactor);
}

void ShelfPrice::ShowPrice(Shelf& shelf, std::string_view name, float price, float profitPer) {
    this->shelf = shelf;
    itemName = std::string(name);
    itemPrice = price;
    ShowPriceText();
    object().SetActive(true);
    itemProfit = profitPer;
}

// The shelf saves the price in SetNewPrice. Clearing isChangingPrice lets the label take focus
// again, and the controls go back to the interactor stored by Interact.
void ShelfPrice::SetPrice(float newPrice, float profitPer) {
    itemPrice = newPrice;
    if (shelf) shelf->SetNewPrice(newPrice, profitPer);
    itemProfit = profitPer;
    ShowPriceText();
    isChangingPrice = false;
    if (interactor && interactor->playerController) interactor->playerController->SetActive(true);
    Instruction::ShowInst(Store::GetStoreStatus() ? Instruction::kHoldCounter
                                                  : Instruction::kGoOutsideAndOpenStore);
}

void ShelfPrice::SetFocus(Interactor& interactor) {
    if (!HandsEmpty(interactor) || isChangingPrice) return;
    if (interactor.promptUI) interactor.promptUI->ShowText(promptText);
    rt::SetActive(interactButton, true);
}

void ShelfPrice::RemoveFocus(Interactor& interactor) {
    // With an item in hand the text is left alone, since it may be the shelf's own prompt for the
    // carried box.
    if (HandsEmpty(interactor) && interactor.promptUI) interactor.promptUI->HideText();
    rt::SetActive(interactButton, false);
}

void ShelfPrice::Interact(Interactor& interactor) {
    if (!HandsEmpty(interactor)) return;
    const std::string sprite = shelf ? shelf->itemSprite : std::string();
    changePrice.Raise(*this, itemName, sprite, itemPrice, itemProfit);
    isChangingPrice = true;
    // Takes the prompt and button away, as the label keeps them hidden while the panel is open.
    RemoveFocus(interactor);
    this->interactor = interactor;
    if (interactor.playerController) interactor.playerController->SetActive(false);
}

bool ShelfPrice::HandsEmpty(const Interactor& interactor) {
    return !interactor.collectedItem;
}

void ShelfPrice::ShowPriceText() {
    // Only the text is a whole number; itemPrice itself is unchanged.
    if (priceText) priceText->text = "$" + rt::WholeText(itemPrice);
}
