#pragma once
// The in-house primary network: house ads drawn in the game's own interface, behaving as an AdBehaviour
// says. Banners sit on a layer of their own ("HouseBanner/Banner"), placed by their position: a strip of
// 480 x 75 reference pixels (Banner), a strip across the screen as high (SmartBanner), or a 450 x 375
// medium rectangle. Full-screen ads cover the screen (see HouseAdShow):
//   - interstitials: the close button appears after `interstitialCloseAfter` real seconds;
//   - rewarded ads: run `rewardedLength` real seconds and end by themselves, earning the reward; their
//     "Skip" button ends them at once, earning nothing;
//   - app-open ads: closed at once with "Continue to app".
// A show raises opened, paid and impressionRecorded at the next update (or failedToOpen), clicked on a tap
// on the ad, and closed when it leaves the screen.

#include <memory>

#include "runtime/ads/AdScheduler.h"
#include "runtime/ads/AdServices.h"
#include "runtime/ads/PrimaryAdNetwork.h"

namespace rt {

class HouseAdStage;

class HousePrimaryNetwork : public PrimaryAdNetwork {
public:
    HousePrimaryNetwork(std::shared_ptr<HouseAdStage> stage, const AdBehaviour& behaviour);
    ~HousePrimaryNetwork() override;

    // Every event is raised on the main thread anyway.
    void SetRaiseEventsOnMainThread(bool) override {}
    void Initialize(std::function<void(const AdInitializationStatus&)> done) override;
    void RunOnMainThread(std::function<void()> action) override;

    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, BannerSize size,
                                             AdPosition position) override;
    void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                          AdLoaded<InterstitialAd> done) override;
    void LoadRewarded(const std::string& unitId, const AdRequest& request,
                      AdLoaded<RewardedAd> done) override;
    void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                     AdLoaded<AppOpenAd> done) override;

private:
    template <class Ad, class Made>
    void LoadFullScreen(const std::string& unitId, AdLoaded<Ad> done);

    std::shared_ptr<HouseAdStage> stage_;
    AdBehaviour behaviour_;
    // Shared with the ads it made: their shows draw from the same sequence.
    std::shared_ptr<AdDice> dice_;
    // Loads started so far: each served ad's response names its number.
    int loads_ = 0;
};

}  // namespace rt
