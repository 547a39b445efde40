/*
 * Checks the ad manager against fake networks: how it starts, preloads, shows and replaces ads,
 * when it turns to the secondary network, and what the caller of a rewarded ad is told. The tests
 * drive the fakes by hand, answering a waiting load with an outcome and then closing or finishing
 * the ad. Results are read from the manager's flags, the calls the fakes recorded and the captured
 * log. The fakes outlive a table's rows, so rows that count calls clear the recorded lists first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "ads/MobAdsNetwork.h"
#include "runtime/device/Device.h"

namespace rt::testing {
namespace {

// Adds a record of rewarded answers and shortcuts to the banners. Standard and Custom go by
// creation order, the standard banner first, so they keep naming the start-up pair when a later
// banner is appended. Using them before the banners exist makes at() throw.
class AdManagerTest : public AdsFixture {
protected:
    // Asks for a rewarded ad, writing down each answer.
    void RequestReward(MobAdsNetwork& manager) {
        // Both callbacks append to one list, so a single comparison checks which answers came, how
        // many and in what order.
        manager.ShowRewardedAd([this] { answers.push_back("success"); },
                               [this] { answers.push_back("fail"); });
    }
    // A manager that has not had its first frame; a row of a table destroys it before the next row's.
    MobAdsNetwork& BareManager(const char* name) {
        Runtime::Construction build(runtime);
        return runtime.CreateObject(name).Add<MobAdsNetwork>();
    }
    // Counts by prefix, because the error's own text follows it, and counts at all because a
    // yes-or-no lookup would not reveal a line written twice.
    static int FailureLines(std::string_view start) {
        int count = 0;
        for (const LogLine& line : Log::Captured())
            count += line.level == LogLevel::Error && line.text.starts_with(start);
        return count;
    }
    FakeBanner& Standard() const { return *ads.primary.banners.at(0); }
    FakeBanner& Custom() const { return *ads.primary.banners.at(1); }

    std::vector<std::string> answers;
};

using Answers = std::vector<std::string>;

// The second manager is added while the first holds the instance. Only the newcomer may go, and
// the first must then survive the load of another scene.
TEST_F(AdManagerTest, ALaterManagerRemovesItselfAndTheFirstOutlivesSceneLoads) {
    MobAdsNetwork& first = PlaceManager();
    // Held as a Ref, since the object it names is gone by the time it is checked and a plain
    // reference would dangle.
    Ref<MobAdsNetwork> later;
    {
        Runtime::Construction build(runtime);
        later = runtime.CreateObject("LaterAdManager").Add<MobAdsNetwork>();
    }
    EXPECT_FALSE(later) << "the later manager destroys its own object";
    EXPECT_EQ(MobAdsNetwork::instance.get(), &first);

    ASSERT_TRUE(runtime.LoadSceneNow(MobAdsNetwork::kMainMenuScene).ok());
    EXPECT_EQ(MobAdsNetwork::instance.get(), &first);
    EXPECT_NE(runtime.FindPath("AdManager"), nullptr);
}

// Consent held from the start, a finished consent update and a direct call all ask for
// initialisation here; together they must still start each network once.
TEST_F(AdManagerTest, InitialisesTheNetworksAndLeavesForTheMenuOncePerRun) {
    MobAdsNetwork& manager = PlaceManager(ConsentStatus::Obtained);
    Frames(1);
    ads.consent.FinishUpdate(ConsentStatus::Obtained);
    manager.InitializeAds();

    EXPECT_EQ(ads.primary.initializeCalls, 1);
    EXPECT_EQ(ads.secondary.initializeCalls, 1);
    // Ten seconds runs well past the moment the menu loads, so a second load would be counted too.
    RunFor(10);
    EXPECT_EQ(menuLoads, 1);
}

// Each row installs a secondary fake of its own, so the checks go through that one and not through
// ads.secondary.
TEST_F(AdManagerTest, InitialisesTheSecondaryNetworkOnlyWhereSupportedAndNotYetRunning) {
    const struct {
        const char* name;
        bool supported;
        bool alreadyInitialized;
        int initializeCalls;
    } cases[] = {
        {"supported", true, false, 1},
        {"not supported", false, false, 0},
        {"already running", true, true, 0},
    };
    for (const auto& c : cases) {
        auto secondary = std::make_unique<FakeSecondaryNetwork>();
        secondary->supported = c.supported;
        secondary->initialized = c.alreadyInitialized;
        // Taken before the move below, which leaves the unique_ptr empty while the fake lives on
        // with its new owner.
        FakeSecondaryNetwork& network = *secondary;
        AdServices::Of(runtime).Install(std::move(secondary));
        MobAdsNetwork& manager = BareManager(c.name);
        manager.SecondaryIdAndroid = "game-7";
        manager.TestMode = true;

        manager.InitializeAds();
        EXPECT_TRUE(ads.primary.eventsOnMainThread) << c.name;
        EXPECT_EQ(manager._gameId, "game-7") << c.name;
        EXPECT_EQ(network.initializeCalls, c.initializeCalls) << c.name;
        // The game id is stored on the manager in every row, but the fake receives the id, the
        // test mode and the listener only through an initialise call.
        if (c.initializeCalls > 0) {
            EXPECT_EQ(network.gameId, "game-7") << c.name;
            EXPECT_TRUE(network.testMode) << c.name;
            EXPECT_EQ(network.initializationListener, &manager) << c.name;
        }
        // A manager still alive here would make the next row's manager remove itself as the later
        // one.
        runtime.Destroy(manager.object());
    }
}

TEST_F(AdManagerTest, PreloadsEveryPrimaryFormatDuringTheFrameAfterInitialisation) {
    MobAdsNetwork& manager = PlaceManager(ConsentStatus::Obtained);
    // Set before initialisation finishes, because the banners are created only then and take their
    // size and positions from these fields.
    manager._bannerType = AdSizes::SmartBanner;
    manager._bannerPosition = AdPosition::BottomLeft;
    manager._customBannerPosition = AdPosition::Center;
    Frames(1);
    ads.primary.FinishInitialization();
    EXPECT_FALSE(manager.initialized) << "the completion is handed to the next frame";
    EXPECT_TRUE(ads.primary.banners.empty());

    Frames(1);
    EXPECT_TRUE(manager.initialized);
    ASSERT_EQ(ads.primary.banners.size(), 2u);
    EXPECT_EQ(Standard().size, BannerSize::SmartBanner);
    EXPECT_EQ(Standard().position, AdPosition::BottomLeft);
    EXPECT_EQ(Standard().unitId, manager.Primary_Banner);
    EXPECT_EQ(Custom().size, BannerSize::MediumRectangle);
    EXPECT_EQ(Custom().position, AdPosition::Center);
    EXPECT_EQ(Standard().loads + Custom().loads, 2);
    // Comparing the whole list checks the unit id and also that exactly one request was made.
    EXPECT_EQ(ads.primary.interstitials.units, std::vector<std::string>{manager.Primary_Interstitial1});
    EXPECT_EQ(ads.primary.rewardeds.units, std::vector<std::string>{manager.Primary_Rewarded});
    EXPECT_EQ(ads.primary.appOpens.units, std::vector<std::string>{manager.PrimaryAppOpen});
    EXPECT_EQ(ads.primary.appOpenOrientation, ScreenOrientation::LandscapeLeft);
}

// The parameter tells whether an app-open ad has loaded before the offer is due. Either way the
// menu must load at the same moment, so a missing ad neither delays nor hurries it.
class MainMenuWay : public AdManagerTest, public ::testing::WithParamInterface<bool> {};

// Counted in real time: a paused game does not hold the way to the menu back.
TEST_P(MainMenuWay, OffersAnAppOpenAdAtThreeSecondsAndLoadsTheMenuAtSix) {
    const bool appOpenReady = GetParam();
    PlaceManager(ConsentStatus::Obtained);
    runtime.clock().timeScale = 0;
    Frames(1);
    ads.primary.FinishInitialization();
    Frames(1);
    // Without an answer the load stays pending, which is the case of an ad that is not ready.
    FakeAppOpen* appOpen = appOpenReady ? ads.primary.appOpens.Answer(LoadOutcome::Fill) : nullptr;

    // The runs bracket each mark from both sides: 2.9 and then 3.1 seconds for the offer, 5.9 and
    // then 6.1 for the menu.
    RunFor(2.9f);
    EXPECT_FALSE(Logged("App open ad is not ready yet.", LogLevel::Info));
    RunFor(0.2f);
    EXPECT_EQ(Logged("App open ad is not ready yet.", LogLevel::Info), !appOpenReady);
    EXPECT_EQ(Logged("Showing app open ad.", LogLevel::Info), appOpenReady);
    if (appOpen) {
        EXPECT_EQ(appOpen->shows, 1);
    }
    RunFor(2.8f);
    EXPECT_EQ(menuLoads, 0);
    RunFor(0.2f);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(runtime.activeScene().name, MobAdsNetwork::kMainMenuScene);
}

// Names the two runs by their meaning instead of by index; such names must be unique and may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AppOpenAd, MainMenuWay, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ready" : "never_loaded"; });

// Each row asks for a banner, may hide it while the load is pending, lets the load finish and then
// asks again. The last request, not the load, decides whether the banner is on screen.
TEST_F(AdManagerTest, ALoadedBannerTakesTheStateLastAskedFor) {
    const struct {
        const char* name;
        bool custom;
        bool hiddenBeforeLoad;
    } cases[] = {
        {"standard, wanted", false, false},
        {"standard, hidden before it loaded", false, true},
        {"medium rectangle, wanted", true, false},
        {"medium rectangle, hidden before it loaded", true, true},
    };
    for (const auto& c : cases) {
        MobAdsNetwork& manager = BareManager(c.name);
        c.custom ? manager.ShowCustomBanner() : manager.ShowBanner();
        if (c.hiddenBeforeLoad) c.custom ? manager.HideCustomBanner() : manager.HideBanner();
        // Earlier rows' fakes stay in the list, so the last one is the banner this row has just
        // requested.
        FakeBanner& banner = *ads.primary.banners.back();

        banner.FinishLoad(LoadOutcome::Fill);
        EXPECT_EQ(banner.shown, !c.hiddenBeforeLoad) << c.name;
        // The flag follows the load and not the visibility: a medium rectangle hidden before it
        // loaded still sets it, and a standard banner leaves it false.
        EXPECT_EQ(manager.isCustomBannerLoaded, c.custom) << c.name;
        c.custom ? manager.ShowCustomBanner() : manager.ShowBanner();
        EXPECT_TRUE(banner.shown) << c.name << ": a held banner is shown again";
        runtime.Destroy(manager.object());
    }
    EXPECT_EQ(ads.primary.banners.size(), 4u) << "one request each: a held banner is not requested again";
}

TEST_F(AdManagerTest, ABannerThatDoesNotFillStaysOffWithoutARetry) {
    StartedManager();
    for (const LoadOutcome outcome : {LoadOutcome::NoFill, LoadOutcome::LoadError}) {
        Standard().FinishLoad(outcome);
        EXPECT_FALSE(Standard().shown);
    }
    // Two is the start-up pair, so a retry after either failure would raise the count.
    EXPECT_EQ(ads.primary.banners.size(), 2u);
}

TEST_F(AdManagerTest, ARemovedBannerIsLetGoSoTheNextShowRequestsANewOne) {
    MobAdsNetwork& manager = StartedManager();
    Standard().FinishLoad(LoadOutcome::Fill);
    manager.RemoveBanner();
    EXPECT_TRUE(Standard().destroyed);
    EXPECT_FALSE(manager.bannerView);

    // A banner still held would simply be shown again. With the old one let go, this has to create
    // a third after the start-up pair.
    manager.ShowBanner();
    ASSERT_EQ(ads.primary.banners.size(), 3u);
    ads.primary.banners.back()->FinishLoad(LoadOutcome::Fill);
    EXPECT_TRUE(ads.primary.banners.back()->shown);
}

TEST_F(AdManagerTest, ABannerThatFailsToGoIsLoggedAndLetGo) {
    MobAdsNetwork& manager = StartedManager();
    // Marks the fake as destroyed beforehand, so removing it fails with the message looked for
    // below. The manager must drop its reference all the same.
    Standard().destroyed = true;
    manager.RemoveBanner();
    EXPECT_TRUE(Logged("the banner was destroyed", LogLevel::Info));
    EXPECT_FALSE(manager.bannerView);
}

// Each row answers the preloaded request and then shows once. When nothing was loaded, the show
// asks both networks for an ad, taking the primary count from 1 to 2 and the secondary from 0 to
// 1. An ad that fails to open is kept, so that row requests nothing new.
TEST_F(AdManagerTest, InterstitialUnderEveryLoadAndShowOutcome) {
    const struct {
        const char* name;
        LoadOutcome outcome;
        bool failToOpen;
        bool opens;
        const char* line;
        LogLevel level;
        std::size_t primaryLoads;
        std::size_t secondaryLoads;
    } cases[] = {
        {"fill", LoadOutcome::Fill, false, true, "Interstitial opened.", LogLevel::Info, 1, 0},
        {"no fill", LoadOutcome::NoFill, false, false,
         "interstitial ad1 failed to load an ad with error : code 3: no fill", LogLevel::Error, 2, 1},
        {"load failure", LoadOutcome::LoadError, false, false,
         "interstitial ad1 failed to load an ad with error : code 0: internal error", LogLevel::Error, 2, 1},
        {"show failure", LoadOutcome::Fill, true, false,
         "Interstitial failed with error : code 5: ad is not ready", LogLevel::Error, 1, 0},
    };
    for (const auto& c : cases) {
        Log::Clear();
        // Emptied per row, since the counts below cover only this row's manager.
        ads.primary.interstitials.units.clear();
        ads.secondary.loads.clear();
        MobAdsNetwork& manager = BareManager(c.name);
        // Completes initialisation directly; the frame after it runs the preloads, without which
        // there would be no request to answer.
        manager.InitComplete({});
        Frames(1);
        FakeInterstitial* ad = ads.primary.interstitials.Answer(c.outcome);
        if (ad) ad->failToOpen = c.failToOpen;
        EXPECT_EQ(Logged("Interstitial ad1 loaded with response : ", LogLevel::Info), ad != nullptr)
            << c.name;

        manager.ShowInterstitial();
        EXPECT_EQ(manager.isAdRunning, c.opens) << c.name;
        EXPECT_TRUE(Logged(c.line, c.level)) << c.name;
        EXPECT_EQ(ads.primary.interstitials.units.size(), c.primaryLoads) << c.name;
        EXPECT_EQ(ads.secondary.loads.size(), c.secondaryLoads)
            << c.name << ": the secondary placement is loaded";
        EXPECT_TRUE(ads.secondary.shows.empty()) << c.name << ": the secondary network is not initialised";
        while (ads.primary.interstitials.Waiting() > 0) ads.primary.interstitials.Answer(LoadOutcome::NoFill);
        // With the waiting loads answered first, the next row's answer can only reach its own
        // request.
        runtime.Destroy(manager.object());
    }
}

// Closing does all the work here: the old ad is destroyed, the manager's reference to it is
// emptied, and one new request is left waiting.
TEST_F(AdManagerTest, AClosedInterstitialIsReplacedAndEndsTheFullScreenState) {
    MobAdsNetwork& manager = StartedManager();
    FakeInterstitial* ad = ads.primary.interstitials.Answer(LoadOutcome::Fill);
    manager.ShowInterstitial();
    ad->Close();
    EXPECT_TRUE(ad->destroyed);
    EXPECT_TRUE(Logged("Interstitial ad1 full screen content closed.", LogLevel::Info));
    EXPECT_FALSE(manager.isAdRunning);
    // Stays set after the close until the next resume uses it up, so coming back from the ad does
    // not bring up an app-open ad.
    EXPECT_TRUE(manager.isAdClosed);
    EXPECT_FALSE(manager.interstitial1);
    EXPECT_EQ(ads.primary.interstitials.Waiting(), 1u);
}

// The ad that failed is kept and tried again. If every show attached its handler once more, the
// second would write two lines and the count would be 3.
TEST_F(AdManagerTest, EachShowOfAnInterstitialThatFailsToOpenIsLoggedOnce) {
    MobAdsNetwork& manager = StartedManager();
    FakeInterstitial* ad = ads.primary.interstitials.Answer(LoadOutcome::Fill);
    ad->failToOpen = true;
    manager.ShowInterstitial();
    manager.ShowInterstitial();
    EXPECT_EQ(FailureLines("Interstitial failed with error"), 2) << "one line per failed show";
}

TEST_F(AdManagerTest, WithNothingReadyAnInterstitialComesFromTheSecondaryNetwork) {
    MobAdsNetwork& manager = StartedManager();
    // Until the secondary network is initialised the manager only loads its placement, as the
    // table of outcomes shows; after this it can show one.
    ads.secondary.FinishInitialization();
    ads.primary.interstitials.Answer(LoadOutcome::NoFill);

    manager.ShowInterstitial();
    EXPECT_EQ(ads.secondary.shows, std::vector<std::string>{"Interstitial_Android"});
    EXPECT_EQ(ads.secondary.showListener, &manager);
    // Already set by the request itself, before the test sends any callback from the secondary
    // network.
    EXPECT_TRUE(manager.isAdClosed);
    EXPECT_EQ(ads.primary.interstitials.Waiting(), 1u) << "the primary interstitial is requested again";

    // Emptied so that the list holds only the load that follows the end of the show.
    ads.secondary.loads.clear();
    manager.OnShowComplete("Interstitial_Android", ShowCompletionState::Completed);
    EXPECT_EQ(ads.secondary.loads, std::vector<std::string>{"Interstitial_Android"});
}

// The answers are those given right after the request. An ad that opens has given none yet, since
// the reward depends on watching it; every other row fails at once. The count of loads is 1 from
// start-up, and 2 where the request found no ad and asked for another.
TEST_F(AdManagerTest, RewardedUnderEveryLoadAndShowOutcome) {
    const struct {
        const char* name;
        std::optional<LoadOutcome> outcome;
        bool failToOpen;
        bool canShow;
        const char* line;
        LogLevel level;
        Answers answers;
        std::size_t loads;
    } cases[] = {
        {"fill", LoadOutcome::Fill, false, true, "Rewarded opened.", LogLevel::Info, {}, 1},
        {"nothing loaded yet", std::nullopt, false, true, nullptr, LogLevel::Info, {"fail"}, 2},
        {"no fill",
         LoadOutcome::NoFill,
         false,
         true,
         "Rewarded ad failed to load an ad with error : code 3: no fill",
         LogLevel::Error,
         {"fail"},
         2},
        {"load failure",
         LoadOutcome::LoadError,
         false,
         true,
         "Rewarded ad failed to load an ad with error : code 0: internal error",
         LogLevel::Error,
         {"fail"},
         2},
        {"show failure",
         LoadOutcome::Fill,
         true,
         true,
         "Rewarded failed  with error : code 5: ad is not ready",
         LogLevel::Error,
         {"fail"},
         1},
        {"loaded but cannot show",
         LoadOutcome::Fill,
         false,
         false,
         "Rewarded ad loaded with response : ",
         LogLevel::Info,
         {"fail"},
         1},
    };
    for (const auto& c : cases) {
        Log::Clear();
        answers.clear();
        ads.primary.rewardeds.units.clear();
        MobAdsNetwork& manager = BareManager(c.name);
        manager.InitComplete({});
        Frames(1);
        // A row without an outcome leaves the load unanswered, so the request arrives while it is
        // still pending.
        FakeRewarded* ad = c.outcome ? ads.primary.rewardeds.Answer(*c.outcome) : nullptr;
        if (ad) ad->failToOpen = c.failToOpen;
        // The two switches fail at different points: with canShow off the loaded ad reports
        // beforehand that it cannot be shown, while failToOpen breaks the show itself and leaves
        // an error line.
        if (ad) ad->canShow = c.canShow;
        EXPECT_EQ(manager.isRewardedAdLoaded, ad != nullptr) << c.name;

        RequestReward(manager);
        EXPECT_EQ(answers, c.answers) << c.name;
        // The row with a pending load has no line to look for.
        if (c.line) {
            EXPECT_TRUE(Logged(c.line, c.level)) << c.name;
        }
        EXPECT_EQ(ads.primary.rewardeds.units.size(), c.loads) << c.name;
        while (ads.primary.rewardeds.Waiting() > 0) ads.primary.rewardeds.Answer(LoadOutcome::NoFill);
        runtime.Destroy(manager.object());
    }
}

TEST_F(AdManagerTest, OnlyARewardedAdWatchedToItsEndPays) {
    for (const bool watched : {true, false}) {
        answers.clear();
        MobAdsNetwork& manager = BareManager("Ads");
        manager.InitComplete({});
        Frames(1);
        FakeRewarded* ad = ads.primary.rewardeds.Answer(LoadOutcome::Fill);
        RequestReward(manager);
        EXPECT_TRUE(manager.isAdRunning);

        ad->Finish(watched);
        // An ad closed early leaves the list empty: the caller hears neither success nor fail.
        EXPECT_EQ(answers, watched ? Answers{"success"} : Answers{}) << watched;
        EXPECT_TRUE(Logged("Rewarded ad full screen content closed.", LogLevel::Info));
        EXPECT_FALSE(manager.isAdRunning);
        EXPECT_TRUE(manager.isAdClosed);
        EXPECT_EQ(ads.primary.rewardeds.Waiting(), 1u) << "the closed ad is replaced";
        // Answers the replacement's request, so the second pass does not find it still waiting.
        ads.primary.rewardeds.Answer(LoadOutcome::NoFill);
        runtime.Destroy(manager.object());
    }
}

// Both requests meet the same loaded ad. A callback left attached from the first would show up as
// a third answer or a third line.
TEST_F(AdManagerTest, EachRequestOnARewardedAdThatFailsToOpenFailsOnce) {
    MobAdsNetwork& manager = StartedManager();
    ads.primary.rewardeds.Answer(LoadOutcome::Fill)->failToOpen = true;
    RequestReward(manager);
    RequestReward(manager);
    EXPECT_EQ(answers, (Answers{"fail", "fail"}));
    EXPECT_EQ(FailureLines("Rewarded failed  with error"), 2) << "one line per failed show";
}

TEST_F(AdManagerTest, ARewardedRequestWhileTheClosedAdIsReplacedFails) {
    MobAdsNetwork& manager = StartedManager();
    FakeRewarded* ad = ads.primary.rewardeds.Answer(LoadOutcome::Fill);
    RequestReward(manager);
    ad->Finish(true);
    // Drops the success of the watched ad, so only the answers of the next request are compared.
    answers.clear();
    ASSERT_TRUE(manager.isRewardedAdLoaded) << "the flag outlives the closed ad";

    // The flag still reports a loaded ad, so the manager has to notice that the ad itself is gone
    // and fail the request instead of showing nothing in silence.
    RequestReward(manager);
    EXPECT_EQ(answers, Answers{"fail"});
    EXPECT_TRUE(Logged("Rewarded ad is being replaced: no rewarded ad to show yet.", LogLevel::Info));
    // Takes no callbacks, so it answers through those of the last request, which the manager still
    // holds after they have been told once. The secondary network is not initialised here, hence
    // the second fail.
    manager.ShowSecondaryRewarded();
    EXPECT_EQ(answers, (Answers{"fail", "fail"})) << "asked again for the same caller";
}

// A show without callbacks must also clear those of the request before it; otherwise a caller
// served long ago would be told about an ad it never asked for.
TEST_F(AdManagerTest, ARewardedAdShownForNobodyAnswersNoEarlierRequest) {
    MobAdsNetwork& manager = StartedManager();
    manager.ShowRewardedAd();
    // One load is from start-up and the other was started by the show just made.
    EXPECT_EQ(ads.primary.rewardeds.Waiting(), 2u) << "nothing to show: a load starts";

    FakeRewarded* ad = ads.primary.rewardeds.Answer(LoadOutcome::Fill);
    RequestReward(manager);
    ad->Finish(true);
    answers.clear();
    FakeRewarded* next = ads.primary.rewardeds.Answer(LoadOutcome::Fill);
    // A failed show is an outcome that a caller would be told about, so an earlier request's
    // callbacks would give themselves away here.
    next->failToOpen = true;
    manager.ShowRewardedAd();
    EXPECT_EQ(next->shows, 1);
    EXPECT_TRUE(answers.empty());
}

// The test plays the part of the secondary network, sending the start and the end of each show
// itself. Only a completed show pays and only a failure is reported as fail; skipped and unknown
// endings give no answer.
TEST_F(AdManagerTest, WithNoPrimaryRewardedAdTheSecondaryPlacementServesTheRequest) {
    const struct {
        const char* name;
        std::function<void(MobAdsNetwork&)> end;
        Answers answers;
    } cases[] = {
        {"completed",
         [](MobAdsNetwork& m) { m.OnShowComplete("Rewarded_Android", ShowCompletionState::Completed); },
         {"success"}},
        {"skipped",
         [](MobAdsNetwork& m) { m.OnShowComplete("Rewarded_Android", ShowCompletionState::Skipped); },
         {}},
        {"ended unknown",
         [](MobAdsNetwork& m) { m.OnShowComplete("Rewarded_Android", ShowCompletionState::Unknown); },
         {}},
        {"failed", [](MobAdsNetwork& m) { m.OnShowFailure("Rewarded_Android", 2, "not loaded"); }, {"fail"}},
    };
    // One manager serves all rows, so its flag and the recorded lists are reset at the top of
    // each. Its primary rewarded load is left unanswered, which is what sends the requests to the
    // secondary network.
    MobAdsNetwork& manager = StartedManager();
    ads.secondary.FinishInitialization();
    for (const auto& c : cases) {
        answers.clear();
        ads.secondary.shows.clear();
        ads.secondary.loads.clear();
        // Reset so that the check after the request proves that the request set it.
        manager.isAdClosed = false;
        RequestReward(manager);
        EXPECT_EQ(ads.secondary.shows, std::vector<std::string>{"Rewarded_Android"}) << c.name;
        EXPECT_TRUE(manager.isAdClosed) << c.name;
        manager.OnShowStart("Rewarded_Android");
        EXPECT_TRUE(manager.isAdRunning) << c.name;

        c.end(manager);
        EXPECT_EQ(answers, c.answers) << c.name;
        EXPECT_FALSE(manager.isAdRunning) << c.name;
        // Skipped and unknown endings count as completed too, because they arrive through
        // OnShowComplete, which loads the placement again. Only OnShowFailure leaves the list of
        // loads empty.
        const bool completed = c.answers != Answers{"fail"};
        EXPECT_EQ(ads.secondary.loads,
                  completed ? std::vector<std::string>{"Rewarded_Android"} : std::vector<std::string>{})
            << c.name;
    }
}

TEST_F(AdManagerTest, ANetworkFailureDuringARequestIsLoggedAndAnswersTheRewardedCaller) {
    const struct {
        const char* name;
        std::function<void(MobAdsNetwork&)> request;
        Answers answers;
    } cases[] = {
        {"interstitial", [](MobAdsNetwork& m) { m.ShowInterstitial(); }, {}},
        {"secondary interstitial", [](MobAdsNetwork& m) { m.ShowSecondaryInterstitial(); }, {}},
        {"rewarded", [this](MobAdsNetwork& m) { RequestReward(m); }, {"fail"}},
    };
    MobAdsNetwork& manager = StartedManager();
    ads.secondary.FinishInitialization();
    // The primary loads are never answered, so every request falls through to the secondary
    // network, whose calls now fail. The failure must end as a log line, and only the rewarded
    // request has a caller to answer.
    ads.secondary.failCalls = true;
    for (const auto& c : cases) {
        Log::Clear();
        answers.clear();
        c.request(manager);
        EXPECT_TRUE(Logged("the secondary network is not ready", LogLevel::Info)) << c.name;
        EXPECT_EQ(answers, c.answers) << c.name;
    }
}

TEST_F(AdManagerTest, TheSecondaryNetworkIsAnsweredWithALineNamingItAndTheCallback) {
    const struct {
        const char* callback;
        std::function<void(MobAdsNetwork&)> call;
    } cases[] = {
        {"OnInitializationComplete", [](MobAdsNetwork& m) { m.OnInitializationComplete(); }},
        {"OnInitializationFailed", [](MobAdsNetwork& m) { m.OnInitializationFailed(1, "down"); }},
        {"OnPlacementLoaded", [](MobAdsNetwork& m) { m.OnPlacementLoaded("Rewarded_Android"); }},
        {"OnPlacementFailedToLoad",
         [](MobAdsNetwork& m) { m.OnPlacementFailedToLoad("Rewarded_Android", 1, "x"); }},
        {"OnShowStart", [](MobAdsNetwork& m) { m.OnShowStart("Rewarded_Android"); }},
        {"OnShowClick", [](MobAdsNetwork& m) { m.OnShowClick("Rewarded_Android"); }},
        {"OnShowFailure", [](MobAdsNetwork& m) { m.OnShowFailure("Rewarded_Android", 1, "x"); }},
        {"OnShowComplete",
         [](MobAdsNetwork& m) { m.OnShowComplete("Rewarded_Android", ShowCompletionState::Completed); }},
    };
    MobAdsNetwork& manager = PlaceManager();
    // The log is not cleared between rows; each one looks for a different callback name.
    for (const auto& c : cases) {
        c.call(manager);
        EXPECT_TRUE(Logged(std::string(FakeSecondaryNetwork::kName) + " " + c.callback, LogLevel::Info))
            << c.callback;
    }
}

TEST_F(AdManagerTest, TheSecondaryNetworkReadyLoadsBothPlacementsAndAGoneManagerIsForgotten) {
    MobAdsNetwork& manager = StartedManager();
    ads.secondary.FinishInitialization();
    // The comparison includes the order: the interstitial placement first, then the rewarded one.
    EXPECT_EQ(ads.secondary.loads, (std::vector<std::string>{"Interstitial_Android", "Rewarded_Android"}));
    EXPECT_EQ(ads.secondary.loadListener, &manager);

    // The manager has three listener bases, which can lie at different addresses within it. Each
    // pointer is therefore cast to its interface before it becomes a plain address, and all are
    // taken while the manager still exists.
    const std::vector<const void*> listeners{static_cast<SecondaryInitializationListener*>(&manager),
                                             static_cast<SecondaryLoadListener*>(&manager),
                                             static_cast<SecondaryShowListener*>(&manager)};
    runtime.Destroy(manager.object());
    Frames(1);
    EXPECT_EQ(ads.secondary.forgotten, listeners) << "no call reaches a gone manager";
}

// Each row goes through one load and one show, and the row that opens goes on to the close. A
// failed load or show must leave no request waiting; a closed ad must leave exactly one.
TEST_F(AdManagerTest, AppOpenAdUnderEveryLoadAndShowOutcome) {
    const struct {
        const char* name;
        LoadOutcome outcome;
        bool failToOpen;
        bool opens;
        const char* line;
        LogLevel level;
    } cases[] = {
        {"fill", LoadOutcome::Fill, false, true, "App open ad full screen content opened.", LogLevel::Info},
        {"no fill", LoadOutcome::NoFill, false, false,
         "app open ad failed to load an ad with error : code 3: no fill", LogLevel::Error},
        {"load failure", LoadOutcome::LoadError, false, false,
         "app open ad failed to load an ad with error : code 0: internal error", LogLevel::Error},
        {"show failure", LoadOutcome::Fill, true, false,
         "App open ad failed to open full screen content with error : code 5: ad is not ready",
         LogLevel::Error},
    };
    for (const auto& c : cases) {
        Log::Clear();
        ads.primary.appOpens.units.clear();
        MobAdsNetwork& manager = BareManager(c.name);
        // Called directly, without initialisation or a frame, so this is the only request waiting
        // for an answer.
        manager.LoadAppOpenAd();
        EXPECT_TRUE(Logged("Loading the app open ad.", LogLevel::Info)) << c.name;
        FakeAppOpen* ad = ads.primary.appOpens.Answer(c.outcome);
        if (ad) ad->failToOpen = c.failToOpen;
        EXPECT_EQ(Logged("App open ad loaded with response : fake response", LogLevel::Info), ad != nullptr)
            << c.name;

        manager.ShowAppOpenAd();
        // Written whenever an ad is held, so the row that fails to open logs this line as well as
        // its error.
        EXPECT_EQ(Logged("Showing app open ad.", LogLevel::Info), ad != nullptr) << c.name;
        EXPECT_EQ(Logged("App open ad is not ready yet.", LogLevel::Info), ad == nullptr) << c.name;
        EXPECT_TRUE(Logged(c.line, c.level)) << c.name;
        EXPECT_EQ(manager.isAppOpenRunning, c.opens) << c.name;
        EXPECT_EQ(ads.primary.appOpens.Waiting(), 0u) << c.name << ": no retry";
        if (c.opens) {
            ad->Close();
            EXPECT_FALSE(manager.isAppOpenRunning) << c.name;
            EXPECT_EQ(ads.primary.appOpens.Waiting(), 1u) << c.name << ": a closed ad is replaced";
            ads.primary.appOpens.Answer(LoadOutcome::NoFill);
        }
        runtime.Destroy(manager.object());
    }
}

// The first row is the only one that shows an ad, and every other row differs from it in one
// condition, so each condition is proved to be enough to hold the ad back.
TEST_F(AdManagerTest, ReturningToTheForegroundOffersAnAppOpenAdOnlyAfterAStayOutside) {
    const struct {
        const char* name;
        bool required;
        bool paused;
        bool adRunning;
        bool adClosed;
        bool appOpenRunning;
        bool shows;
    } cases[] = {
        {"back from outside", true, false, false, false, false, true},
        {"not required", false, false, false, false, false, false},
        {"going to the background", true, true, false, false, false, false},
        {"a full-screen ad on screen", true, false, true, false, false, false},
        {"the end of a full-screen ad", true, false, false, true, false, false},
        {"an app-open ad already up", true, false, false, false, true, false},
    };
    for (const auto& c : cases) {
        MobAdsNetwork& manager = BareManager(c.name);
        // An ad is ready in every row, so only the flags set below can keep it off the screen.
        manager.LoadAppOpenAd();
        FakeAppOpen* ad = ads.primary.appOpens.Answer(LoadOutcome::Fill);
        manager.AppOpenRequired = c.required;
        manager.isAdRunning = c.adRunning;
        manager.isAdClosed = c.adClosed;
        manager.isAppOpenRunning = c.appOpenRunning;

        manager.OnAppPaused(c.paused);
        EXPECT_EQ(ad->shows, c.shows ? 1 : 0) << c.name;
        // Matters only for the row that starts with the flag set, where the resume must have
        // cleared it; the other rows pass whatever its value.
        EXPECT_FALSE(manager.isAdClosed && c.adClosed)
            << c.name << ": the resume that ends an ad is swallowed";
        runtime.Destroy(manager.object());
    }
}

TEST_F(AdManagerTest, TheResumeAfterAClosedAdShowsNothingAndTheNextOneShowsTheAppOpenAd) {
    MobAdsNetwork& manager = StartedManager();
    manager.AppOpenRequired = true;
    // Ready before the first resume, so its silence there comes from the closed interstitial and
    // not from a missing ad.
    FakeAppOpen* appOpen = ads.primary.appOpens.Answer(LoadOutcome::Fill);
    FakeInterstitial* interstitial = ads.primary.interstitials.Answer(LoadOutcome::Fill);
    manager.ShowInterstitial();
    interstitial->Close();

    // This first return uses up the mark left by the close. The second finds none and shows the
    // ad, so a single closed ad holds back a single resume.
    runtime.NotifyAppPaused(true);
    runtime.NotifyAppPaused(false);
    EXPECT_EQ(appOpen->shows, 0);
    runtime.NotifyAppPaused(true);
    runtime.NotifyAppPaused(false);
    EXPECT_EQ(appOpen->shows, 1);
}

TEST_F(AdManagerTest, AppOpenAdEventsAreLogged) {
    MobAdsNetwork& manager = PlaceManager();
    manager.LoadAppOpenAd();
    FakeAppOpen* ad = ads.primary.appOpens.Answer(LoadOutcome::Fill);
    // Raised on an ad that was never shown, so the handlers have to be attached when it loads. The
    // amount is logged as the number passed in, without conversion.
    ad->paid.Raise(AdValue{1250000, "EUR"});
    ad->impressionRecorded.Raise();
    ad->clicked.Raise();
    EXPECT_TRUE(Logged("App open ad paid 1250000 EUR.", LogLevel::Info));
    EXPECT_TRUE(Logged("App open ad recorded an impression.", LogLevel::Info));
    EXPECT_TRUE(Logged("App open ad was clicked.", LogLevel::Info));
}

// An empty package name falls back to the identifier of the running application.
TEST_F(AdManagerTest, RateUsOpensTheStorePageOfThePackage) {
    const struct {
        const char* packageName;
        std::string url;
    } cases[] = {
        {"com.maker.store", "market://details?id=com.maker.store"},
        {"", "market://details?id=" + Device::ApplicationIdentifier()},
    };
    MobAdsNetwork& manager = PlaceManager();
    for (const auto& c : cases) {
        manager.PackageName = c.packageName;
        manager.RateUs();
        // The list grows with each call, so its last entry belongs to this row.
        EXPECT_EQ(Device::OpenedUrls().back(), c.url);
    }
}

}  // namespace
}  // namespace rt::testing
