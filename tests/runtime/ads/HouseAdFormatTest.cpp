/*
 * Runs each ad format through each outcome of loading and showing, and compares the events it
 * raised with one expected line of text. The parameterised test sets the ad behaviour and the
 * offline switch, then calls a driver through a member pointer. The driver loads the ad, steps
 * time past the load and the ad's waits, and closes it where it can. Event handlers and the
 * secondary network's listener write to the same journal, so the order of its words is the order
 * of the events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tests/runtime/ads/AdsFixture.h"
#include "tests/runtime/ads/JournalListener.h"

namespace rt::testing {
namespace {

class HouseAdFormatTest : public AdsFixture {
public:
    // Loads one ad of the format, shows it when it came, and lets it run: the close button (when one shows
    // once the ad's waits are over) is pressed. What the ad raised goes to the journal.
    using Driver = void (HouseAdFormatTest::*)();

    void Banner() { RunBanner(BannerSize::Banner, AdPosition::Bottom); }
    void CustomBanner() { RunBanner(BannerSize::MediumRectangle, AdPosition::TopRight); }

    // A banner has no show step of its own here: once loaded it is expected on the screen, which
    // is why a show failure leaves its journal the same as a fill.
    void RunBanner(BannerSize size, AdPosition position) {
        std::unique_ptr<BannerView> banner = Ads().primary().CreateBanner("banner-unit", size, position);
        banner->loaded.Subscribe([this] { Note("loaded"); });
        banner->failedToLoad.Subscribe(
            [this](const AdError& error) { Note("load failed " + std::to_string(error.code)); });
        banner->Load(AdRequest{});
        RunFor(QuickAds().loadSeconds + kFrame);
        // Asks both the banner and the widget tree, so a banner that reports itself shown without
        // its ad badge is not noted as shown.
        if (banner->IsShown() && Shown("HouseBanner/Banner/AdBadge")) Note("shown");
    }

    // Makes the load callback. It holds `kept` by reference, so the caller's pointer must live
    // until the load has answered; on an error `kept` stays null, which is how RunFullScreen knows
    // to stop.
    template <class Ad>
    AdLoaded<Ad> Keep(std::unique_ptr<Ad>& kept) {
        return [this, &kept](std::unique_ptr<Ad> ad, std::optional<AdError> error) {
            if (error) {
                Note("load failed " + std::to_string(error->code));
                return;
            }
            Note("loaded");
            kept = std::move(ad);
            kept->opened.Subscribe([this] { Note("opened"); });
            kept->failedToOpen.Subscribe([this](const AdError&) { Note("failed to open"); });
            kept->paid.Subscribe([this](const AdValue&) { Note("paid"); });
            kept->impressionRecorded.Subscribe([this] { Note("impression"); });
            kept->closed.Subscribe([this] { Note("closed"); });
        };
    }

    // Runs past every wait of a shown ad, then presses its close button when it is there.
    void LetRun() {
        Frames(1);
        RunFor(QuickAds().rewardedLength + kFrame);
        // A rewarded ad that has run to its end, or a show that failed, may leave no button to
        // press.
        if (Shown(kAdClose)) ClickOn(kAdClose);
        EXPECT_FALSE(Shown("HouseAd")) << "the ad left the screen";
    }

    // `Ad` appears in no parameter, so callers must name it, while `Load` and `Show` are deduced.
    // The local `ad` owns the ad until LetRun is done with it.
    template <class Ad, class Load, class Show>
    void RunFullScreen(Load load, Show show) {
        std::unique_ptr<Ad> ad;
        load(Keep(ad));
        RunFor(QuickAds().loadSeconds + kFrame);
        if (!ad) return;
        show(*ad);
        LetRun();
    }

    void Interstitial() {
        RunFullScreen<InterstitialAd>(
            [this](auto done) { Ads().primary().LoadInterstitial("unit", {}, done); },
            [](InterstitialAd& ad) { ad.Show(); });
    }
    // The reward comes through the callback given to Show, not through an event that Keep
    // subscribes to, so it is noted here.
    void Rewarded() {
        RunFullScreen<RewardedAd>(
            [this](auto done) { Ads().primary().LoadRewarded("unit", {}, done); },
            [this](RewardedAd& ad) { ad.Show([this](const AdReward&) { Note("earned"); }); });
    }
    void AppOpen() {
        RunFullScreen<AppOpenAd>(
            [this](auto done) {
                Ads().primary().LoadAppOpen("unit", ScreenOrientation::LandscapeLeft, {}, done);
            },
            [](AppOpenAd& ad) { ad.Show(); });
    }

    void SecondaryInterstitial() { RunPlacement("Interstitial_Android"); }
    void SecondaryRewarded() { RunPlacement("Rewarded_Android"); }

    void RunPlacement(const std::string& placement) {
        SecondaryAdNetwork& network = Ads().secondary();
        network.Initialize("game", true, &listener);
        RunFor(0.5f + kFrame);
        network.Load(placement, &listener);
        RunFor(QuickAds().loadSeconds + kFrame);
        // back() needs a journal with at least one entry, which the "initialized" call supplies.
        // After a failed load the last entry starts with "load failed" and the placement is not
        // shown.
        if (!journal.back().starts_with("loaded")) return;
        network.Show(placement, &listener);
        if (Shown("HouseAd")) LetRun();
        Frames(1);
    }

    JournalListener listener{journal};
};

struct FormatCase {
    const char* name;
    HouseAdFormatTest::Driver run;
    // The journal after a filled load and its show, after a show that fails, and (followed by the error
    // code) after a failed load.
    std::string filled;
    std::string showFailed;
    std::string loadFailed;
};

// The secondary rows begin with "initialized" because their driver starts that network itself, and
// their show failures already contain the code 0, since Expected adds a code to failed loads only.
const FormatCase kFormats[] = {
    {"banner", &HouseAdFormatTest::Banner, "loaded shown", "loaded shown", "load failed"},
    {"custom banner", &HouseAdFormatTest::CustomBanner, "loaded shown", "loaded shown", "load failed"},
    {"interstitial", &HouseAdFormatTest::Interstitial, "loaded opened paid impression closed",
     "loaded failed to open", "load failed"},
    {"rewarded", &HouseAdFormatTest::Rewarded, "loaded opened paid impression earned closed",
     "loaded failed to open", "load failed"},
    {"app-open", &HouseAdFormatTest::AppOpen, "loaded opened paid impression closed", "loaded failed to open",
     "load failed"},
    {"secondary interstitial", &HouseAdFormatTest::SecondaryInterstitial,
     "initialized loaded Interstitial_Android start Interstitial_Android completed Interstitial_Android",
     "initialized loaded Interstitial_Android show failed Interstitial_Android 0",
     "initialized load failed Interstitial_Android"},
    {"secondary rewarded", &HouseAdFormatTest::SecondaryRewarded,
     "initialized loaded Rewarded_Android start Rewarded_Android completed Rewarded_Android",
     "initialized loaded Rewarded_Android show failed Rewarded_Android 0",
     "initialized load failed Rewarded_Android"},
};

void PrintTo(const FormatCase& format, std::ostream* out) {
    *out << format.name;
}

enum class Outcome { fill, noFill, loadFailure, showFailure, offline };

struct OutcomeCase {
    const char* name;
    Outcome outcome;
    // Read for failed loads only; the 0 of fill and show failure is not used.
    int loadError;  // the code a failed load answers with
};

const OutcomeCase kOutcomes[] = {
    {"fill", Outcome::fill, 0},
    {"no fill", Outcome::noFill, 3},
    {"load failure", Outcome::loadFailure, 0},
    {"show failure", Outcome::showFailure, 0},
    {"offline", Outcome::offline, 2},
};

void PrintTo(const OutcomeCase& outcome, std::ostream* out) {
    *out << outcome.name;
}

// A rate of 0 or 1 makes the outcome certain. Offline changes nothing here, as it is a state of
// the device.
AdBehaviour BehaviourFor(Outcome outcome) {
    AdBehaviour behaviour = QuickAds();
    if (outcome == Outcome::noFill) behaviour.fillRate = 0.0f;
    if (outcome == Outcome::loadFailure) behaviour.loadFailureRate = 1.0f;
    if (outcome == Outcome::showFailure) behaviour.showFailureRate = 1.0f;
    return behaviour;
}

// For the interstitial, no fill gives "load failed 3"; for the secondary interstitial, offline
// gives "initialized load failed Interstitial_Android 2".
std::string Expected(const FormatCase& format, const OutcomeCase& outcome) {
    if (outcome.outcome == Outcome::fill) return format.filled;
    if (outcome.outcome == Outcome::showFailure) return format.showFailed;
    return format.loadFailed + " " + std::to_string(outcome.loadError);
}

class HouseAdFormats : public HouseAdFormatTest,
                       public ::testing::WithParamInterface<std::tuple<FormatCase, OutcomeCase>> {};

TEST_P(HouseAdFormats, RaiseWhatTheirBehaviourSays) {
    const auto& [format, outcome] = GetParam();
    AdServices::SetBehaviour(BehaviourFor(outcome.outcome));
    AdServices::Of(runtime);
    Device::SetOffline(outcome.outcome == Outcome::offline);
    (this->*format.run)();
    EXPECT_EQ(Journal(), Expected(format, outcome));
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, HouseAdFormats,
                         ::testing::Combine(::testing::ValuesIn(kFormats), ::testing::ValuesIn(kOutcomes)),
                         [](const auto& info) {
                             std::string name = std::string(std::get<0>(info.param).name) + "_" +
                                                std::get<1>(info.param).name;
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "app-open" with "no fill" becomes "app_open_no_fill".
                             std::ranges::replace_if(
                                 name, [](char c) { return c == ' ' || c == '-'; }, '_');
                             return name;
                         });

}  // namespace
}  // namespace rt::testing
