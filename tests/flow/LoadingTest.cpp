/*
 * Times the loading screen and the first scene's start in ticks of a tenth of a second and checks
 * which scene is active before and after the wait. Each registered scene builds one named root, so
 * a finished change shows in the active scene's name and in that root. The ad manager is kept
 * across loads, which means that a case using it must also destroy it. Game time, the offline flag
 * and the manager's presence decide when and whether the scene changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/LoadingScene.h"
#include "flow/LoadingScreen.h"
#include "runtime/core/Time.h"
#include "runtime/device/Device.h"
#include "runtime/ui/Image.h"
#include "tests/flow/ScriptedAds.h"
#include "tests/support/SoundFixture.h"

namespace rt::testing {
namespace {

// Frames of a tenth of a second: their sums land on the screen's whole seconds.
constexpr float kTick = 0.1f;

// Three scenes of one root each: the first, the menu at build index 1 and a store.
class LoadingTest : public SoundFixture {
protected:
    LoadingTest() {
        for (const auto& [name, index] : {std::pair{"First", 0}, {"Menu", 1}, {"Store", 5}}) {
            const std::string root = std::string(name) + "Root";
            // The root's name is captured by value, because the loader runs long after this pass
            // of the loop.
            EXPECT_TRUE(runtime.scenes().Register(name, index, [root](Runtime& r) {
                r.CreateObject(root);
                return Status::Ok();
            }));
        }
        EXPECT_TRUE(runtime.LoadSceneNow("First"));
    }
    // The offline flag is static and would stay set for later tests.
    ~LoadingTest() override { Device::SetOffline(false); }

    // An ad manager kept across loads, as the first scene keeps it.
    ScriptedAds& AddAds() {
        SceneObject& holder = runtime.CreateObject("Ads");
        runtime.KeepAcrossLoads(holder);
        return holder.Add<ScriptedAds>();
    }
    void Ticks(int count) { Frames(count, kTick); }

    // Creates both visuals and the component in one construction scope, so the references are
    // filled in before the component starts. The two pointers of the fixture then refer to the
    // visuals of the latest call.
    template <class T>
    T& WithVisuals(SceneObject& holder) {
        Runtime::Construction build(runtime);
        loading = &runtime.CreateObject("Loading", &holder);
        loadingAd = &runtime.CreateObject("LoadingAd", &holder);
        auto& component = holder.Add<T>();
        component.loading = *loading;
        component.loadingAd = *loadingAd;
        return component;
    }

    SceneObject* loading = nullptr;
    SceneObject* loadingAd = nullptr;
};

TEST_F(LoadingTest, TheScreenFillsItsBarOverItsTimeThenShowsTheAdAndLetsTheSceneIn) {
    struct Case {
        const char* what;
        bool adManager;
        float timeToLoad;
    };
    const Case cases[] = {
        {"with the ad manager", true, 4.0f}, {"without it", false, 4.0f}, {"a shorter screen", true, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(runtime.LoadSceneNow("First"));
        ScriptedAds* ads = c.adManager ? &AddAds() : nullptr;
        SceneObject& cover = runtime.CreateObject("Cover");
        // The cover stays inactive until its fields are set; activating it starts the wait.
        cover.SetActive(false);
        auto& screen = WithVisuals<LoadingScreen>(cover);
        screen.sceneToLoad = "Store";
        screen.timeToLoad = c.timeToLoad;
        screen.loadingBar = runtime.CreateObject("Bar", &cover).Add<Image>();
        // Both visuals start in the opposite state of what is expected, so the checks prove that
        // the screen itself switched them.
        loadingAd->SetActive(true);
        loading->SetActive(false);

        cover.SetActive(true);
        EXPECT_TRUE(loading->activeSelf());
        EXPECT_FALSE(loadingAd->activeSelf());
        // Adding 0.5 rounds to the nearest tick, since 4 / 0.1 in floats might fall just under 40
        // and be cut to 39.
        const int ticks = static_cast<int>(c.timeToLoad / kTick + 0.5f);
        // The loop stops one tick short of the end. With 40 ticks the bar stands at 0.25 after the
        // tenth.
        for (int tick = 1; tick < ticks; ++tick) {
            Ticks(1);
            EXPECT_NEAR(screen.loadingBar->fillAmount, static_cast<float>(tick) / static_cast<float>(ticks),
                        1e-4f)
                << "tick " << tick;
        }
        EXPECT_EQ(runtime.activeScene().name, "First") << "however fast the load, the screen stays its time";
        EXPECT_EQ(ads ? ads->interstitials : 0, 0);
        // One tick completes the time and another leaves room for the change of scene.
        Ticks(2);
        EXPECT_EQ(runtime.activeScene().name, "Store");
        EXPECT_NE(runtime.FindPath("StoreRoot"), nullptr);
        if (ads) {
            EXPECT_EQ(ads->interstitials, 1) << "one interstitial at the end of the screen";
        }
        // The kept manager would survive the next load and be found by the case that runs without
        // one.
        if (ads) runtime.Destroy(ads->object());
        Frames(1);
    }
}

TEST_F(LoadingTest, TheScreenWaitsGameTimeSoAPauseHoldsItUp) {
    SceneObject& cover = runtime.CreateObject("Cover");
    cover.SetActive(false);
    WithVisuals<LoadingScreen>(cover).sceneToLoad = "Store";
    cover.SetActive(true);
    Time::SetScale(0);
    // Sixty ticks would be 6 s, well past the wait, but at scale 0 no game time passes. The 41
    // ticks after it make 4 s and one tick over.
    Ticks(60);
    EXPECT_EQ(runtime.activeScene().name, "First");
    Time::SetScale(1);
    Ticks(41);
    EXPECT_EQ(runtime.activeScene().name, "Store");
}

TEST_F(LoadingTest, TheFirstSceneLeavesTheWayOnToTheAdManagerOnlyWhenItIsThereAndOnline) {
    struct Case {
        const char* what;
        bool online;
        bool adManager;
        bool adsTakeOver;
    };
    const Case cases[] = {
        {"online with the ad manager", true, true, true},
        {"online without it", true, false, false},
        {"offline with the ad manager", false, true, false},
        {"offline without it", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(runtime.LoadSceneNow("First"));
        // Connection and manager are settled before the component exists, as its start chooses
        // between the two visuals by them.
        Device::SetOffline(!c.online);
        ScriptedAds* ads = c.adManager ? &AddAds() : nullptr;
        WithVisuals<LoadingScene>(runtime.CreateObject("Start"));
        Frames(1, kTick);
        EXPECT_EQ(loadingAd->activeSelf(), c.adsTakeOver);
        EXPECT_EQ(loading->activeSelf(), !c.adsTakeOver);
        // With the frame above this makes 39 ticks, 3.9 s; the three that follow reach 4.2 s. When
        // the ads take over, the scene stays even then, since moving on is left to the manager.
        Ticks(38);
        EXPECT_EQ(runtime.activeScene().name, "First") << "not before 4 s";
        Ticks(3);
        EXPECT_EQ(runtime.activeScene().name, c.adsTakeOver ? "First" : "Menu");
        if (ads) runtime.Destroy(ads->object());
        Frames(1);
    }
}

}  // namespace
}  // namespace rt::testing
