#pragma once
// The game's ad manager, reached through `instance`. It lives on an object of the first scene, kept across
// scene loads, and drives the two ad networks: the primary one for the standard and medium-rectangle
// banners, the interstitial, the rewarded ad and the app-open ad; the secondary one for an interstitial
// and a rewarded placement, the fallback when the primary network has nothing ready.
//
// At start it runs the consent step; when consent allows ads it initialises both networks, preloads every
// primary format and, 6 s of real time later, loads the main menu (offering an app-open ad at 3 s). After
// start-up new ads are requested only as reloads: after a full-screen ad closes, when a show request finds
// nothing ready, and when a banner is shown while none is held.
//
// The request operations are virtual so that a stand-in manager can serve ads where no ad network runs.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/ConsentController.h"
#include "ads/Owned.h"
#include "runtime/ads/AdTypes.h"
#include "runtime/ads/PrimaryAdNetwork.h"
#include "runtime/ads/SecondaryAdNetwork.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Sequence.h"

enum class AdSizes { Banner = 0, SmartBanner = 1 };
enum class BannerStatus { Show = 0, Hide = 1 };

class MobAdsNetwork : public rt::Component,
                      public rt::SecondaryInitializationListener,
                      public rt::SecondaryLoadListener,
                      public rt::SecondaryShowListener {
    COMPONENT_TYPE(MobAdsNetwork)

    static constexpr float kMainMenuWait = 3.0f;
    static constexpr const char* kMainMenuScene = "1-MainMenu";

    // A reward-completion hook for other code; the manager neither sets nor calls it.
    static inline std::function<void(const std::string&)> OnRewardCompleted;
    // The manager in play: the first one created.
    static inline rt::Ref<MobAdsNetwork> instance;

    Owned<rt::InterstitialAd> interstitial1;
    Owned<rt::BannerView> bannerView;
    Owned<rt::BannerView> customBannerView;
    Owned<rt::RewardedAd> rewardedAd;
    Owned<rt::AppOpenAd> appOpenAd;
    rt::Ref<ConsentController> _consentController;
    // The application identifier of the store link; empty: the device's own.
    std::string PackageName;
    bool TestMode = false;
    std::string SecondaryIdAndroid;
    std::string SecondaryIdIOS;
    // The game identifier handed to the secondary network.
    std::string _gameId;
    std::string RewardedPlacementId = "Rewarded_Android";
    std::string InterstitialPlacementId = "Interstitial_Android";
    AdSizes _bannerType = AdSizes::Banner;
    rt::AdPosition _bannerPosition = rt::AdPosition::Top;
    // The wanted state of the standard banner: what a banner that loads late does.
    BannerStatus statusOfBanner = BannerStatus::Show;
    std::string Primary_Banner = "ca-app-pub-3940256099942544/6300978111";
    rt::AdPosition _customBannerPosition = rt::AdPosition::Top;
    BannerStatus statusOfCustomBanner = BannerStatus::Show;
    std::string Primary_Custom_Banner = "ca-app-pub-3940256099942544/6300978111";
    std::string Primary_Interstitial1 = "ca-app-pub-3940256099942544/1033173712";
    std::string Primary_Rewarded = "ca-app-pub-3940256099942544/5224354917";
    // Offer an app-open ad when the application comes back to the foreground.
    bool AppOpenRequired = false;
    std::string PrimaryAppOpen = "ca-app-pub-3940256099942544/3419835294";
    // The primary network has finished initialising.
    bool initialized = false;
    // A full-screen interstitial or rewarded ad of either network is on screen.
    bool isAdRunning = false;
    // The next return to the foreground ends a full-screen ad rather than a stay outside the game.
    bool isAdClosed = false;
    bool isAppOpenRunning = false;
    static inline std::vector<std::string> TestDeviceIds{"SIMULATOR", ""};
    bool isCustomBannerLoaded = false;
    // The latest primary rewarded load succeeded.
    bool isRewardedAdLoaded = false;
    // The callbacks of the latest rewarded request; they belong to the caller.
    std::function<void()> successAction;
    std::function<void()> failAction;

    void ListFields(rt::FieldList& fields) const override;

    // Keeps the object across scene loads; a manager created while another is in play removes itself.
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    // Back in the foreground: offers an app-open ad, unless this return ends a full-screen ad.
    void OnAppPaused(bool paused) override;

    // Requests from the rest of the game.
    virtual void ShowInterstitial();
    // `success` once a shown ad has run to its end; `fail` when no ad can be shown for this request.
    virtual void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);
    // Shows the primary rewarded ad for nobody's callbacks, or starts a load when none can be shown.
    void ShowRewardedAd();
    void ShowBanner();
    void HideBanner();
    void ShowCustomBanner();
    void HideCustomBanner();
    void RemoveBanner();
    // Opens the game's page in the app store.
    virtual void RateUs();

    // The consent step: initialises ads at once when an earlier run's consent allows them, then gathers
    // consent.
    void InitializeConsentBasedAds();
    void InitializeAdsConsent();
    // Initialises both networks and starts the way to the main menu; once a run.
    void InitializeAds();
    // Primary initialisation done: preloads every primary format during the next frame.
    void InitComplete(const rt::AdInitializationStatus& status);
    // 3 s of real time, the app-open offer, then the way without ads.
    rt::Sequence LoadMainMenu();
    // 3 s of real time, then the main menu.
    rt::Sequence LoadSceneWithoutAds();

    void ShowAppOpenAd();
    void LoadAppOpenAd();
    void ShowSecondaryInterstitial();
    void ShowSecondaryRewarded();
    void LoadSecondaryInterstitial();
    void LoadSecondaryRewarded();

    // The secondary network's listeners.
    void OnInitializationComplete() override;
    void OnInitializationFailed(int error, const std::string& message) override;
    void OnPlacementLoaded(const std::string& placement) override;
    void OnPlacementFailedToLoad(const std::string& placement, int error,
                                 const std::string& message) override;
    void OnShowStart(const std::string& placement) override;
    void OnShowClick(const std::string& placement) override;
    void OnShowFailure(const std::string& placement, int error, const std::string& message) override;
    void OnShowComplete(const std::string& placement, rt::ShowCompletionState state) override;

