#pragma once
// A shelf's price label: shows the selling price of one item as "$" and a whole number. With empty hands
// the player opens the price panel from it (the player's controls are off until a price is confirmed);
// confirming writes the new price and profit into the label and its shelf. Hidden until its shelf is
// stocked, and again when the shelf's last item is taken.

#include <string>
#include <string_view>

#include "interaction/IInteractabe.h"
#include "interaction/Interactor.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/ui/Text.h"

class Shelf;

class ShelfPrice : public rt::Component, public IInteractabe {
    COMPONENT_TYPE(ShelfPrice)

    // (label, itemName, itemSprite, price, profit): the player opened this label's panel.
    using ChangePrice = rt::Event<void(ShelfPrice&, const std::string&, const std::string&, float, float)>;
    static inline ChangePrice changePrice;

    std::string promptText;
    // The HUD's interact button, shown with the prompt.
    rt::Ref<rt::SceneObject> interactButton;
    rt::Ref<rt::Text> priceText;
    rt::Ref<rt::MeshRenderer> meshRenderer;
    // Set by ShowPrice.
    rt::Ref<Shelf> shelf;
    std::string itemName;
    // The selling price shown.
    float itemPrice = 0;
    float itemProfit = 0;
    // The panel is open for this label.
    bool isChangingPrice = false;
    // Who opened the panel.
    rt::Ref<Interactor> interactor;

    // Defined with the rest: listing `shelf` needs Shelf, whose header includes this one.
    void ListFields(rt::FieldList& fields) const override;

    void PromptText(std::string_view text) override { promptText = std::string(text); }
    std::string PromptText() const override { return promptText; }
    rt::MeshRenderer* MeshRenderer() const override { return meshRenderer.get(); }

    // Binds the label to `shelf` and shows it with `price`.
    void ShowPrice(Shelf& shelf, std::string_view name, float price, float profitPer);
    // The confirmed price: into the label and the shelf; gives the player the controls back.
    void SetPrice(float newPrice, float profitPer);

    // The prompt and the interact button, with empty hands while the panel is closed.
    void SetFocus(Interactor& interactor) override;
    void RemoveFocus(Interactor& interactor) override;
    // Opens the panel (raises changePrice), with empty hands.
    void Interact(Interactor& interactor) override;

private:
    static bool HandsEmpty(const Interactor& interactor);
    void ShowPriceText();
};
