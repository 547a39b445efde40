/*
 * Turns game requests, network callbacks and foreground notices into ad loads and shows. Start-up
 * runs from consent through InitializeAds to the preloads in InitComplete, while a timed sequence
 * heads for the menu. Each full-screen primary ad follows one cycle: release the old ad, load,
 * store the answer, attach handlers, show, and reload on closing. Both networks share isAdRunning
 * and isAdClosed, which OnAppPaused reads to decide on an app-open offer, and rewarded outcomes
 * meet in AnswerRewardRequest.
 */
#include "ads/MobAdsNetwork.h"

#include <string>

#include "ads/AdLoads.h"
#include "runtime/ads/AdServices.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/device/Device.h"
#include "runtime/storage/SettingKey.h"

namespace {

// 0 once consent gathering ended with an error; nothing reads it back.
constexpr rt::SettingKey<int> kConsent{"Consent", 0};

}  // namespace

void MobAdsNetwork::ListFields(rt::FieldList& fields) const {
    // Ads, banners and callbacks are listed as held or not held, since they have no plain value to
    // give.
    fields("interstitial1", interstitial1 != nullptr);
    fields("bannerView", bannerView != nullptr);
    fields("customBannerView", customBannerView != nullptr);
    fields("rewardedAd", rewardedAd != nullptr);
    fields("appOpenAd", appOpenAd != nullptr);
    fields("_consentController", _consentController);
    fields("PackageName", PackageName);
    fields("TestMode", TestMode);
    fields("SecondaryIdAndroid", SecondaryIdAndroid);
    fields("SecondaryIdIOS", SecondaryIdIOS);
    fields("_gameId", _gameId);
    fields("RewardedPlacementId", RewardedPlacementId);
    fields("InterstitialPlacementId", InterstitialPlacementId);
    fields("_bannerType", _bannerType);
    fields("_bannerPosition", _bannerPosition);
    fields("statusOfBanner", statusOfBanner);
    fields("Primary_Banner", Primary_Banner);
    fields("_customBannerPosition", _customBannerPosition);
    fields("statusOfCustomBanner", statusOfCustomBanner);
    fields("Primary_Custom_Banner", Primary_Custom_Banner);
    fields("Primary_Interstitial1", Primary_Interstitial1);
    fields("Primary_Rewarded", Primary_Rewarded);
    fields("AppOpenRequired", AppOpenRequired);
    fields("PrimaryAppOpen", PrimaryAppOpen);
    fields("initialized", initialized);
    fields("isAdRunning", isAdRunning);
    fields("isAdClosed", isAdClosed);
    fields("isAppOpenRunning", isAppOpenRunning);
    fields("isCustomBannerLoaded", isCustomBannerLoaded);
    fields("isRewardedAdLoaded", isRewardedAdLoaded);
    fields("successAction", static_cast<bool>(successAction));
    fields("failAction", static_cast<bool>(failAction));
}

void MobAdsNetwork::OnCreated() {
    rt::Runtime& runtime = object().runtime();
    runtime.KeepAcrossLoads(object());
    // The manager already registered wins: the newcomer destroys its own object and returns before
    // it can overwrite `instance`.
    if (instance) {
        runtime.Destroy(object());
        return;
    }
    instance = *this;
}

void MobAdsNetwork::OnFirstFrame() {
    InitializeConsentBasedAds();
}

void MobAdsNetwork::OnDestroyed() {
    // The flag is raised by SecondaryAsListener; without it the secondary network was never handed
    // this object and has nothing to forget.
    if (!listensToSecondary_) return;
    // The network knows this manager by the listener it was handed, one for each kind of callback.
    rt::SecondaryAdNetwork& secondary = Secondary();
    secondary.Forget(static_cast<rt::SecondaryInitializationListener*>(this));
    secondary.Forget(static_cast<rt::SecondaryLoadListener*>(this));
    secondary.Forget(static_cast<rt::SecondaryShowListener*>(this));
}

void MobAdsNetwork::OnAppPaused(bool paused) {
    // Only a return to the foreground goes further. While an ad is running the notice is ignored
    // and isAdClosed keeps its value.
    if (!AppOpenRequired || paused || isAdRunning) return;
    // The flag excuses one return. After an interstitial closes, the first return clears it and
    // offers nothing; the return after that finds it false and may offer an app-open ad.
    if (isAdClosed) {
        isAdClosed = false;
        return;
    }
    if (!isAppOpenRunning) ShowAppOpenAd();
}

