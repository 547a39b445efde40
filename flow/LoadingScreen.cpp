/*
 * Activation starts both the background load and a sequence that waits before releasing it; the
 * per-frame update only draws the bar and has no say in the switch.
 */
#include "flow/LoadingScreen.h"

#include "ads/MobAdsNetwork.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"

void LoadingScreen::OnActivated() {
    loadingOperation = object().runtime().LoadSceneAsync(sceneToLoad);
    rt::Log::Info("Loading on OFFInternet!");
    if (loading) loading->SetActive(true);
    if (loadingAd) loadingAd->SetActive(false);
    StartSequence(loadScene());
}

void LoadingScreen::OnFrame() {
    time += rt::Time::Delta();
    // The check avoids dividing by zero; with timeToLoad 4, one second gone gives 1 / 4 = 0.25.
    if (loadingBar && timeToLoad > 0) loadingBar->fillAmount = time / timeToLoad;
}

rt::Sequence LoadingScreen::loadScene() {
    rt::Log::Info("In Home Loading Courtine");
    co_await rt::WaitSeconds(timeToLoad);
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
    // With no load to release, the sequence ends here, after the interstitial was asked for.
    if (!loadingOperation) co_return;
    loadingOperation->allowActivation = true;
    rt::Log::Info("In Home Loading Courotine loadingOperation = True");
}
