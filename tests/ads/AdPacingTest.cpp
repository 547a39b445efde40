/*
 * Checks when the game asks for an interstitial: a trigger waits out a delay behind its loading
 * panel and then calls the ad manager, here a subclass that only counts the calls. The fixture
 * builds both before the test body, and one frame must run before the static entry point finds the
 * trigger. The tests then run the clock just short of the delay and just past it, reading the
 * count and the panels. The last test covers a separate countdown component and its starting
 * values.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/InterAd.h"
#include "ads/MobAdsNetwork.h"
#include "ads/ShowInterAd.h"
#include "ads/TimeAdHandler.h"
#include "runtime/device/Device.h"
#include "runtime/ui/Text.h"

namespace rt::testing {
namespace {

class CountingAdManager : public MobAdsNetwork {
    COMPONENT_TYPE(CountingAdManager)
    int interstitials = 0;
    void ShowInterstitial() override { ++interstitials; }
};

class AdPacingTest : public AdsFixture {
protected:
    // The store scene's trigger with its panel and indicators (all off), and an ad manager.
    ShowInterAd& PlaceTrigger() {
        Runtime::Construction build(runtime);
        SceneObject& ui = runtime.CreateObject("UI");
        auto& placed = ui.Add<ShowInterAd>();
        placed.loadingAdPanel = Off("LoadingAdPanel", ui);
        placed.loadingAd = Off("LoadingAd", ui);
        placed.loading = Off("Loading", ui);
        manager = &runtime.CreateObject("Ads").Add<CountingAdManager>();
        return placed;
    }
    SceneObject& Off(const char* name, SceneObject& parent) {
        SceneObject& object = runtime.CreateObject(name, &parent);
        object.SetActive(false);
        return object;
    }
    bool On(const Ref<SceneObject>& object) const { return object->activeSelf(); }

    // Must stay declared above trigger: PlaceTrigger() runs as trigger's initialiser and sets this
    // pointer, and members are initialised in declaration order, so further down the nullptr would
    // overwrite the manager just stored.
    CountingAdManager* manager = nullptr;
    ShowInterAd& trigger = PlaceTrigger();
};

TEST_F(AdPacingTest, TheEntryPointReachesTheLatestLiveTrigger) {
    InterAd::ShowInterAd();
    EXPECT_FALSE(On(trigger.loadingAdPanel)) << "not registered before its first frame";
    Frames(1);
    ShowInterAd* later = nullptr;
    {
        Runtime::Construction build(runtime);
        later = &runtime.CreateObject("LaterTrigger").Add<ShowInterAd>();
        later->loadingAdPanel = Off("LaterPanel", later->object());
    }
    Frames(1);
    InterAd::ShowInterAd();
    EXPECT_TRUE(On(later->loadingAdPanel));
    EXPECT_FALSE(On(trigger.loadingAdPanel));

    runtime.Destroy(later->object());
    Frames(1);
    InterAd::ShowInterAd();
    EXPECT_FALSE(On(trigger.loadingAdPanel)) << "a destroyed trigger counts as none";
}

TEST_F(AdPacingTest, AnInterstitialIsAskedForAfterTheDelayOnlyWithInternetAndAManager) {
    const struct {
        const char* name;
        bool offline;
        bool withManager;
    } cases[] = {
        {"online with a manager", false, true},
        {"offline", true, true},
        {"no manager", false, false},
    };
    Frames(1);
    // The cases share one trigger and one manager, so the case that destroys the manager comes
    // last, and the counter carries over: before is 0 for the first case and 1 for the offline
    // one.
    for (const auto& c : cases) {
        Device::SetOffline(c.offline);
        if (!c.withManager) runtime.Destroy(manager->object());
        const bool requested = !c.offline && c.withManager;
        const int before = c.withManager ? manager->interstitials : 0;

        trigger.ShowAd();
        EXPECT_EQ(On(trigger.loadingAd), requested) << c.name;
        // Nothing here resets the indicators between cases, so the offline case also needs the
        // trigger to switch off the loadingAd that the online case switched on.
        EXPECT_EQ(On(trigger.loading), !requested) << c.name;
        EXPECT_EQ(On(trigger.loadingAdPanel), requested) << c.name;
        RunFor(trigger.timeToShowAd - 0.1f);
        if (c.withManager) {
            EXPECT_EQ(manager->interstitials, before) << c.name;
        }
        RunFor(0.2f);
        if (c.withManager) {
            EXPECT_EQ(manager->interstitials, before + (requested ? 1 : 0)) << c.name;
        }
        EXPECT_FALSE(On(trigger.loadingAdPanel)) << c.name;
    }
}

TEST_F(AdPacingTest, TheDelayStandsStillWhileTheGameIsPaused) {
    Frames(1);
    trigger.ShowAd();
    runtime.clock().timeScale = 0;
    RunFor(5);
    EXPECT_TRUE(On(trigger.loadingAdPanel));
    EXPECT_EQ(manager->interstitials, 0);

    runtime.clock().timeScale = 1;
    RunFor(trigger.timeToShowAd + 0.1f);
    EXPECT_EQ(manager->interstitials, 1);
    EXPECT_FALSE(On(trigger.loadingAdPanel));
}

TEST_F(AdPacingTest, AManagerGoneDuringTheDelayGetsNoRequestAndThePanelStillCloses) {
    Frames(1);
    trigger.ShowAd();
    // The manager pointer dangles from here on, so the test reads the panel and not the count.
    runtime.Destroy(manager->object());
    RunFor(trigger.timeToShowAd + 0.1f);
    EXPECT_FALSE(On(trigger.loadingAdPanel));
}

TEST_F(AdPacingTest, TwoRequestsWithinTheDelayEndInTwoInterstitials) {
    Frames(1);
    trigger.ShowAd();
    RunFor(1);
    trigger.ShowAd();
    // With a delay of d, the first request is due at d and the second at 1 + d. This run stops at
    // 1 + d - 0.9 = d + 0.1, past the first only; the next second reaches d + 1.1, past both.
    RunFor(trigger.timeToShowAd - 0.9f);
    EXPECT_EQ(manager->interstitials, 1);
    EXPECT_FALSE(On(trigger.loadingAdPanel)) << "the first delay's end takes the panel down";
    RunFor(1);
    EXPECT_EQ(manager->interstitials, 2);
}

TEST_F(AdPacingTest, TheAdCountdownResetsItselfAtStart) {
    TimeAdHandler* handler = nullptr;
    {
        Runtime::Construction build(runtime);
        SceneObject& object = runtime.CreateObject("Countdown");
        handler = &object.Add<TimeAdHandler>();
        handler->adTime = 45;
        handler->showAd = true;
        handler->textBool = true;
        handler->CountText = runtime.CreateObject("Count", &object).Add<Text>();
        handler->CountText->text = "30";
    }
    // The component's start runs in this frame and replaces the values set above: the counter
    // takes the 45 from adTime, both flags drop and the text "30" is emptied.
    Frames(1);
    EXPECT_EQ(handler->timeCounter, 45);
    EXPECT_FALSE(handler->showAd);
    EXPECT_FALSE(handler->textBool);
    EXPECT_EQ(handler->CountText->text, "");
}

}  // namespace
}  // namespace rt::testing