// Start-up and consent.

void MobAdsNetwork::InitializeConsentBasedAds() {
    // The controller must be set in the scene: both initialising ads and leaving for the menu
    // start from the consent step.
    if (!_consentController) return;
    if (_consentController->CanRequestAds()) InitializeAds();
    InitializeAdsConsent();
}

void MobAdsNetwork::InitializeAdsConsent() {
    if (!_consentController) return;
    const rt::Ref<MobAdsNetwork> self(*this);
    _consentController->GatherConsent([self](std::optional<std::string> error) {
        if (self) self->OnConsentGathered(error);
    });
}

void MobAdsNetwork::OnConsentGathered(const std::optional<std::string>& error) {
    if (error) {
        rt::Log::Error("Failed to gather consent with error: " + *error);
        // Written on an error only; a successful gathering leaves the stored value as it was.
        kConsent.Set(0);
    } else {
        rt::Log::Info("primary ad network consent updated.");
    }
    // The status is asked again even after an error, so a failed update still starts ads when the
    // provider reports the consent as Obtained or NotRequired.
    if (ConsentAllowsAdsNow()) {
        InitializeAds();
    } else if (!adsInitializing_) {
        // Ads started at once on an earlier run's consent are already on the way to the menu.
        StartSequence(LoadSceneWithoutAds());
    }
}

bool MobAdsNetwork::ConsentAllowsAdsNow() const {
    return _consentController && _consentController->CanRequestAds();
}

void MobAdsNetwork::InitializeAds() {
    // The consent step asks twice on a run whose consent was known at start: initialising the networks and
    // leaving for the menu happen once.
    if (adsInitializing_) return;
    // Set before any network is called, so that a second call arriving while they initialise
    // already stops at the test above.
    adsInitializing_ = true;
    rt::PrimaryAdNetwork& primary = Primary();
    // The ad handlers in this class change plain flags and members without locking, so the events
    // are asked for on the main thread.
    primary.SetRaiseEventsOnMainThread(true);
    const rt::Ref<MobAdsNetwork> self(*this);
    primary.Initialize([self](const rt::AdInitializationStatus& status) {
        if (self) self->InitComplete(status);
    });
    // Overwrites whatever value the scene gave `_gameId`.
    _gameId = SecondaryIdAndroid;
    // When the secondary network is already initialised or unsupported, no listener is handed over
    // here, and OnInitializationComplete does not follow from this call to preload its placements.
    if (!Secondary().IsInitialized() && Secondary().IsSupported()) {
        SecondaryAsListener().Initialize(_gameId, TestMode, this);
    }
    // The way to the menu runs on its own clock and does not wait for either network, so a slow
    // initialisation cannot hold the player on the first scene.
    StartSequence(LoadMainMenu());
}

void MobAdsNetwork::InitComplete(const rt::AdInitializationStatus& /*status*/) {
    const rt::Ref<MobAdsNetwork> self(*this);
    Primary().RunOnMainThread([self] {
        // The work is posted for later, so the manager is tested again here: it may have been
        // destroyed since InitComplete ran.
        if (!self) return;
        self->initialized = true;
        self->RequestBanner();
        self->RequestCustomBanner();
        self->RequestInterstitial1();
        self->CreateAndLoadRewardedAd();
        self->LoadAppOpenAd();
    });
}

rt::Sequence MobAdsNetwork::LoadMainMenu() {
    co_await rt::WaitRealSeconds(kMainMenuWait);
    // The offer is made once. If the app-open ad has not arrived by now, ShowAppOpenAd writes its
    // line and the sequence goes on to the menu.
    ShowAppOpenAd();
    co_await LoadSceneWithoutAds();
}

rt::Sequence MobAdsNetwork::LoadSceneWithoutAds() {
    co_await rt::WaitRealSeconds(kMainMenuWait);
    object().runtime().LoadScene(kMainMenuScene);
}

rt::PrimaryAdNetwork& MobAdsNetwork::Primary() const {
    return rt::AdServices::Of(object().runtime()).primary();
}

rt::SecondaryAdNetwork& MobAdsNetwork::Secondary() const {
    return rt::AdServices::Of(object().runtime()).secondary();
}

rt::SecondaryAdNetwork& MobAdsNetwork::SecondaryAsListener() {
    // Recorded before the network is returned, so that OnDestroyed knows to withdraw the
    // listeners. Any call that passes `this` to the secondary network must get it through here
    // rather than through Secondary().
    listensToSecondary_ = true;
    return Secondary();
}

