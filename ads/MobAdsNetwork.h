#pragma once
// The game's ad manager, reached through `instance`: interstitials, rewarded ads and the store rating
// link. The operations are virtual so that a stand-in manager can serve ads where no ad SDK runs.

#include <functional>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

class MobAdsNetwork : public rt::Component {
    COMPONENT_TYPE(MobAdsNetwork)

    // The manager in play; empty while no scene holds one.
    static inline rt::Ref<MobAdsNetwork> instance;

    // The first manager created stays the one in play.
    void OnCreated() override;

    // Placeholder bodies until the ad SDKs are wired in: no ad can be served yet.
    // Shows an interstitial when one is ready; nothing otherwise.
    virtual void ShowInterstitial();
    // Serves a rewarded ad: `success` once the reward is earned, `fail` when no ad can be served now.
    virtual void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);
    // Opens the game's page in the app store.
    virtual void RateUs();
};
