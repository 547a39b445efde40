#include "ads/MobAdsNetwork.h"

#include <string>

#include "runtime/device/Device.h"

void MobAdsNetwork::OnCreated() {
    if (!instance) instance = *this;
}

void MobAdsNetwork::ShowInterstitial() {}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> /*success*/, std::function<void()> fail) {
    if (fail) fail();
}

void MobAdsNetwork::RateUs() {
    // A link that does not open has written its error line and leaves nothing to undo.
    (void)rt::Device::OpenUrl("market://details?id=" + rt::Device::ApplicationIdentifier());
}