// Banners.

void MobAdsNetwork::RequestBanner() {
    const rt::BannerSize size =
        _bannerType == AdSizes::Banner ? rt::BannerSize::Banner : rt::BannerSize::SmartBanner;
    LoadBannerInto(bannerView, Primary_Banner, size, _bannerPosition, &MobAdsNetwork::BannerAdLoaded);
}

void MobAdsNetwork::BannerAdLoaded() {
    // Reads the status wanted now, not the one at the time of the request: a HideBanner made while
    // the banner was loading hides it on arrival.
    ApplyBannerStatus(statusOfBanner, bannerView, &MobAdsNetwork::RequestBanner);
}

void MobAdsNetwork::RequestCustomBanner() {
    LoadBannerInto(customBannerView, Primary_Custom_Banner, rt::BannerSize::MediumRectangle,
                   _customBannerPosition, &MobAdsNetwork::CustomBannerAdLoaded);
}

void MobAdsNetwork::CustomBannerAdLoaded() {
    isCustomBannerLoaded = true;
    ApplyBannerStatus(statusOfCustomBanner, customBannerView, &MobAdsNetwork::RequestCustomBanner);
}

void MobAdsNetwork::LoadBannerInto(Owned<rt::BannerView>& view, const std::string& unitId,
                                   rt::BannerSize size, rt::AdPosition position,
                                   void (MobAdsNetwork::*loaded)()) {
    // The old view goes first, so that one slot never holds two banners. The new view is held from
    // its creation, before it has loaded, so a ShowBanner during the load finds it and does not
    // request another.
    DestroyAndRelease(view, Primary());
    view = Primary().CreateBanner(unitId, size, position);
    // Subscribed before Load, so that even an immediate answer reaches the handler.
    view->loaded.Subscribe([this, loaded] { (this->*loaded)(); });
    view->Load(rt::AdRequest{});
}

void MobAdsNetwork::ApplyBannerStatus(BannerStatus status, Owned<rt::BannerView>& view,
                                      void (MobAdsNetwork::*request)()) {
    // Hiding a banner that is not held requests nothing. After RemoveBanner, for example,
    // HideBanner does no more than record the status, while ShowBanner finds no view and requests
    // one.
    if (status == BannerStatus::Hide) {
        if (view) view->Hide();
    } else if (view) {
        view->Show();
    } else {
        (this->*request)();
    }
}

void MobAdsNetwork::ShowBanner() {
    // The status is recorded before it is applied, because a banner requested by this call is
    // shown or hidden later by BannerAdLoaded, which reads the field.
    statusOfBanner = BannerStatus::Show;
    ApplyBannerStatus(statusOfBanner, bannerView, &MobAdsNetwork::RequestBanner);
}

void MobAdsNetwork::HideBanner() {
    statusOfBanner = BannerStatus::Hide;
    ApplyBannerStatus(statusOfBanner, bannerView, &MobAdsNetwork::RequestBanner);
}

void MobAdsNetwork::ShowCustomBanner() {
    statusOfCustomBanner = BannerStatus::Show;
    ApplyBannerStatus(statusOfCustomBanner, customBannerView, &MobAdsNetwork::RequestCustomBanner);
}

void MobAdsNetwork::HideCustomBanner() {
    statusOfCustomBanner = BannerStatus::Hide;
    ApplyBannerStatus(statusOfCustomBanner, customBannerView, &MobAdsNetwork::RequestCustomBanner);
}

void MobAdsNetwork::RemoveBanner() {
    // Only the view is removed; statusOfBanner keeps its value and applies to the next banner that
    // loads.
    if (!bannerView) return;
    try {
        DestroyAndRelease(bannerView, Primary());
    } catch (const rt::AdNetworkFailure& failure) {
        rt::Log::Info(failure.what());
    }
    // A destroyed view is gone for good, even one that failed to go: the next ShowBanner requests a new
    // banner instead of addressing it.
    bannerView.reset();
}

// Interstitial.

void MobAdsNetwork::RequestInterstitial1() {
    // From here until the answer arrives no interstitial is held, and a request made in between
    // falls to the secondary network.
    DestroyAndRelease(interstitial1, Primary());
    Primary().LoadInterstitial(Primary_Interstitial1, rt::AdRequest{},
                               AnswerTo(*this, &MobAdsNetwork::InterstitialLoaded));
}

