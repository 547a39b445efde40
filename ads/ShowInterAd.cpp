/*
 * Registers the component as the scene's interstitial trigger and runs each request as its own
 * delayed sequence.
 */
#include "ads/ShowInterAd.h"

#include "ads/MobAdsNetwork.h"
#include "runtime/device/Device.h"

void ShowInterAd::OnFirstFrame() {
    InterAd::showInterAd = rt::Ref<rt::Component>(*this);
}

void ShowInterAd::ShowAd() {
    const bool adCanBeRequested = rt::Device::IsInternetReachable() && MobAdsNetwork::instance;
    if (adCanBeRequested) StartSequence(AdDelay());
    rt::SetActive(loading, !adCanBeRequested);
    rt::SetActive(loadingAd, adCanBeRequested);
}

rt::Sequence ShowInterAd::AdDelay() {
    rt::SetActive(loadingAdPanel, true);
    co_await rt::WaitSeconds(timeToShowAd);
    // Looked up again after the wait, since the ad manager may have gone meanwhile.
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
    rt::SetActive(loadingAdPanel, false);
}
