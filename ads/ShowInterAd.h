#pragma once
// The scene's interstitial trigger: InterAd::ShowInterAd() reaches it. A request puts up a short
// loading-ad panel, waits `timeToShowAd` seconds of game time (so not while the game is paused) and asks
// the ad manager for an interstitial. Without the internet or an ad manager it only shows the `loading`
// indicator. Requests are not answered; two close together run two delays.

#include "ads/InterAd.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Sequence.h"

class ShowInterAd : public rt::Component, public InterstitialTrigger {
    COMPONENT_TYPE(ShowInterAd)

    rt::Ref<rt::SceneObject> loadingAdPanel;
    // Shown when an ad is going to be requested.
    rt::Ref<rt::SceneObject> loadingAd;
    // Shown when no ad can be requested.
    rt::Ref<rt::SceneObject> loading;
    float timeToShowAd = 2;

    void ListFields(rt::FieldList& fields) const override {
        fields("loadingAdPanel", loadingAdPanel);
        fields("loadingAd", loadingAd);
        fields("loading", loading);
        fields("timeToShowAd", timeToShowAd);
    }

    // Registers as the scene's trigger.
    void OnFirstFrame() override;
    void ShowAd() override;
    rt::Sequence AdDelay();
};