void MobAdsNetwork::InterstitialLoaded(std::unique_ptr<rt::InterstitialAd> ad,
                                       const std::optional<rt::AdError>& error) {
    if (!LoadFilled(ad, error, "interstitial ad1 failed to load an ad with error : ")) {
        isAdRunning = false;
        return;
    }
    rt::Log::Info("Interstitial ad1 loaded with response : ");
    // `ad` is empty after the move, so the handlers below are attached through the member.
    interstitial1 = std::move(ad);
    CheckinterstitialStatus(*interstitial1);
    // Closing starts the next load and marks the coming return to the foreground, so that
    // OnAppPaused does not answer it with an app-open ad.
    interstitial1->closed.Subscribe([this] {
        rt::Log::Info("Interstitial ad1 full screen content closed.");
        RequestInterstitial1();
        FullScreenAdClosed();
    });
}

// Attached once, when the ad arrives: handlers attached on every show would pile up on an ad shown late.
void MobAdsNetwork::CheckinterstitialStatus(rt::InterstitialAd& ad) {
    ad.opened.Subscribe([this] {
        isAdRunning = true;
        rt::Log::Info("Interstitial opened.");
    });
    ad.failedToOpen.Subscribe([this](const rt::AdError& error) {
        // The ad stays held after a failed opening. The next ServeInterstitial asks it CanShowAd
        // again and, if it says no, requests a replacement.
        isAdRunning = false;
        rt::Log::Error("Interstitial failed with error : " + error.Text());
    });
}

void MobAdsNetwork::ShowInterstitial() {
    // A network failure ends in the log, so gameplay code can ask for an interstitial without
    // handling ad errors.
    try {
        ServeInterstitial();
    } catch (const rt::AdNetworkFailure& failure) {
        rt::Log::Info(failure.what());
    }
}

void MobAdsNetwork::ServeInterstitial() {
    // A primary ad that shows needs no reload here, since its closed handler makes one. Otherwise
    // the secondary network shows its placement, or starts a load when it is not initialised, and
    // a new primary ad is requested for next time.
    if (interstitial1 && interstitial1->CanShowAd()) {
        interstitial1->Show();
        return;
    }
    if (Secondary().IsInitialized()) {
        ShowSecondaryPlacement(InterstitialPlacementId);
    } else {
        LoadSecondaryInterstitial();
    }
    RequestInterstitial1();
}

// Rewarded.

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    DestroyAndRelease(rewardedAd, Primary());
    Primary().LoadRewarded(Primary_Rewarded, rt::AdRequest{},
                           AnswerTo(*this, &MobAdsNetwork::RewardedLoaded));
}

void MobAdsNetwork::RewardedLoaded(std::unique_ptr<rt::RewardedAd> ad,
                                   const std::optional<rt::AdError>& error) {
    if (!LoadFilled(ad, error, "Rewarded ad failed to load an ad with error : ")) {
        isAdRunning = false;
        // With the flag down, the next ServeRewardedAd passes over the primary network and tries
        // the secondary one.
        isRewardedAdLoaded = false;
        return;
    }
    rt::Log::Info("Rewarded ad loaded with response : ");
    rewardedAd = std::move(ad);
    isRewardedAdLoaded = true;
    CheckRewardAdStatus(*rewardedAd);
    rewardedAd->closed.Subscribe([this] {
        CreateAndLoadRewardedAd();
        rt::Log::Info("Rewarded ad full screen content closed.");
        FullScreenAdClosed();
    });
}

// Attached once, when the ad arrives, so that repeated requests on one ad add no further handlers.
void MobAdsNetwork::CheckRewardAdStatus(rt::RewardedAd& ad) {
    ad.opened.Subscribe([this] {
        isAdRunning = true;
        rt::Log::Info("Rewarded opened.");
    });
    ad.failedToOpen.Subscribe([this](const rt::AdError& error) {
        isAdRunning = false;
        rt::Log::Error("Rewarded failed  with error : " + error.Text());
        // Does nothing when the ad was shown by the ShowRewardedAd without callbacks, which closes
        // the request beforehand.
        AnswerRewardRequest(false);
    });
}