private:
    rt::PrimaryAdNetwork& Primary() const;
    rt::SecondaryAdNetwork& Secondary() const;
    // The secondary network, about to be handed this manager as a listener.
    rt::SecondaryAdNetwork& SecondaryAsListener();
    bool ConsentAllowsAdsNow() const;
    void OnConsentGathered(const std::optional<std::string>& error);

    void RequestBanner();
    void BannerAdLoaded();
    void RequestCustomBanner();
    void CustomBannerAdLoaded();
    void LoadBannerInto(Owned<rt::BannerView>& view, const std::string& unitId, rt::BannerSize size,
                        rt::AdPosition position, void (MobAdsNetwork::*loaded)());
    // Shows or hides a held view as `status` wants; a wanted banner that is not held is requested.
    void ApplyBannerStatus(BannerStatus status, Owned<rt::BannerView>& view,
                           void (MobAdsNetwork::*request)());

    void RequestInterstitial1();
    void InterstitialLoaded(std::unique_ptr<rt::InterstitialAd> ad, const std::optional<rt::AdError>& error);
    void CheckinterstitialStatus(rt::InterstitialAd& ad);
    void ServeInterstitial();

    void CreateAndLoadRewardedAd();
    void RewardedLoaded(std::unique_ptr<rt::RewardedAd> ad, const std::optional<rt::AdError>& error);
    void CheckRewardAdStatus(rt::RewardedAd& ad);
    void ServeRewardedAd();
    void ShowPrimaryRewarded();
    // Answers the latest rewarded request: `successAction` for a reward, `failAction` for a failure.
    void AnswerRewardRequest(bool rewarded);

    void AppOpenLoaded(std::unique_ptr<rt::AppOpenAd> ad, const std::optional<rt::AdError>& error);
    void RegisterEventHandlers(rt::AppOpenAd& ad);

    void ShowSecondaryPlacement(const std::string& placement);
    void FullScreenAdClosed();
    void LogSecondary(const char* callback) const;

    // InitializeAds has run: the networks are initialising and the way to the main menu has started.
    bool adsInitializing_ = false;
    // This manager has been handed to the secondary network as a listener.
    bool listensToSecondary_ = false;
    // The latest rewarded request has not been answered yet.
    bool rewardRequestOpen_ = false;
};
