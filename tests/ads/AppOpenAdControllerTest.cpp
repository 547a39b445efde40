/*
 * Drives the app open ad controller against a fake network, whose load requests wait until a test
 * answers them with a fill or a failure. PlaceController runs the first frame and then completes
 * the network's initialisation, which leaves one load waiting. Each scripted case goes on from
 * there and is judged by whether an ad is held, how many loads wait and what was logged.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AdsFixture.h"
#include "ads/AppOpenAdController.h"

namespace rt::testing {
namespace {

class AppOpenAdControllerTest : public AdsFixture {
protected:
    // A controller past its first frame, the network initialised and the first load asked for.
    AppOpenAdController& PlaceController(const char* name) {
        AppOpenAdController* placed = nullptr;
        {
            Runtime::Construction build(runtime);
            placed = &runtime.CreateObject(name).Add<AppOpenAdController>();
        }
        Frames(1);
        ads.primary.FinishInitialization();
        return *placed;
    }
};

TEST_F(AppOpenAdControllerTest, InitialisesTheNetworkAndLoadsItsUnitOnceReady) {
    AppOpenAdController* controller = nullptr;
    {
        Runtime::Construction build(runtime);
        controller = &runtime.CreateObject("AppOpen").Add<AppOpenAdController>();
    }
    Frames(1);
    EXPECT_EQ(ads.primary.initializeCalls, 1);
    EXPECT_EQ(ads.primary.appOpens.Waiting(), 0u);
    ads.primary.FinishInitialization();
    EXPECT_TRUE(Logged("Loading the app open ad.", LogLevel::Info));
    EXPECT_EQ(ads.primary.appOpens.units, std::vector<std::string>{controller->_adUnitId});
    EXPECT_EQ(controller->_adUnitId, "ca-app-pub-3940256099942544/9257395921");
}

TEST_F(AppOpenAdControllerTest, HoldsAnAdUntilItIsShownAndClosedOrAFreshLoadReplacesIt) {
    const struct {
        const char* name;
        std::function<void(AppOpenAdController&, FakePrimaryNetwork&)> script;
        bool available;
        std::size_t loadsWaiting;
        const char* line;
        LogLevel level;
    } cases[] = {
        {"shown before the first load",
         [](AppOpenAdController& c, FakePrimaryNetwork&) { c.ShowAppOpenAd(); }, false, 1,
         "App open ad is not ready yet.", LogLevel::Error},
        {"load failure",
         [](AppOpenAdController& c, FakePrimaryNetwork& network) {
             // Neither the failed load nor the show after it asks for another load, so nothing is
             // left waiting.
             network.appOpens.Answer(LoadOutcome::NoFill);
             c.ShowAppOpenAd();
         },
         false, 0, "app open ad failed to load an ad with error : code 3: no fill", LogLevel::Error},
        {"shown and closed",
         [](AppOpenAdController& c, FakePrimaryNetwork& network) {
             FakeAppOpen* ad = network.appOpens.Answer(LoadOutcome::Fill);
             c.ShowAppOpenAd();
             // Closing gives up the ad and asks for the next one, hence no ad available and one
             // load waiting.
             ad->Close();
         },
         false, 1, "App open ad full screen content closed.", LogLevel::Info},
        {"failed show",
         [](AppOpenAdController& c, FakePrimaryNetwork& network) {
             // The flag has to be set before the show. A show that fails keeps the ad and asks for
             // no other, so the case expects an ad available and 0 loads waiting.
             network.appOpens.Answer(LoadOutcome::Fill)->failToOpen = true;
             c.ShowAppOpenAd();
         },
         true, 0, "App open ad failed to open full screen content with error : code 5: ad is not ready",
         LogLevel::Error},
    };
    for (const auto& c : cases) {
        // Logged() searches all captured lines, so a line left by an earlier case could satisfy
        // this one.
        Log::Clear();
        AppOpenAdController& controller = PlaceController(c.name);
        c.script(controller, ads.primary);
        EXPECT_EQ(controller.IsAdAvailable(), c.available) << c.name;
        EXPECT_EQ(ads.primary.appOpens.Waiting(), c.loadsWaiting) << c.name;
        EXPECT_TRUE(Logged(c.line, c.level)) << c.name;
        while (ads.primary.appOpens.Waiting() > 0) ads.primary.appOpens.Answer(LoadOutcome::NoFill);
        // The cases share one network. The loop above has answered this controller's waiting
        // loads, so they are not counted as the next case's; it ends because a failed load is not
        // retried.
        runtime.Destroy(controller.object());
    }
}

}  // namespace
}  // namespace rt::testing