// Every way this request can end without an ad on screen answers `fail`, so that no caller waits for an
// answer that never comes: nothing ready on either network, a primary ad that cannot show or is being
// replaced, a show that fails to open and a network failure. A show that is skipped pays nothing and is
// no failure either: the caller's panel stays as it was, with its own way back.
void MobAdsNetwork::ShowRewardedAd(std::function<void()> success, std::function<void()> fail) {
    // The callbacks are stored and the request opened before serving, because serving can answer
    // within this very call. A newer request replaces the callbacks of an earlier one, which then
    // gets no answer of its own.
    successAction = std::move(success);
    failAction = std::move(fail);
    rewardRequestOpen_ = true;
    try {
        ServeRewardedAd();
    } catch (const rt::AdNetworkFailure& failure) {
        rt::Log::Info(failure.what());
        AnswerRewardRequest(false);
    }
}

void MobAdsNetwork::ServeRewardedAd() {
    // The choice rests on the flag of the last primary load, not on `rewardedAd`: a raised flag
    // keeps the request with the primary network even if its ad cannot show, and that request then
    // fails without trying the secondary one.
    if (isRewardedAdLoaded) {
        ShowPrimaryRewarded();
    } else if (Secondary().IsInitialized()) {
        ShowSecondaryPlacement(RewardedPlacementId);
    } else {
        // Answered before the load starts: should the load throw, the handler in ShowRewardedAd
        // finds the request closed and `fail` does not run twice.
        AnswerRewardRequest(false);
        CreateAndLoadRewardedAd();
    }
}

void MobAdsNetwork::ShowPrimaryRewarded() {
    if (!rewardedAd) {
        // The flag outlives a closed ad while its replacement loads.
        rt::Log::Info("Rewarded ad is being replaced: no rewarded ad to show yet.");
        AnswerRewardRequest(false);
    } else if (!rewardedAd->CanShowAd()) {
        AnswerRewardRequest(false);
    } else {
        // The reward callback pays, not the closing of the ad. A skipped show leaves the request
        // open until a later request or outcome settles it.
        rewardedAd->Show([this](const rt::AdReward&) { AnswerRewardRequest(true); });
    }
}

void MobAdsNetwork::AnswerRewardRequest(bool rewarded) {
    // A show watched to its end always pays; a failure answers only a request not answered yet.
    if (!rewarded && !rewardRequestOpen_) return;
    // Both outcomes close the request. If a reward is followed by a failure, the failure stops at
    // the test above; a reward that follows a failure still calls successAction.
    rewardRequestOpen_ = false;
    const std::function<void()>& answer = rewarded ? successAction : failAction;
    // Either callback may be empty; the request then closes without telling anyone.
    if (answer) answer();
}

void MobAdsNetwork::ShowRewardedAd() {
    // A show nobody waits for: an earlier request is not answered by its outcome.
    rewardRequestOpen_ = false;
    // This form stays with the primary network: with nothing to show it starts a load and does not
    // turn to the secondary placement.
    if (!rewardedAd || !rewardedAd->CanShowAd()) {
        CreateAndLoadRewardedAd();
        return;
    }
    // The empty reward handler leaves successAction alone, even though an earlier request's
    // callback may still be stored there.
    rewardedAd->Show([](const rt::AdReward&) {});
}

// App-open ad.

void MobAdsNetwork::LoadAppOpenAd() {
    DestroyAndRelease(appOpenAd, Primary());
    rt::Log::Info("Loading the app open ad.");
    Primary().LoadAppOpen(PrimaryAppOpen, rt::ScreenOrientation::LandscapeLeft, rt::AdRequest{},
                          AnswerTo(*this, &MobAdsNetwork::AppOpenLoaded));
}

void MobAdsNetwork::AppOpenLoaded(std::unique_ptr<rt::AppOpenAd> ad,
                                  const std::optional<rt::AdError>& error) {
    // A failed load leaves no app-open ad held and starts no other load, so later offers write the
    // not-ready line until LoadAppOpenAd runs again.
    if (!LoadFilled(ad, error, "app open ad failed to load an ad with error : ")) return;
    rt::Log::Info("App open ad loaded with response : " + ad->ResponseInfo());
    appOpenAd = std::move(ad);
    RegisterEventHandlers(*appOpenAd);
}

void MobAdsNetwork::RegisterEventHandlers(rt::AppOpenAd& ad) {
    LogAppOpenEvents(ad);
    // App-open ads have a flag of their own, apart from isAdRunning; it keeps OnAppPaused from
    // offering a second one while the first is open.
    ad.opened.Subscribe([this] { isAppOpenRunning = true; });
    ad.closed.Subscribe([this] {
        isAppOpenRunning = false;
        LoadAppOpenAd();
    });
}

