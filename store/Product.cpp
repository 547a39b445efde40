/*
 * Binds one store row to a box template and keeps its total in step with the quantity. The first
 * frame looks the template up by index and fills in prices and texts; the buttons then change the
 * quantity or raise addToCart. storeItem is not set when the lookup finds nothing, and
 * AddToCartButton checks it before raising the event.
 */
#include "store/Product.h"

#include <string>

#include "runtime/core/NumberText.h"
#include "sound/SoundController.h"
#include "store/Items.h"
#include "store/StoreManger.h"

namespace {

std::string PriceText(float price) {
    return "$" + rt::FloatText(price);
}

}  // namespace

void Product::OnActivated() {
    if (plusButton) Listen(plusButton->onClick, [this] { QuantityChanged(1); });
    if (minusButton) Listen(minusButton->onClick, [this] { QuantityChanged(-1); });
    if (addButton) Listen(addButton->onClick, [this] { AddToCartButton(); });
}

void Product::OnFirstFrame() {
    Collectable* box = Items::GetCollectableByIndex(index);
    if (!box) return;
    storeItem = *box;
    itemID = box->itemInfo.ID;
    if (nameText) nameText->text = box->itemInfo.itemName;
    unitPrice = StoreManger::BoxPrice(*box);
    if (unitPriceText) unitPriceText->text = PriceText(unitPrice);
    // The price of one box, which fits the default quantity of 1.
    totalPrice = unitPrice;
    if (totalPriceText) totalPriceText->text = PriceText(totalPrice);
    ShowUnits(*box);
    if (itemImage) itemImage->picture = box->itemSprite;
}

void Product::ShowUnits(const Collectable& box) {
    unitsPerBox = static_cast<int>(box.insideObjects.size());
    unitCost = box.itemInfo.price;
    if (unitsText) unitsText->text = UnitsText(unitsPerBox);
    if (unitCostText) unitCostText->text = "$" + rt::CentsText(unitCost) + " Each";
}

std::string Product::UnitsText(int units) {
    return std::to_string(units) + (units == 1 ? " Unit" : " Units");
}

void Product::QuantityChanged(int value) {
    // Only a decrease can be refused: at 0, minus would give -1 and returns before the sound,
    // while at 1 it goes through to 0.
    if (value < 0 && itemQuantity + value < 0) return;
    if (SoundController::instance && SoundController::instance->onlineStorePlusMinus) {
        SoundController::instance->onlineStorePlusMinus->Play();
    }
    itemQuantity += value;
    if (quantityText) quantityText->text = std::to_string(itemQuantity);
    // Computed afresh from the unit price, so repeated clicks pile up no rounding error: 12.5 at
    // quantity 3 gives 37.5.
    totalPrice = unitPrice * static_cast<float>(itemQuantity);
    if (totalPriceText) totalPriceText->text = PriceText(totalPrice);
}

void Product::AddToCartButton() {
    if (!storeItem) return;
    addToCart.Raise(*this, totalPrice, itemQuantity);
}
