#pragma once
// The coin wallet: shows the balance kept in the settings ("Coins"), adds to it, takes from it when the
// balance covers the amount, and runs the top-up that gives 250 coins for a watched rewarded ad. The
// balance is never cached, so coins added anywhere show on the next frame. Amounts are compared to the cent,
// and the balance is stored on whole cents (SavedPrefs::SetCoins), so float error never costs a coin.
//
// Top-up states: closed; confirming (`watchAd` open, all sound paused); showing the ad; failed
// (`noInternet` or `adNotReadyPanel` open over the confirmation). A reward returns to closed with 250 more
// coins; NoInternetOk returns to closed from any state.

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Text.h"

class ManageCoins : public rt::Component {
    COMPONENT_TYPE(ManageCoins)

    static constexpr float kAdReward = 250;

    // The wallet the store, the deliveries and the checkout pay through.
    static inline rt::Ref<ManageCoins> instance;

    bool createInstance = true;
    rt::Ref<rt::Text> coinsText;
    rt::Ref<rt::SceneObject> watchAd;
    rt::Ref<rt::SceneObject> noInternet;
    rt::Ref<rt::SceneObject> adNotReadyPanel;

    void ListFields(rt::FieldList& fields) const override {
        fields("createInstance", createInstance);
        fields("coinsText", coinsText);
        fields("watchAd", watchAd);
        fields("noInternet", noInternet);
        fields("adNotReadyPanel", adNotReadyPanel);
    }

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void Addcoins(float amount);
    // False, changing nothing, when the balance is below `amount` to the cent; an equal balance is enough.
    bool Purchase(float amount);

    // Opens the confirmation panel, silences the music and pauses all sound.
    void WatchAdConfirm();
    // Asks the ad manager for a rewarded ad, or opens `noInternet` when offline.
    void showRewardedAd();
    // The ad's reward: 250 coins, the confirmation closed, music and sound back.
    void rewardGiven();
    // No ad could be served: the ad-not-ready panel opens over the confirmation.
    void rewardFailed();
    // Closes the top-up from any state.
    void NoInternetOk();

private:
    void RefreshCoinsText();
    void RequestRewardedAd();
    // Music back on; sound un-paused only when the "Sound" setting is on.
    static void RestoreSound();
};
