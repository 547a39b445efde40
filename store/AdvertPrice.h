#pragma once
// The price on a slide of the in-store advert screen: what the store sells one unit of the product at, so
// the screen agrees with the till. That is the price of the first stocked shelf of the product (the
// registry's shelves in tree order); while no shelf holds the product it is the product's own price, which
// a freshly stocked shelf asks (profit 0). Written as "$" and two decimals to `priceText` each frame the
// slide is shown.

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Text.h"

class AdvertPrice : public rt::Component {
    COMPONENT_TYPE(AdvertPrice)

    int productID = 0;
    // The product's own price: coins a unit.
    float cost = 0;
    rt::Ref<rt::Text> priceText;

    void ListFields(rt::FieldList& fields) const override {
        fields("productID", productID);
        fields("cost", cost);
        fields("priceText", priceText);
    }

    void OnActivated() override { ShowPrice(); }
    void OnFrame() override { ShowPrice(); }

    // The shelf price of the product, or `cost` when no shelf holds it.
    float SellingPrice() const;

private:
    void ShowPrice();
};
