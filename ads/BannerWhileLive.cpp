/*
 * Turns each activation into a ShowBanner or HideBanner call on the registered ad manager.
 */
#include "ads/BannerWhileLive.h"

#include "ads/MobAdsNetwork.h"

void BannerWhileLive::OnActivated() {
    MobAdsNetwork* ads = MobAdsNetwork::instance.get();
    if (!ads) return;
    if (showBanner) {
        ads->ShowBanner();
    } else {
        ads->HideBanner();
    }
}
