#pragma once
// One row of the laptop's online store: a box template of the registry with its name, picture and box
// price, the units packed in the box and what each of them costs, a quantity the player raises and lowers (0
// upward), and the button that puts that many boxes into the cart. Rows are copies of the row template made
// by the laptop, which sets `index` before their first frame; each copy binds its own buttons.

#include <string>

#include "interaction/Collectable.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

class Product;

// A row's add-to-cart button: the row, its total and its quantity.
using AddToCart = rt::Event<void(Product& product, float itemsPrice, int itemCount)>;

class Product : public rt::Component {
    COMPONENT_TYPE(Product)

    static inline AddToCart addToCart;

    // The template's index in the registry's catalogue order.
    int index = 0;
    int itemID = 0;
    rt::Ref<rt::Text> nameText;
    // "$" + box price.
    rt::Ref<rt::Text> unitPriceText;
    // "6 Units": the units packed in one box.
    rt::Ref<rt::Text> unitsText;
    // "$12.50 Each": the cost of one unit, to the cent.
    rt::Ref<rt::Text> unitCostText;
    rt::Ref<rt::Text> quantityText;
    // "$" + row total.
    rt::Ref<rt::Text> totalPriceText;
    rt::Ref<rt::Image> itemImage;
    rt::Ref<Collectable> storeItem;
    // Coins for one box.
    float unitPrice = 5;
    int unitsPerBox = 0;
    // Coins for one unit of the box.
    float unitCost = 0;
    int itemQuantity = 1;
    float totalPrice = 0;
    // The row's buttons; each is optional.
    rt::Ref<rt::Button> plusButton;
    rt::Ref<rt::Button> minusButton;
    rt::Ref<rt::Button> addButton;

    void ListFields(rt::FieldList& fields) const override {
        fields("index", index);
        fields("itemID", itemID);
        fields("nameText", nameText);
        fields("unitPriceText", unitPriceText);
        fields("unitsText", unitsText);
        fields("unitCostText", unitCostText);
        fields("quantityText", quantityText);
        fields("totalPriceText", totalPriceText);
        fields("itemImage", itemImage);
        fields("storeItem", storeItem);
        fields("unitPrice", unitPrice);
        fields("unitsPerBox", unitsPerBox);
        fields("unitCost", unitCost);
        fields("itemQuantity", itemQuantity);
        fields("totalPrice", totalPrice);
        fields("plusButton", plusButton);
        fields("minusButton", minusButton);
        fields("addButton", addButton);
    }

    void OnActivated() override;
    // Takes the template at `index` and shows it.
    void OnFirstFrame() override;

    // The plus (+1) and minus (-1) buttons; the quantity never goes below 0.
    void QuantityChanged(int value);
    // "1 Unit", "6 Units".
    static std::string UnitsText(int units);

    // Raises addToCart with the row's total and quantity, which the row keeps. Nothing for a row without
    // a template.
    void AddToCartButton();

private:
    void ShowUnits(const Collectable& box);
};
