#pragma once
// The price panel of a gameplay scene. Opened from a price label (ShelfPrice::changePrice), it shows the
// product, its own price (the cost, computed back from the label's price and profit) and the selling price
// for the profit percentage on the slider: price = cost + cost × profit / 100, with the coins that profit
// makes on each unit beside the percentage. Confirming writes the price
// and the profit into the label and its shelf.

#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"
#include "store/ShelfPrice.h"

class UIManager : public rt::Component {
    COMPONENT_TYPE(UIManager)

    rt::Ref<rt::SceneObject> setPricePanel;
    rt::Ref<rt::Text> itemName;
    rt::Ref<rt::Image> itemImage;
    // "$" + the cost.
    rt::Ref<rt::Text> costText;
    // "$" + the selling price as a whole number.
    rt::Ref<rt::Text> priceText;
    // The profit percentage; its range and steps are configuration.
    rt::Ref<rt::Slider> profitSlider;
    // The slider's value + " %".
    rt::Ref<rt::Text> profitText;
    // "$2.50 Per Unit": the selling price less the cost, to the cent.
    rt::Ref<rt::Text> profitPerUnitText;
    // The label being edited.
    rt::Ref<ShelfPrice> shelfPrice;
    // The cost, computed when the panel opened.
    float origPrice = 0;
    // The selling price being edited.
    float itemPrice = 0;

    void ListFields(rt::FieldList& fields) const override {
        fields("setPricePanel", setPricePanel);
        fields("itemName", itemName);
        fields("itemImage", itemImage);
        fields("costText", costText);
        fields("priceText", priceText);
        fields("profitSlider", profitSlider);
        fields("profitText", profitText);
        fields("profitPerUnitText", profitPerUnitText);
        fields("shelfPrice", shelfPrice);
        fields("origPrice", origPrice);
        fields("itemPrice", itemPrice);
    }

    // Listens to the labels, and to the slider: moving it recomputes the price.
    void OnActivated() override;

    // Fills the panel for `label` and opens it.
    void ChangePrice(ShelfPrice& label, const std::string& name, const std::string& sprite, float price,
                     float profit);
    // A step control passes its step (the slider moves by it); 0 recomputes from the slider's value.
    void OnSliderValueChanged(float value);
    // The confirm button: the edited price and profit go to the label; the panel closes.
    void SetPrice();
    // price × 100 / (profitPercentage + 100).
    float CalculateOriginalPrice(float price, float profitPercentage) const;
    // origPrice + origPrice × profitPercentage / 100.
    float CalculateNewPrice(float profitPercentage) const;

private:
    float SliderValue() const;
    void ShowPriceAndProfit();
};
