/*
 * Edits the price of one label at a time. ChangePrice copies the label's values in, slider moves
 * recompute itemPrice from the fixed origPrice, and SetPrice writes the result back. As the cost
 * stays put while the panel is open, repeated moves do not pile up rounding errors.
 */
#include "store/UIManager.h"

#include "runtime/core/NumberText.h"

void UIManager::OnActivated() {
    Listen(ShelfPrice::changePrice,
           [this](ShelfPrice& label, const std::string& name, const std::string& sprite, float price,
                  float profit) { ChangePrice(label, name, sprite, price, profit); });
    // Passes 0 instead of the slider's new value, because any other number is taken as a step and
    // would move the slider again.
    if (profitSlider) Listen(profitSlider->onValueChanged, [this](float) { OnSliderValueChanged(0); });
}

void UIManager::ChangePrice(ShelfPrice& label, const std::string& name, const std::string& sprite,
                            float price, float profit) {
    shelfPrice = label;
    if (itemName) itemName->text = name;
    if (itemImage) itemImage->picture = sprite;

    origPrice = CalculateOriginalPrice(price, profit);
    if (costText) costText->text = "$" + rt::FloatText(origPrice);

    itemPrice = price;
    // Quietly: the label's price stands as it is until the player moves the slider.
    if (profitSlider) profitSlider->SetValueWithoutNotify(profit);
    ShowPriceAndProfit();
    if (setPricePanel) setPricePanel->SetActive(true);
}

void UIManager::OnSliderValueChanged(float value) {
    if (value != 0 && profitSlider) profitSlider->SetValue(profitSlider->value() + value);
    itemPrice = CalculateNewPrice(SliderValue());
    ShowPriceAndProfit();
}

void UIManager::SetPrice() {
    if (shelfPrice) shelfPrice->SetPrice(itemPrice, SliderValue());
    if (setPricePanel) setPricePanel->SetActive(false);
}

float UIManager::CalculateOriginalPrice(float price, float profitPercentage) const {
    // A price of 12 at 20 percent gives 1200 / 120 = 10, and CalculateNewPrice leads back: 10 + 10
    // * 20 / 100 = 12.
    return price * 100 / (profitPercentage + 100);
}

float UIManager::CalculateNewPrice(float profitPercentage) const {
    return origPrice + origPrice * profitPercentage / 100;
}

float UIManager::SliderValue() const {
    return profitSlider ? profitSlider->value() : 0.0f;
}

void UIManager::ShowPriceAndProfit() {
    // Only the text is a whole number; itemPrice keeps its fraction, and that is what SetPrice
    // hands to the label.
    if (priceText) priceText->text = "$" + rt::WholeText(itemPrice);
    if (profitText) profitText->text = rt::FloatText(SliderValue()) + " %";
    if (profitPerUnitText) profitPerUnitText->text = "$" + rt::CentsText(itemPrice - origPrice) + " Per Unit";
}
