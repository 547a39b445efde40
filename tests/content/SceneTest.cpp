/*
 * Loads the game's scenes by name and checks what comes up: the build indexes, the key objects of
 * the test room and of free mode, the failure when scene data is missing, and short plays with
 * clicks and the joystick. Tests that need a scene load it themselves and look its objects up by
 * path, so a renamed object shows up here as a failure. Clicks go through UiService, and frames
 * are run before their effect is read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "content/FreeModeScene.h"
#include "content/MenuScenes.h"
#include "content/TestRoomScene.h"
#include "customers/CustomerManger.h"
#include "interaction/Collectable.h"
#include "interaction/Interactor.h"
#include "interaction/PromptTextUI.h"
#include "physics/GameLayers.h"
#include "runtime/character/FirstPersonController.h"
#include "runtime/core/Layers.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/render/Light.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Minimap.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiService.h"
#include "sound/BGMLoop.h"
#include "sound/SoundController.h"
#include "state/ManageCoins.h"
#include "tests/content/ContentFixture.h"

namespace rt::testing {
namespace {

class SceneTest : public ContentFixture {};

TEST_F(SceneTest, TheFirstSceneLeadsTheBuildIndexesAndTheMainMenuIsFoundByBothItsNames) {
    // Indexes 0 and 1 are fixed here; the other two scenes bring their own constants, so for them
    // the test proves that index and name lead to the same entry.
    const std::pair<int, std::string_view> kScenes[] = {
        {0, content::FirstScene::kName},
        {1, "1-MainMenu"},
        {content::FreeModeScene::kBuildIndex, content::FreeModeScene::kName},
        {content::TestRoomScene::kBuildIndex, content::TestRoomScene::kName},
    };
    for (const auto& [index, name] : kScenes) {
        const SceneEntry* scene = runtime.scenes().Find(index);
        ASSERT_NE(scene, nullptr) << index;
        EXPECT_EQ(scene->name, name) << index;
    }
    // Index 1 was found non-null in the loop, so two failed lookups cannot pass as equal here.
    EXPECT_EQ(runtime.scenes().Find("MainMenu"), runtime.scenes().Find(1));
}

TEST_F(SceneTest, TheTestRoomBuildsCleanWithItsKeyObjects) {
    Load(content::TestRoomScene::kName);
    EXPECT_EQ(ErrorLines(), "");
    EXPECT_NE(runtime.FindComponent<Light>(), nullptr);
    EXPECT_EQ(At("Room/Floor").layer(), Layers::NameToLayer("Ground"));
    EXPECT_NE(At("Room/NorthWall").GetInChildren<BoxCollider>(), nullptr);
    EXPECT_NE(At("Boxes/Box1").Get<PhysicsBody>(), nullptr);
    EXPECT_NE(At("Player").Get<FirstPersonController>(), nullptr);
    for (const char* control : {"HUD/LookArea", "HUD/Joystick", "HUD/Interact", "HUD/Throw"}) {
        EXPECT_TRUE(At(control).activeInTree()) << control;
    }
    EXPECT_EQ(At("HUD/Counter/Clicks").Get<Text>()->text, "Clicks: 0");
}

TEST_F(SceneTest, TheTestRoomButtonCountsItsClicks) {
    Load(content::TestRoomScene::kName);
    UiService& ui = UiService::Of(runtime);
    // Two rounds, because a label that is merely set to 1 on a click would pass the first and fail
    // the second.
    for (int click = 1; click <= 2; ++click) {
        ASSERT_TRUE(ui.Click(At("HUD/Counter/PressMe")).ok());
        Frames(2);
        EXPECT_EQ(At("HUD/Counter/Clicks").Get<Text>()->text, "Clicks: " + std::to_string(click));
    }
}

// Walking in the test room: straight through the doorway, or into a wall that stops the player.
TEST_F(SceneTest, TheTestRoomPlayerWalksThroughTheDoorwayAndNotThroughWalls) {
    const struct {
        const char* what;
        Vec3 towards;
        bool outside;
    } cases[] = {
        {"through the doorway", {1.5f, 0.0f, -10.0f}, true},
        {"into the north wall", {-2.5f, 0.0f, -10.0f}, false},
    };
    for (const auto& c : cases) {
        Load(content::TestRoomScene::kName, 2);
        // Both walks start at z = 3, in the lane given by the target's x: 1.5 for the doorway,
        // -2.5 for the wall.
        const Vec3 start{c.towards.x, 0.0f, 3.0f};
        // The aim point lies one unit towards -Z, so pushing the stick forward walks to smaller z.
        AimPlayer(start, start + Vec3(0.0f, 1.6f, -1.0f));
        input.SetJoystick({0.0f, 1.0f});
        RunFor(4.0f);
        input.SetJoystick({0.0f, 0.0f});
        const float z = At("Player").position().z;
        // Outside means beyond z = -5.5, while a player held by the wall must still be above -5. A
        // stop between the two, say at -5.2, fails either case.
        EXPECT_EQ(z < -5.5f, c.outside) << c.what << ": stopped at z = " << z;
        if (!c.outside) {
            EXPECT_GT(z, -5.0f) << c.what;
        }
    }
}

TEST_F(SceneTest, ASceneWhoseDataIsMissingFailsToLoadAndLeavesNothing) {
    const char* kept = std::getenv("STORE_DATA_DIR");
    // setenv may overwrite the storage getenv pointed at, so the value is copied before the
    // variable is replaced.
    const std::string previous = kept ? kept : "";
    setenv("STORE_DATA_DIR", "/nonexistent", 1);
    const struct {
        std::string_view scene;
        const char* error;
    } cases[] = {
        {content::FreeModeScene::kName,
         "scene \"FreeMode\" cannot be built: cannot read the data file /nonexistent/free_mode.json"},
        {content::TestRoomScene::kName,
         "scene \"TestRoom\" cannot be built: cannot read the data file /nonexistent/test_room.json"},
    };
    for (const auto& c : cases) {
        const Status loaded = runtime.LoadSceneNow(c.scene);
        // The whole message is compared, so it has to name both the scene and the data file that
        // could not be read.
        EXPECT_EQ(loaded.error(), c.error) << c.scene;
        Frames(1);
        EXPECT_EQ(runtime.FindPath("Player"), nullptr) << c.scene;
        EXPECT_EQ(runtime.activeScene().name, "") << c.scene;
    }
    // Unset and set to an empty string are different states, so the null test on `kept` decides
    // which one to restore. The loop uses EXPECT, not ASSERT: returning early would leave the
    // false directory in place for later tests.
    if (kept) {
        setenv("STORE_DATA_DIR", previous.c_str(), 1);
    } else {
        unsetenv("STORE_DATA_DIR");
    }
}

// With a look of its own for each member of the pool, no two customers out in the store look the same.
TEST_F(SceneTest, EachCustomerOfTheFreeModePoolLooksDifferent) {
    Load(content::FreeModeScene::kName);
    Frames(2);
    const auto* manager = runtime.FindComponent<CustomerManger>(rt::Visit::All);
    ASSERT_NE(manager, nullptr);
    std::set<std::string> looks;
    // The object's name stands for its look. The set drops repeats: eight customers with two of
    // one name would leave seven entries and fail the size check.
    for (const auto& customer : manager->customers) looks.insert(customer->object().name());
    EXPECT_EQ(manager->customers.size(), static_cast<std::size_t>(manager->maxCustomers));
    EXPECT_EQ(looks.size(), manager->customers.size());
}

TEST_F(SceneTest, FreeModeBuildsCleanWithItsKeyObjects) {
    Load(content::FreeModeScene::kName);
    EXPECT_EQ(ErrorLines(), "");
    EXPECT_NE(runtime.FindComponent<Light>(), nullptr);
    for (const char* part : {"Store/Floor", "Store/Walls/FrontWall", "Store/Walls/Doors", "Store/Walls/Roof",
                             "Town/Ground", "Town/Road", "Town/Parking"}) {
        EXPECT_TRUE(At(part).activeInTree()) << part;
    }
    EXPECT_FALSE(At("Templates").activeSelf()) << "templates stay out of the scene";
    EXPECT_EQ(At("Deliveries").ChildCount(), 0u) << "boxes come only from orders";

    auto* interactor = At("Player").Get<Interactor>();
    ASSERT_NE(interactor, nullptr);
    EXPECT_TRUE(interactor->cam);
    EXPECT_TRUE(interactor->pickUpPoint);
    EXPECT_EQ(interactor->throwButton.get(), &At("HUD/Throw"));
    EXPECT_EQ(interactor->promptUI.get(), At("HUD").Get<PromptTextUI>());
    EXPECT_EQ(interactor->layerToInteract, GameLayers::AimMask());
    EXPECT_TRUE(At("HUD/Crosshair").activeSelf()) << "the interactor shows its aiming mark";
    // Unlike in the test room, where Interact and Throw have to be active, free mode starts with
    // the prompt and both buttons hidden.
    EXPECT_FALSE(At("HUD/Prompt").activeSelf());
    EXPECT_FALSE(At("HUD/Interact").activeSelf());
    EXPECT_FALSE(At("HUD/Throw").activeSelf());

    // The static instance has to be this scene's own component, not merely some object that is
    // set.
    EXPECT_EQ(ManageCoins::instance.get(), At("HUD/Coins").Get<ManageCoins>());
    EXPECT_EQ(At("HUD/Coins/Amount").Get<Text>()->text, "250");
    for (const char* panel : {"Popups/WatchAd", "Popups/NoInternet", "Popups/AdNotReady"}) {
        EXPECT_FALSE(At(panel).activeSelf()) << panel;
    }
    EXPECT_EQ(SoundController::instance.get(), At("Sounds").Get<SoundController>());
    EXPECT_TRUE(SoundController::instance->pickSound);
    EXPECT_EQ(BGMLoop::BGM.get(), At("BGMLoop").Get<BGMLoop>());
    EXPECT_TRUE(At("BGMLoop").CompareTag("BGMLoop"));
    EXPECT_EQ(At("HUD/MinimapFrame/Minimap").Get<Minimap>()->target.get(), &At("Player"));
}

TEST_F(SceneTest, TheCoinPlusButtonOpensTheTopUpAndItsPanelsClose) {
    Load(content::FreeModeScene::kName);
    UiService& ui = UiService::Of(runtime);
    // A failed ASSERT in here returns from the lambda only, so the test goes on to its next check
    // after a click that did not work.
    const auto click = [&](const char* path) {
        ASSERT_TRUE(ui.Click(At(path)).ok()) << path;
        Frames(2);
    };
    click("HUD/AddCoins");
    EXPECT_TRUE(At("Popups/WatchAd").activeSelf());
    // No ad manager in this scene: the request fails and the not-ready panel opens over the offer.
    click("Popups/WatchAd/Dialog/Watch");
    EXPECT_TRUE(At("Popups/AdNotReady").activeSelf());
    // One press of Ok has to close both panels, the notice and the offer beneath it.
    click("Popups/AdNotReady/Dialog/Ok");
    EXPECT_FALSE(At("Popups/AdNotReady").activeSelf());
    EXPECT_FALSE(At("Popups/WatchAd").activeSelf());
}

}  // namespace
}  // namespace rt::testing
