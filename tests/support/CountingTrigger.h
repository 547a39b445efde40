#pragma once
// Stands in for the scene's interstitial trigger and counts the requests.

#include "ads/InterAd.h"
#include "runtime/core/Component.h"

namespace rt::testing {

class CountingTrigger : public Component, public InterstitialTrigger {
    COMPONENT_TYPE(CountingTrigger)
    int requests = 0;
    void ShowAd() override { ++requests; }
};

}  // namespace rt::testing
