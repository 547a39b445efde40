#pragma once
// The laptop on the checkout counter and its online store. Using it with free hands opens the store panel:
// one Product row per box template of the registry, in catalogue order (cheapest box first), built from
// the row template before the first frame. Rows add their boxes to the cart; Buy pays the cart's total
// through the wallet and hands the box IDs to the deliveries through itemsToDeliver. The cart lives in
// memory only: it stays when the panel closes and is gone with the scene.
//
// The laptop also takes the first-time guidance ("IsTutorial") through its two steps: the welcome panel's
// OK shows the overlay pointing at the laptop (0 -> 1), and the first use of the laptop removes it for
// good (1 -> 2).

#include <string>
#include <string_view>
#include <vector>

#include "interaction/IInteractabe.h"
#include "interaction/Interactor.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/ui/Text.h"
#include "state/SharedState.h"
#include "store/Product.h"

// A purchase succeeded: one box ID per ordered box. The list is the cart itself and is emptied once the
// event returns, so a handler copies what it keeps.
using ItemsToDeliver = rt::Event<void(const std::vector<int>& products)>;

class OnlineStoreManager : public rt::Component, public IInteractabe {
    COMPONENT_TYPE(OnlineStoreManager)

    static inline ItemsToDeliver itemsToDeliver;
    // A purchase succeeded: the coins the cart cost, raised before itemsToDeliver.
    static inline rt::Event<void(float cost)> stockOrdered;
    // The store panel is open.
    static inline bool& isOnline = sharedState.isOnline;

    std::string promptText;
    rt::Ref<rt::MeshRenderer> meshRenderer;
    // The row template; kept inactive so that only its copies show.
    rt::Ref<Product> onlineProduct;
    // The list area that receives the rows.
    rt::Ref<rt::SceneObject> contentTransform;
    rt::Ref<rt::SceneObject> storePanel;
    // The guidance overlay pointing at the laptop.
    rt::Ref<rt::SceneObject> tutorialCanvas;
    rt::Ref<rt::SceneObject> notEnoughCoinsToPurchaseShoePanel;
    // "$" + the cart total as a whole number.
    rt::Ref<rt::Text> totalPriceText;
    float totalPrice = 0;
    // The cart: one box ID per ordered box.
    std::vector<int> productID;
    int itemsCount = 0;

    void ListFields(rt::FieldList& fields) const override {
        fields("promptText", promptText);
        fields("meshRenderer", meshRenderer);
        fields("onlineProduct", onlineProduct);
        fields("contentTransform", contentTransform);
        fields("storePanel", storePanel);
        fields("tutorialCanvas", tutorialCanvas);
        fields("notEnoughCoinsToPurchaseShoePanel", notEnoughCoinsToPurchaseShoePanel);
        fields("totalPriceText", totalPriceText);
        fields("totalPrice", totalPrice);
        fields("productID", productID);
        fields("itemsCount", itemsCount);
    }

    void OnActivated() override;
    // Builds the rows; a finished tutorial hides its overlay.
    void OnFirstFrame() override;

    void PromptText(std::string_view text) override { promptText = std::string(text); }
    std::string PromptText() const override { return promptText; }
    rt::MeshRenderer* MeshRenderer() const override { return meshRenderer.get(); }
    // Shows the prompt, with free hands.
    void SetFocus(Interactor& interactor) override;
    void RemoveFocus(Interactor& interactor) override;
    // Opens the store panel, with free hands.
    void Interact(Interactor& interactor) override;

    // One row per box template, as children of `contentTransform`.
    void LoadOnlineProducts();
    // A row's boxes go into the cart.
    void AddToCart(Product& product, float price, int itemCount);
    // Pays the cart and sends it to the deliveries; with too few coins the not-enough-coins panel opens
    // and the cart stays. Nothing for an empty cart or without a wallet.
    void Buy();
    // Empties the cart; nothing when it is empty.
    void ClearCart();
    // Closes the panel; the cart stays.
    void Close();
    // The welcome panel's OK: shows the laptop overlay the first time.
    void OnWelcomeOK();

private:
    void EmptyCart();
};
