/*
 * Keeps an app-open ad going round a cycle: network initialisation starts the first load, the
 * answer stores the ad, and closing that ad starts the next load. ShowAppOpenAd sits outside the
 * cycle and shows whatever is held at that moment.
 */
#include "ads/AppOpenAdController.h"

#include "ads/AdLoads.h"
#include "runtime/ads/AdServices.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"

void AppOpenAdController::OnFirstFrame() {
    // Initialisation may complete after the scene has gone, so the callback holds a Ref and tests
    // it before loading.
    const rt::Ref<AppOpenAdController> self(*this);
    Primary().Initialize([self](const rt::AdInitializationStatus&) {
        if (self) self->LoadAppOpenAd();
    });
}

void AppOpenAdController::LoadAppOpenAd() {
    DestroyAndRelease(appOpenAd, Primary());
    rt::Log::Info("Loading the app open ad.");
    // The network asks for an orientation; the game is played in landscape.
    Primary().LoadAppOpen(_adUnitId, rt::ScreenOrientation::LandscapeLeft, rt::AdRequest{},
                          AnswerTo(*this, &AppOpenAdController::AppOpenLoaded));
}

void AppOpenAdController::AppOpenLoaded(std::unique_ptr<rt::AppOpenAd> ad,
                                        const std::optional<rt::AdError>& error) {
    // A failed load ends the cycle here: nothing is held, and the next load needs another
    // LoadAppOpenAd call.
    if (!LoadFilled(ad, error, "app open ad failed to load an ad with error : ")) return;
    rt::Log::Info("App open ad loaded with response : " + ad->ResponseInfo());
    appOpenAd = std::move(ad);
    LogAppOpenEvents(*appOpenAd);
    appOpenAd->closed.Subscribe([this] { LoadAppOpenAd(); });
}

void AppOpenAdController::ShowAppOpenAd() {
    if (!appOpenAd || !appOpenAd->CanShowAd()) {
        rt::Log::Error("App open ad is not ready yet.");
        return;
    }
    rt::Log::Info("Showing app open ad.");
    appOpenAd->Show();
}

rt::PrimaryAdNetwork& AppOpenAdController::Primary() const {
    return rt::AdServices::Of(object().runtime()).primary();
}
