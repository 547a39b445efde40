#pragma once
// The dealer who sells the store once. Talking to him with free hands opens his offer panel; buying pays
// `storePrice` coins through the wallet, shows the store tree, remembers the purchase ("StorePurchased" =
// 1) and plays the cut scene in slow motion before the dealer leaves. When the wallet cannot pay, the store
// is not handed over: the offer stays open with its `notEnoughCoins` notice and the coin top-up is offered.
// A scene that starts after the purchase shows the store and no dealer.

#include <string>
#include <string_view>

#include "interaction/IInteractabe.h"
#include "interaction/Interactor.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Sequence.h"
#include "runtime/render/MeshRenderer.h"
#include "saved/SavedKey.h"

class SaleStore : public rt::Component, public IInteractabe {
    COMPONENT_TYPE(SaleStore)

    // 1 once the store is bought; any other stored value reads as not bought.
    static constexpr SavedKey<int> kStorePurchased{"StorePurchased", 0, 0, 1};
    static constexpr float kCutSceneTimeScale = 0.35f;
    static constexpr float kCutSceneSeconds = 5.0f;

    std::string promptText = "Tap To Talk";
    // The HUD's interact button, shown with the prompt.
    rt::Ref<rt::SceneObject> interactButton;
    int storePrice = 1000;
    // The whole store tree; inactive until bought.
    rt::Ref<rt::SceneObject> electronicStore;
    // The offer panel with its buy and cancel buttons.
    rt::Ref<rt::SceneObject> purchasePanel;
    // Shown on the offer panel when the wallet cannot pay the price.
    rt::Ref<rt::SceneObject> notEnoughCoins;
    bool showCutScene = false;
    rt::Ref<rt::SceneObject> cutScene;
    rt::Ref<rt::SceneObject> storeCanvas;
    rt::Ref<rt::SceneObject> mapCanvas;
    // Who opened the offer panel.
    rt::Ref<Interactor> interactor;
    // The contract's own stored values; the focus shows `promptText` instead.
    std::string storedPromptText;
    rt::Ref<rt::MeshRenderer> storedMeshRenderer;

    void ListFields(rt::FieldList& fields) const override {
        fields("promptText", promptText);
        fields("interactButton", interactButton);
        fields("storePrice", storePrice);
        fields("electronicStore", electronicStore);
        fields("purchasePanel", purchasePanel);
        fields("notEnoughCoins", notEnoughCoins);
        fields("showCutScene", showCutScene);
        fields("cutScene", cutScene);
        fields("storeCanvas", storeCanvas);
        fields("mapCanvas", mapCanvas);
        fields("interactor", interactor);
        fields("PromptText", storedPromptText);
        fields("MeshRenderer", storedMeshRenderer);
    }

    // Shows the store and sends the dealer away when it was bought in an earlier run.
    void OnCreated() override;

    void PromptText(std::string_view text) override { storedPromptText = std::string(text); }
    std::string PromptText() const override { return storedPromptText; }
    rt::MeshRenderer* MeshRenderer() const override { return storedMeshRenderer.get(); }
    void SetFocus(Interactor& by) override;
    void RemoveFocus(Interactor& by) override;
    // Opens the offer panel, with free hands; the prompt and the button go while it is open.
    void Interact(Interactor& by) override;

    // The offer's buy button. Nothing without a wallet.
    void PurchaseStore();
    // The offer's cancel button.
    void Cancel();

private:
    // Slow motion over the cut scene, then the store's interface comes up and the dealer goes.
    rt::Sequence ShowCutScene();
    // The wallet refused the price: the notice and the top-up offer, nothing else.
    void ShowNotEnoughCoins();
};
