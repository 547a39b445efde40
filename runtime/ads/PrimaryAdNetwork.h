#pragma once
// The primary ad network as the game sees it: banner views of two sizes, interstitials, rewarded ads and
// app-open ads. Loads answer through a completion handler, later (a load takes time and may fail); the
// full-screen ads raise their events as they open, fail to open and close. The game owns the ad objects
// it is handed and destroys each one before letting it go.
//
// Every call is made, and every handler and event is raised, on the main thread, during frames.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/ads/AdTypes.h"
#include "runtime/core/Event.h"

namespace rt {

class BannerView {
public:
    virtual ~BannerView() = default;

    Event<void()> loaded;
    Event<void(const AdError&)> failedToLoad;

    // Loads an ad into the view; a loaded view shows it until hidden.
    virtual void Load(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the view off the screen for good; any later call raises AdNetworkFailure.
    virtual void Destroy() = 0;
    virtual bool IsShown() const = 0;
};

// What every full-screen ad has.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    Event<void()> opened;
    Event<void(const AdError&)> failedToOpen;
    Event<void()> closed;
    Event<void(const AdValue&)> paid;
    Event<void()> impressionRecorded;
    Event<void()> clicked;

    // Whether a show would open the ad now: loaded, not shown yet, not destroyed.
    virtual bool CanShowAd() const = 0;
    // The network's description of the response that served the ad.
    virtual std::string ResponseInfo() const = 0;
    // Frees the ad; any later call raises AdNetworkFailure.
    virtual void Destroy() = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    // `earned` runs when the viewer has watched the ad to its end; a skipped ad earns nothing.
    virtual void Show(std::function<void(const AdReward&)> earned) = 0;
};

class AppOpenAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

// Answers a load with the ad, or with nothing and the error.
template <class Ad>
using AdLoaded = std::function<void(std::unique_ptr<Ad>, std::optional<AdError>)>;

class PrimaryAdNetwork {
public:
    virtual ~PrimaryAdNetwork() = default;

    // The option to raise the ad events on the main thread (ours always are; the choice is kept).
    virtual void SetRaiseEventsOnMainThread(bool onMainThread) = 0;
    virtual void Initialize(std::function<void(const AdInitializationStatus&)> done) = 0;
    // Runs `action` during the next frame update.
    virtual void RunOnMainThread(std::function<void()> action) = 0;

    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, BannerSize size,
                                                     AdPosition position) = 0;
    virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                  AdLoaded<InterstitialAd> done) = 0;
    virtual void LoadRewarded(const std::string& unitId, const AdRequest& request,
                              AdLoaded<RewardedAd> done) = 0;
    virtual void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation,
                             const AdRequest& request, AdLoaded<AppOpenAd> done) = 0;
};

}  // namespace rt
