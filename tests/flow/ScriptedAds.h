#pragma once
// An ad manager that serves what the test asks for: a rewarded ad is earned, skipped (closed before the
// reward: neither callback) or fails; interstitials and rating requests are counted.

#include <functional>

#include "ads/MobAdsNetwork.h"

namespace rt::testing {

enum class RewardedOutcome { Earned, Skipped, Failed };

class ScriptedAds : public MobAdsNetwork {
    COMPONENT_TYPE(ScriptedAds)

    RewardedOutcome outcome = RewardedOutcome::Earned;
    int interstitials = 0;
    int rewardedAsked = 0;
    int ratings = 0;

    void ShowInterstitial() override { ++interstitials; }
    void ShowRewardedAd(std::function<void()> success, std::function<void()> fail) override {
        ++rewardedAsked;
        if (outcome == RewardedOutcome::Earned && success) success();
        if (outcome == RewardedOutcome::Failed && fail) fail();
    }
    void RateUs() override { ++ratings; }
};

}  // namespace rt::testing
