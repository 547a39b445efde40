#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "content/FreeModeScene.h"
#include "content/MenuScenes.h"
#include "flow/GamePlayBtns.h"
#include "runtime/core/Time.h"
#include "runtime/device/Device.h"
#include "tests/content/ContentFixture.h"

namespace rt::testing {
namespace {

// The scene graph from start-up to play, walked as a player taps through it: each step taps its widget
// (or presses the back key) and waits; the scene then in play is the step's. The loading screens hold
// each way forward for 4 s.
struct Step {
    // A widget to tap; "back" presses the back key.
    const char* tap;
    float wait;
    std::string_view scene;
};

struct Route {
    const char* name;
    std::string_view from;
    std::vector<Step> steps;
};

const Route kRoutes[] = {
    {"start-up to the store",
     content::FirstScene::kName,
     // Offline, the ad manager's consent step fails and takes the run to the menu 3 s later.
     {{nullptr, 2.5f, content::FirstScene::kName},
      {nullptr, 2.0f, content::MainMenuScene::kName},
      {"Popups/StartBonus/Dialog/Ok", 0.2f, content::MainMenuScene::kName},
      {"Menu/Play", 3.8f, content::MainMenuScene::kName},
      {nullptr, 0.4f, content::ModeSelectionScene::kName},
      {"Modes/FreeMode", 4.2f, content::FreeModeScene::kName}}},
    {"the levels mode and back",
     content::ModeSelectionScene::kName,
     {{"Modes/Levels", 4.2f, content::LevelSelectionScene::kName},
      {"Levels/Level1", 4.5f, content::LevelsScene::kName},
      {"ComingSoon/MainMenu", 4.2f, content::MainMenuScene::kName}}},
    {"a locked level stays",
     content::LevelSelectionScene::kName,
     {{"Levels/Level2/Lock", 4.5f, content::LevelSelectionScene::kName},
      {"Popups/WatchAd/Dialog/Close", 0.2f, content::LevelSelectionScene::kName},
      {"Levels/Back", 0.2f, content::MainMenuScene::kName}}},
    {"back from the mode selection",
     content::ModeSelectionScene::kName,
     {{"Modes/Back", 0.2f, content::MainMenuScene::kName}}},
    {"the store's pause to the menu",
     content::FreeModeScene::kName,
     {{"back", 0.5f, content::FreeModeScene::kName},
      {"Popups/PausePanel/Dialog/MainMenu", 4.2f, content::MainMenuScene::kName}}},
    {"the store's restart",
     content::FreeModeScene::kName,
     {{"HUD/Pause", 0.5f, content::FreeModeScene::kName},
      {"Popups/PausePanel/Dialog/Restart", 3.8f, content::FreeModeScene::kName},
      {nullptr, 0.4f, content::FreeModeScene::kName}}},
};

class MenuFlowTest : public ContentFixture, public ::testing::WithParamInterface<Route> {};

TEST_P(MenuFlowTest, EachTapLeadsToItsSceneThroughItsLoadingScreen) {
    Device::SetOffline(true);
    const Route& route = GetParam();
    Load(route.from, 2);
    for (const Step& step : route.steps) {
        const std::string what = step.tap ? step.tap : "waiting";
        if (step.tap && step.tap == std::string_view("back")) {
            input.KeyTap("Escape");
            Frames(2);
        } else if (step.tap) {
            Click(step.tap);
        }
        RunFor(step.wait);
        EXPECT_EQ(runtime.activeScene().name, step.scene) << what;
        if (runtime.activeScene().name != step.scene) break;
    }
    EXPECT_EQ(Time::Scale(), 1.0f) << "every way out leaves time running";
    EXPECT_FALSE(GamePlayBtns::isPaused);
}

INSTANTIATE_TEST_SUITE_P(Routes, MenuFlowTest, ::testing::ValuesIn(kRoutes), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace
}  // namespace rt::testing