void MobAdsNetwork::ShowAppOpenAd() {
    if (!appOpenAd || !appOpenAd->CanShowAd()) {
        rt::Log::Info("App open ad is not ready yet.");
        return;
    }
    rt::Log::Info("Showing app open ad.");
    appOpenAd->Show();
}

// Secondary network.

void MobAdsNetwork::ShowSecondaryInterstitial() {
    try {
        // Unlike ServeInterstitial, this starts no load when the network is not initialised, and
        // it leaves the primary ad as it is.
        if (Secondary().IsInitialized()) ShowSecondaryPlacement(InterstitialPlacementId);
    } catch (const rt::AdNetworkFailure& failure) {
        rt::Log::Info(failure.what());
    }
}

void MobAdsNetwork::ShowSecondaryRewarded() {
    // Repeats the latest request along the whole ShowRewardedAd path, primary network first. The
    // callbacks are passed by value, so the copies can be moved back into the same members.
    ShowRewardedAd(successAction, failAction);
}

void MobAdsNetwork::LoadSecondaryInterstitial() {
    SecondaryAsListener().Load(InterstitialPlacementId, this);
}

void MobAdsNetwork::LoadSecondaryRewarded() {
    SecondaryAsListener().Load(RewardedPlacementId, this);
}

void MobAdsNetwork::ShowSecondaryPlacement(const std::string& placement) {
    // Coming back from the secondary ad is no return from outside the game.
    isAdClosed = true;
    SecondaryAsListener().Show(placement, this);
}

void MobAdsNetwork::OnInitializationComplete() {
    // The secondary placements are preloaded from this callback, independently of the primary
    // network's preloads in InitComplete.
    LoadSecondaryInterstitial();
    LoadSecondaryRewarded();
    LogSecondary("OnInitializationComplete");
}

void MobAdsNetwork::OnInitializationFailed(int /*error*/, const std::string& /*message*/) {
    LogSecondary("OnInitializationFailed");
}

void MobAdsNetwork::OnPlacementLoaded(const std::string& /*placement*/) {
    LogSecondary("OnPlacementLoaded");
}

void MobAdsNetwork::OnPlacementFailedToLoad(const std::string& /*placement*/, int /*error*/,
                                            const std::string& /*message*/) {
    LogSecondary("OnPlacementFailedToLoad");
}

void MobAdsNetwork::OnShowStart(const std::string& /*placement*/) {
    isAdRunning = true;
    LogSecondary("OnShowStart");
}

void MobAdsNetwork::OnShowClick(const std::string& /*placement*/) {
    LogSecondary("OnShowClick");
}

void MobAdsNetwork::OnShowFailure(const std::string& placement, int /*error*/,
                                  const std::string& /*message*/) {
    isAdRunning = false;
    // Only a rewarded placement has a caller waiting for an answer; a failed interstitial just
    // clears the running flag and is logged.
    if (placement == RewardedPlacementId) AnswerRewardRequest(false);
    LogSecondary("OnShowFailure");
}

void MobAdsNetwork::OnShowComplete(const std::string& placement, rt::ShowCompletionState state) {
    // The placement just shown is loaded again whatever the completion state, so that a skipped
    // show also has a successor.
    if (placement == InterstitialPlacementId) {
        LoadSecondaryInterstitial();
    } else if (placement == RewardedPlacementId) {
        // Only a show watched to its end pays.
        if (state == rt::ShowCompletionState::Completed) AnswerRewardRequest(true);
        LoadSecondaryRewarded();
    }
    FullScreenAdClosed();
    LogSecondary("OnShowComplete");
}

void MobAdsNetwork::FullScreenAdClosed() {
    // The two flags change together: the ad no longer blocks OnAppPaused, and the return it causes
    // is marked as its own. Closed ads of both networks pass through here.
    isAdRunning = false;
    isAdClosed = true;
}

void MobAdsNetwork::LogSecondary(const char* callback) const {
    rt::Log::Info(std::string(Secondary().Name()) + " " + callback);
}

// Rating.

void MobAdsNetwork::RateUs() {
    // The link uses the market scheme, which Android hands to an installed store app.
    const std::string package = PackageName.empty() ? rt::Device::ApplicationIdentifier() : PackageName;
    // A link that does not open has written its error line and leaves nothing to undo.
    (void)rt::Device::OpenUrl("market://details?id=" + package);
}
