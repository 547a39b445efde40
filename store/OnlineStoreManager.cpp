/*
 * Gathers the orders of the product rows into one cart, pays for it and passes the box IDs on.
 * Each Product::addToCart event grows the ID list, the price total and the count together, and
 * EmptyCart resets all three, so none of them should be changed alone. Buy charges the wallet
 * first and raises its events only when that succeeds. The shared isOnline flag follows the panel:
 * Interact sets it, Buy and Close clear it.
 */
#include "store/OnlineStoreManager.h"

#include <algorithm>

#include "ads/InterAd.h"
#include "interaction/Instruction.h"
#include "runtime/core/NumberText.h"
#include "runtime/core/Runtime.h"
#include "saved/Data.h"
#include "sound/SoundController.h"
#include "state/ManageCoins.h"
#include "store/Items.h"

namespace {

// The laptop tutorial's steps ("IsTutorial").
constexpr int kTutorialNotBegun = 0;
constexpr int kTutorialShown = 1;
constexpr int kTutorialFinished = 2;

// The pointer to member lets a caller name a sound before the controller is known to exist;
// without a controller or a source nothing plays.
void PlayBoardSound(rt::Ref<rt::AudioSource> SoundController::*source) {
    if (!SoundController::instance) return;
    if (const rt::Ref<rt::AudioSource>& sound = (*SoundController::instance).*source) sound->Play();
}

}  // namespace

void OnlineStoreManager::OnActivated() {
    Listen(Product::addToCart,
           [this](Product& product, float price, int itemCount) { AddToCart(product, price, itemCount); });
}

void OnlineStoreManager::OnFirstFrame() {
    productID.clear();
    LoadOnlineProducts();
    if (Data::IsTutorial() == kTutorialFinished) rt::SetActive(tutorialCanvas, false);
}

void OnlineStoreManager::LoadOnlineProducts() {
    if (!onlineProduct || !contentTransform) return;
    const int count = Items::GetItemCount();
    for (int index = 0; index < count; ++index) {
        rt::SceneObject& row = object().runtime().Copy(onlineProduct->object(), contentTransform.get());
        // Product::OnFirstFrame reads the index to choose its template, so it is set before the
        // row is activated.
        if (auto* product = row.Get<Product>()) product->index = index;
        row.SetActive(true);
    }
}

void OnlineStoreManager::SetFocus(Interactor& interactor) {
    if (interactor.isPicked) return;
    if (interactor.promptUI) interactor.promptUI->ShowText(promptText);
}

void OnlineStoreManager::RemoveFocus(Interactor& interactor) {
    if (interactor.promptUI) interactor.promptUI->HideText();
}

void OnlineStoreManager::Interact(Interactor& interactor) {
    if (interactor.isPicked) return;
    isOnline = true;
    InterAd::ShowInterAd();
    rt::SetActive(storePanel, true);
    if (interactor.promptUI) interactor.promptUI->HideText();
    Instruction::ShowInst(Instruction::kBuyItemsUsingLaptop);
    PlayBoardSound(&SoundController::onlineStoreOpen);
    // A laptop used before the welcome panel's OK leaves the step at 0, so that OK can still show
    // the overlay.
    if (Data::IsTutorial() == kTutorialShown) {
        rt::SetActive(tutorialCanvas, false);
        Data::SetIsTutorial(kTutorialFinished);
    }
}

// `price` is the row's total, not the price of one box: two boxes of ID 7 at 20 each arrive as 40
// and 2, which adds 7, 7 to the list and 40 to the total.
void OnlineStoreManager::AddToCart(Product& product, float price, int itemCount) {
    productID.insert(productID.end(), static_cast<std::size_t>(std::max(itemCount, 0)), product.itemID);
    totalPrice += price;
    itemsCount += itemCount;
    if (totalPriceText) totalPriceText->text = "$" + rt::WholeText(totalPrice);
    PlayBoardSound(&SoundController::onlineStoreAddToCart);
}

void OnlineStoreManager::Buy() {
    if (productID.empty() || !ManageCoins::instance) return;
    if (!ManageCoins::instance->Purchase(totalPrice)) {
        rt::SetActive(notEnoughCoinsToPurchaseShoePanel, true);
        return;
    }
    // Both events come before EmptyCart, which zeroes the total and clears the very list that
    // itemsToDeliver passes by reference.
    stockOrdered.Raise(totalPrice);
    itemsToDeliver.Raise(productID);
    EmptyCart();
    rt::SetActive(storePanel, false);
    PlayBoardSound(&SoundController::onlineStoreBuy);
    isOnline = false;
}

void OnlineStoreManager::ClearCart() {
    if (productID.empty()) return;
    EmptyCart();
    PlayBoardSound(&SoundController::onlineStoreClear);
}

void OnlineStoreManager::EmptyCart() {
    productID.clear();
    totalPrice = 0;
    itemsCount = 0;
    if (totalPriceText) totalPriceText->text = "$0";
}

void OnlineStoreManager::Close() {
    PlayBoardSound(&SoundController::onlineStoreClear);
    isOnline = false;
    rt::SetActive(storePanel, false);
}

void OnlineStoreManager::OnWelcomeOK() {
    if (Data::IsTutorial() != kTutorialNotBegun) return;
    rt::SetActive(tutorialCanvas, true);
    Data::SetIsTutorial(kTutorialShown);
}
