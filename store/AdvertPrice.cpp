/*
 * Looks the price up afresh on activation and on every frame, so a repriced or emptied shelf shows
 * on the slide without any event to tell it.
 */
#include "store/AdvertPrice.h"

#include "runtime/core/NumberText.h"
#include "store/Shelf.h"
#include "store/Store.h"
#include "store/StoreManger.h"

float AdvertPrice::SellingPrice() const {
    if (!Store::storeManger) return cost;
    for (const rt::Ref<Shelf>& shelf : Store::storeManger->shelves) {
        if (shelf && !shelf->IsEmpty() && shelf->itemInfo.ID == productID) return shelf->itemInfo.price;
    }
    return cost;
}

void AdvertPrice::ShowPrice() {
    if (priceText) priceText->text = "$" + rt::CentsText(SellingPrice());
}
