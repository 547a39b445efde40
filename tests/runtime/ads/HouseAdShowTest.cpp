/*
 * Checks how a shown ad behaves on the screen and towards its caller: when it can be closed, what
 * it covers, when a reward is earned, and what a repeated, unloaded or destroyed ad answers. The
 * fixture loads an ad by asking the network and stepping time until the callback has stored it,
 * then subscribes to its events. The tests act through clicks and simulated time, and read back
 * widgets and the shared journal. The last test runs the flaky mode in separate runtimes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/Random.h"
#include "runtime/ui/Text.h"
#include "tests/runtime/ads/AdsFixture.h"
#include "tests/runtime/ads/JournalListener.h"

namespace rt::testing {
namespace {

class HouseAdShowTest : public AdsFixture {
protected:
    // The error is dropped, so Loaded tells a failure only by the pointer being null.
    template <class Ad>
    AdLoaded<Ad> Into(std::unique_ptr<Ad>& kept) {
        return [&kept](std::unique_ptr<Ad> ad, std::optional<AdError>) { kept = std::move(ad); };
    }

    // A loaded interstitial, rewarded or app-open ad that notes its clicks and closes.
    template <class Ad>
    std::unique_ptr<Ad> Loaded(const std::function<void(AdLoaded<Ad>)>& load) {
        std::unique_ptr<Ad> ad;
        load(Into(ad));
        RunFor(QuickAds().loadSeconds + kFrame);
        if (!ad) {
            ADD_FAILURE() << "no ad loaded";
            return nullptr;
        }
        ad->clicked.Subscribe([this] { Note("clicked"); });
        ad->closed.Subscribe([this] { Note("closed"); });
        ad->failedToOpen.Subscribe([this](const AdError& error) { Note("failed to open " + error.Text()); });
        return ad;
    }
    std::unique_ptr<InterstitialAd> Interstitial() {
        return Loaded<InterstitialAd>(
            [this](auto done) { Ads().primary().LoadInterstitial("unit", {}, done); });
    }
    std::unique_ptr<RewardedAd> Rewarded() {
        return Loaded<RewardedAd>([this](auto done) { Ads().primary().LoadRewarded("unit", {}, done); });
    }
    std::unique_ptr<AppOpenAd> AppOpen() {
        return Loaded<AppOpenAd>([this](auto done) {
            Ads().primary().LoadAppOpen("unit", ScreenOrientation::LandscapeLeft, {}, done);
        });
    }

    std::string TextOf(std::string_view path) const {
        const SceneObject* widget = Widget(path);
        const Text* text = widget ? widget->Get<Text>() : nullptr;
        return text ? text->text : "<none>";
    }
};

TEST_F(HouseAdShowTest, AnInterstitialIsAMarkedAdAboveTheGameThatClosesOnlyAfterItsWait) {
    Ads().SetHouseAds({{"Desk lamp", "Bright light for late shifts"}});
    int gameClicks = 0;
    MakeButton("GameButton", MakeCanvas("Game", 100), {860, 440}, {200, 200}, &gameClicks);
    auto ad = Interstitial();
    ad->Show();
    Frames(1);

    EXPECT_EQ(TextOf("HouseAd/Backdrop/Body/AdBadge/Text"), "Ad");
    EXPECT_EQ(TextOf("HouseAd/Backdrop/Body/Title/Text"), "Desk lamp");
    EXPECT_EQ(TextOf("HouseAd/Backdrop/Body/Line/Text"), "Bright light for late shifts");
    EXPECT_FALSE(ui.Click(*Widget("Game/GameButton"))) << "the ad covers the game's widgets";
    EXPECT_EQ(TextOf("HouseAd/Backdrop/Status/Text"), "You can close this ad in 3 s");

    // With the frame already run, 2.9 s stays just short of the 3 s wait, and a further 0.2 s
    // passes it.
    RunFor(2.9f);
    EXPECT_FALSE(Shown(kAdClose));
    RunFor(0.2f);
    ASSERT_TRUE(Shown(kAdClose));
    ClickOn(kAdBody);
    EXPECT_EQ(Journal(), "clicked");
    ClickOn(kAdClose);
    EXPECT_EQ(Journal(), "clicked closed");
    EXPECT_EQ(Widget("HouseAd"), nullptr);
    EXPECT_EQ(gameClicks, 0);
}

TEST_F(HouseAdShowTest, AnAppOpenAdClosesAtOnceToTheApp) {
    auto ad = AppOpen();
    ad->Show();
    Frames(1);
    EXPECT_EQ(TextOf("HouseAd/Backdrop/Close/Label"), "Continue to app");
    // Pressed after a single frame: unlike the interstitial, this ad has no wait before its close
    // button.
    ClickOn(kAdClose);
    EXPECT_EQ(Journal(), "closed");
}

// A rewarded ad of either network, skipped after some seconds or left to run to its end.
struct RewardedCase {
    const char* name;
    bool secondary;
    float skipAfter;  // 0: not skipped
    std::string journal;
};

class RewardedRuns : public HouseAdShowTest, public ::testing::WithParamInterface<RewardedCase> {
protected:
    JournalListener listener{journal};
};

TEST_P(RewardedRuns, EarnOnlyWhenRunToTheEnd) {
    const RewardedCase& run = GetParam();
    // Stays null for the secondary network; for the primary one it keeps the ad alive until the
    // checks at the end.
    std::unique_ptr<RewardedAd> ad;
    if (run.secondary) {
        Ads().secondary().Initialize("game", true, &listener);
        RunFor(0.5f + kFrame);
        Ads().secondary().Load("rewardedVideo", &listener);
        RunFor(QuickAds().loadSeconds + kFrame);
        Ads().secondary().Show("rewardedVideo", &listener);
    } else {
        ad = Rewarded();
        ad->Show([this](const AdReward& reward) { Note("earned " + reward.type); });
    }
    // Drops "initialized loaded rewardedVideo" of the secondary run. The expected "start" still
    // appears afterwards, so it is raised in a later frame and not inside Show.
    journal.clear();
    Frames(1);
    EXPECT_EQ(TextOf("HouseAd/Backdrop/Close/Label"), "Skip");
    if (run.skipAfter > 0.0f) {
        RunFor(run.skipAfter);
        ClickOn(kAdClose);
    } else {
        // Stops 0.1 s short of the full length, then goes 0.2 s on to pass the end, where the ad
        // must leave without a click.
        RunFor(QuickAds().rewardedLength - 0.1f);
        EXPECT_TRUE(Shown("HouseAd")) << "still running";
        RunFor(0.2f);
    }
    EXPECT_EQ(Journal(), run.journal);
    EXPECT_EQ(Widget("HouseAd"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothNetworks, RewardedRuns,
                         ::testing::Values(RewardedCase{"PrimarySkipped", false, 2.0f, "closed"},
                                           RewardedCase{"PrimaryRunToTheEnd", false, 0.0f,
                                                        "earned reward closed"},
                                           RewardedCase{"SecondarySkipped", true, 4.5f,
                                                        "start rewardedVideo skipped rewardedVideo"},
                                           RewardedCase{"SecondaryRunToTheEnd", true, 0.0f,
                                                        "start rewardedVideo completed rewardedVideo"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only clicks, closes and failures are subscribed to, so the first Show leaves no entry. The
// second one is answered through failedToOpen and does not throw.
TEST_F(HouseAdShowTest, AFullScreenAdShowsOnce) {
    auto ad = Interstitial();
    EXPECT_TRUE(ad->CanShowAd());
    ad->Show();
    EXPECT_FALSE(ad->CanShowAd());
    ad->Show();
    Frames(1);
    EXPECT_EQ(Journal(), "failed to open code 1: the interstitial was shown already");
}

TEST_F(HouseAdShowTest, AnUnloadedPlacementFailsToShow) {
    JournalListener listener{journal};
    Ads().secondary().Initialize("game", true, &listener);
    RunFor(0.5f + kFrame);
    // Never loaded, so the answer is code 1, unlike the code 0 that the format tests expect of a
    // simulated show failure.
    Ads().secondary().Show("video", &listener);
    Frames(1);
    EXPECT_EQ(Journal(), "initialized show failed video 1");
    EXPECT_EQ(Widget("HouseAd"), nullptr);
}

TEST_F(HouseAdShowTest, AForgottenListenerHearsNoMore) {
    JournalListener listener{journal};
    SecondaryAdNetwork& network = Ads().secondary();
    network.Initialize("game", true, &listener);
    RunFor(0.5f + kFrame);
    network.Load("video", &listener);
    RunFor(QuickAds().loadSeconds + kFrame);
    network.Show("video", &listener);
    // Forgotten after Show but before the next frame, so not even "start" is noted. The ad itself
    // runs on and is closed by hand below.
    network.Forget(&listener);
    Frames(1);
    RunFor(QuickAds().interstitialCloseAfter);
    ClickOn(kAdClose);
    EXPECT_EQ(Journal(), "initialized loaded video");
    EXPECT_EQ(Widget("HouseAd"), nullptr);
}

TEST_F(HouseAdShowTest, CallsOnDestroyedAdsRaise) {
    auto interstitial = Interstitial();
    auto rewarded = Rewarded();
    auto appOpen = AppOpen();
    auto banner = Ads().primary().CreateBanner("unit", BannerSize::Banner, AdPosition::Top);
    interstitial->Destroy();
    rewarded->Destroy();
    appOpen->Destroy();
    banner->Destroy();
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"interstitial Show", [&] { interstitial->Show(); }},
        {"interstitial ResponseInfo", [&] { (void)interstitial->ResponseInfo(); }},
        {"interstitial Destroy", [&] { interstitial->Destroy(); }},
        {"rewarded Show", [&] { rewarded->Show(nullptr); }},
        {"app-open Show", [&] { appOpen->Show(); }},
        {"banner Load", [&] { banner->Load({}); }},
        {"banner Show", [&] { banner->Show(); }},
        {"banner Hide", [&] { banner->Hide(); }},
        {"banner IsShown", [&] { (void)banner->IsShown(); }},
        {"banner Destroy", [&] { banner->Destroy(); }},
    };
    for (const auto& [name, call] : calls) EXPECT_THROW(call(), AdNetworkFailure) << name;
    // CanShowAd is the exception: on a destroyed ad it answers false and does not throw.
    EXPECT_FALSE(interstitial->CanShowAd());
}

TEST_F(HouseAdShowTest, ActionsForTheMainThreadRunAtTheNextFrame) {
    bool ran = false;
    Ads().primary().RunOnMainThread([&ran] { ran = true; });
    // Deferred even though the call comes from the thread that runs the frames.
    EXPECT_FALSE(ran);
    Frames(1);
    EXPECT_TRUE(ran);
}

// The outcomes of a row of flaky loads in a run of their own: "f" a fill, else the error code.
std::string FlakyLoads(std::uint64_t seed) {
    Runtime run;
    AdServices::SetBehaviour(AdBehaviour::For(AdBehaviour::Fill::flaky, seed));
    PrimaryAdNetwork& network = AdServices::Of(run).primary();
    network.Initialize([](const AdInitializationStatus&) {});
    std::string outcomes;
    for (int i = 0; i < 24; ++i) {
        network.LoadInterstitial("unit", {}, [&outcomes](auto, std::optional<AdError> error) {
            // One character per load, as long as the codes have one digit; the 24-character count
            // and the search for '3' and '0' rely on that.
            outcomes += error ? std::to_string(error->code) : "f";
        });
    }
    while (outcomes.size() < 24 && run.clock().realTime < 10.0) run.RunFrame(kFrame);
    // Shorter than 24 characters if the loads have not all answered within 10 s of run time, which
    // the caller's size check catches.
    return outcomes;
}

TEST_F(HouseAdShowTest, FlakyAdsFollowTheirSeedAndLeaveTheGamesRandomNumbersAlone) {
    Random::Seed(42);
    const float gameDraw = Random::Value01();
    // Seeding again puts the game's generator back to the state before gameDraw. If the flaky
    // loads drew from it, the next draw would no longer be the first of the sequence.
    Random::Seed(42);
    const std::string outcomes = FlakyLoads(7);
    EXPECT_EQ(Random::Value01(), gameDraw);

    EXPECT_EQ(outcomes.size(), 24u);
    EXPECT_EQ(FlakyLoads(7), outcomes);
    EXPECT_NE(FlakyLoads(8), outcomes);
    // A fill, no fill (3) and a load failure (0) must each occur, so the flaky mode is seen to mix
    // outcomes.
    for (const char outcome : {'f', '3', '0'}) {
        EXPECT_NE(outcomes.find(outcome), std::string::npos) << outcome << " in " << outcomes;
    }
}

}  // namespace
}  // namespace rt::testing
