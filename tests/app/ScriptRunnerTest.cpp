/*
 * Tests scripts on two levels. ScriptRunnerTest parses a script and runs it on a small runtime
 * with settings in memory; each Run makes a new runner, but the runtime, its clock and the
 * settings carry over to the next Run of the same test. GameAppTest calls RunGame with a full
 * command line and a save folder on disk, and judges it by exit code, JSON dumps and what a later
 * run finds. Because the program runs inside the test process, state such as the current settings
 * store, the screen size and the ads behaviour outlives a run and has to be put back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/GameApp.h"
#include "app/ScriptRunner.h"
#include "content/GameScenes.h"
#include "content/Kit.h"
#include "runtime/ads/AdServices.h"
#include "runtime/core/Camera.h"
#include "runtime/core/Layers.h"
#include "runtime/core/Screen.h"
#include "runtime/input/Input.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"
#include "runtime/storage/SettingsStore.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/OnScreenButton.h"
#include "runtime/ui/UiRect.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Starts with a single object, "Probe", whose recorder writes the notifications it gets to the
// journal; tests add the canvas, player or boxes they need.
class ScriptRunnerTest : public rt::testing::RuntimeFixture {
protected:
    ScriptRunnerTest() {
        // Comes before any object is made; the floor test below looks up the layer "Ground" by
        // name.
        content::RegisterGameLayersAndSounds();
        // Holds back the callbacks of the new object while it is being set up. The journal is
        // assigned after Add, so without this scope "Probe.created" would be reported before there
        // was a journal to write to.
        rt::Runtime::Construction construction(runtime);
        auto& recorder = runtime.CreateObject("Probe").Add<rt::testing::Recorder>();
        recorder.journal = &journal;
    }
    // Parse errors and run errors come back the same way. Both the parser and the runner are given
    // the name "test.txt", which is the prefix the expected messages carry.
    rt::Status Run(std::string_view script) {
        auto commands = ParseScript(script, "test.txt");
        if (!commands) return rt::Status::Failure(commands.error());
        ScriptRunner runner(
            runtime, *settings, [this] { runtime.RunFrame(rt::testing::kFrame); }, "test.txt");
        return runner.Run(commands.value());
    }
    // Handed to the runner for `pref` and `expect-pref`; tests read it directly to see what a
    // script wrote.
    std::unique_ptr<rt::SettingsStore> settings = rt::SettingsStore::OpenInMemory();
};

TEST_F(ScriptRunnerTest, AppNotificationsReachComponentsAndQuitEndsTheScript) {
    ASSERT_TRUE(Run("app pause\napp resume\napp quit\nframes 10\n"));
    // The first two entries come from the setup in the constructor, the other three from the
    // script.
    EXPECT_THAT(journal, ElementsAre("Probe.created", "Probe.activated", "Probe.paused", "Probe.resumed",
                                     "Probe.quit"));
    // The script still succeeds after the quit: `frames 10` is skipped, not reported as an error.
    EXPECT_EQ(runtime.clock().frame, 0u) << "nothing runs after app quit";
}

TEST_F(ScriptRunnerTest, FramesAndWaitsStepTheClock) {
    ASSERT_TRUE(Run("frames 3\nwait 0.5\n"));
    // Three frames, then 0.5 seconds at 60 frames a second, which is 30 more.
    EXPECT_EQ(runtime.clock().frame, 33u);
}

TEST_F(ScriptRunnerTest, FailuresNameTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    // These scripts all parse and fail when they run. The order counts, since the cases share one
    // settings store: "Coins" must still be unset for the third case, and the fourth then sets it
    // to 2.5.
    const Case cases[] = {
        {"frames 1\nexpect Nowhere active", "test.txt:2: there is no object \"Nowhere\""},
        {"expect Probe inactive", "expected \"Probe\" to be inactive but it is active"},
        {"expect-pref Coins 5", "expected setting \"Coins\" to be \"5\" but it is not set"},
        {"pref float Coins 2.5\nexpect-pref Coins 3",
         "test.txt:2: expected setting \"Coins\" to be \"3\" but it is \"2.5\""},
        {"expect-text Probe hello", "\"Probe\" shows no text"},
        {"load-scene Elsewhere", "there is no scene \"Elsewhere\""},
        {"aim Probe", "there is no player"},
        {"click Probe", "is on no live canvas"},
        {"tap-object Probe", "no camera"},
        {"frames 1\nkey tap NOSUCHKEY", "test.txt:2: there is no key \"NOSUCHKEY\""},
    };
    for (const auto& c : cases) {
        const rt::Status status = Run(c.script);
        EXPECT_FALSE(status) << c.script;
        // A substring is enough, as some rows leave out the source and line or the quoted command.
        EXPECT_THAT(status.error(), HasSubstr(c.message)) << c.script;
    }
}

TEST_F(ScriptRunnerTest, ASceneThatCannotBeBuiltFailsTheScriptAtItsLine) {
    rt::Log::SetEchoToStderr(false);
    // The builder reports its failure through the returned status; the runner puts the script's
    // line in front of that text and the command after it.
    ASSERT_TRUE(runtime.scenes().Register("Broken", 4, [](rt::Runtime&) {
        return rt::Status::Failure("broken.json: shelves[2].position: expected 3 numbers");
    }));
    const char* kError =
        "scene \"Broken\" cannot be built: broken.json: shelves[2].position: expected 3 numbers";
    const rt::Status loaded = Run("frames 1\nload-scene Broken\nframes 1");
    EXPECT_EQ(loaded.error(), std::string("test.txt:2: ") + kError + " in: load-scene Broken");
    // The one frame before the load ran and the one after it did not.
    EXPECT_EQ(runtime.clock().frame, 1u) << "the script stopped at the failed load";

    // Asked for during play: the frame that applies it ends the run, and the script reports it there.
    ASSERT_TRUE(runtime.LoadScene("Broken"));
    // LoadScene accepted the request because it merely queues the change. The first frame of the
    // first command applies it and fails, taking the clock from 1 to 2; the other four frames and
    // the second command never run.
    const rt::Status played = Run("frames 5\nframes 5");
    EXPECT_EQ(played.error(), std::string("test.txt:1: ") + kError + " in: frames 5");
    EXPECT_EQ(runtime.clock().frame, 2u) << "no frame ran after the failed scene change";
    // The runtime keeps the bare message; source, line and command are added by the script runner.
    EXPECT_EQ(runtime.runError().error(), kError);
    rt::Log::SetEchoToStderr(true);
}

TEST_F(ScriptRunnerTest, ClicksAndKeysReachTheWidgetsAndTheInputSnapshot) {
    int clicks = 0;
    rt::SceneObject& canvas = runtime.CreateObject("Hud");
    canvas.Add<rt::Canvas>();
    // The click finds the widget by its path, so the parent and both names have to match
    // "Hud/Count" in the script.
    rt::SceneObject& button = runtime.CreateObject("Count", &canvas);
    button.Add<rt::UiRect>().size = {200, 100};
    button.Add<rt::Image>();
    button.Add<rt::Button>().AddListener([&] { ++clicks; });
    ASSERT_TRUE(Run("click Hud/Count\nframes 3\nclick Hud/Count\nframes 3\nkey down W\nframes 1\n"));
    EXPECT_EQ(clicks, 2);
    // The script never lifts the key, so it is still down after the frame that follows `key down
    // W`.
    EXPECT_TRUE(rt::Input::KeyHeld("W"));
}

TEST_F(ScriptRunnerTest, OnScreenButtonsArePressedOnlyWhileShown) {
    rt::SceneObject& canvas = runtime.CreateObject("Hud");
    canvas.Add<rt::Canvas>();
    rt::SceneObject& control = runtime.CreateObject("Interact", &canvas);
    control.Add<rt::UiRect>().size = {200, 200};
    control.Add<rt::Image>();
    control.Add<rt::OnScreenButton>().buttonName = "Interact";
    // Hidden from the start, so the refusals below concern a control that exists but cannot be
    // touched.
    control.SetActive(false);
    struct Case {
        const char* script;
        const char* message;
    };
    // A hidden button and an unknown one get different messages, and neither `tap` nor `down` gets
    // past a hidden one.
    const Case refused[] = {
        {"frames 1\nbutton tap Interact", "test.txt:2: the on-screen button \"Interact\" is not shown"},
        {"button down Interact", "the on-screen button \"Interact\" is not shown"},
        {"button tap Throw", "there is no on-screen button \"Throw\""},
    };
    for (const auto& c : refused) {
        const rt::Status status = Run(c.script);
        EXPECT_THAT(status.error(), HasSubstr(c.message)) << c.script;
    }
    // Releasing is exempt from the check: a button that is hidden while a finger holds it could
    // otherwise never be let go.
    EXPECT_TRUE(Run("button up Interact")) << "lifting a finger always works";

    control.SetActive(true);
    ASSERT_TRUE(Run("button down Interact\nframes 1"));
    EXPECT_TRUE(rt::Input::ButtonHeld("Interact"));
    // The release gets a frame of its own before the tap, so the press seen below comes from the
    // tap and not from the earlier hold.
    ASSERT_TRUE(Run("button up Interact\nframes 1\nbutton tap Interact\nframes 1"));
    EXPECT_TRUE(rt::Input::ButtonDown("Interact")) << "the tap pressed the shown control";
}

TEST_F(ScriptRunnerTest, AimPutsTheObjectInReachUnderTheViewCentre) {
    // The player starts about 12.5 units from the box, well beyond the 3 units of the ray below,
    // so `aim` has to move the player as well as turn the view.
    content::MakePlayer(runtime, {6, 0, 6}, 30.0f);
    rt::SceneObject& box = runtime.CreateObject("Box");
    box.SetPosition({0, 0.4f, -5});
    box.Add<rt::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    Frames(1);
    ASSERT_TRUE(Run("aim Box\nframes 1\n"));
    const rt::Camera* eye = rt::Camera::Active();
    ASSERT_NE(eye, nullptr);
    // Casts from the eye straight ahead; the first thing hit within 3 units must be the box, so
    // anything standing in between fails the test too.
    const auto hit = rt::Physics::Raycast(eye->object().position(), eye->object().forward(), 3.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &box) << hit->object->name();
}

TEST_F(ScriptRunnerTest, AimStandsThePlayerOnTheFloorByTheObject) {
    content::MakePlayer(runtime, {6, 0, 6}, 30.0f);
    // A raised floor (a store's) around the box; the player starts on the ground below it.
    rt::SceneObject& floor = runtime.CreateObject("Floor");
    floor.SetLayer(rt::Layers::NameToLayer("Ground"));
    // The collider is 0.4 high around this centre, so its top lies at 0.2 + 0.2 = 0.4, the height
    // expected of the player. It reaches 3 units to each side, which leaves the player's start at
    // 6, 6 off the floor.
    floor.SetPosition({0, 0.2f, -5});
    floor.Add<rt::BoxCollider>().size = {6, 0.4f, 6};
    rt::SceneObject& box = runtime.CreateObject("Box");
    box.SetPosition({0, 0.8f, -5});
    box.Add<rt::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    Frames(1);
    ASSERT_TRUE(Run("aim Box\nframes 1\n"));
    EXPECT_NEAR(runtime.FindPath("Player")->position().y, 0.4f, 0.05f) << "on the floor, not inside it";
}

TEST_F(ScriptRunnerTest, PrefsAreWrittenWithTheirTypes) {
    // The value in `expect-pref` is compared as text and runs to the end of the line, so "two
    // words" needs no quotes there, and the float matches as "12.5".
    ASSERT_TRUE(
        Run("pref int Level 4\npref float Coins 12.5\npref string Name \"two words\"\n"
            "expect-pref Level 4\nexpect-pref Coins 12.5\nexpect-pref Name two words\n"));
    EXPECT_EQ(settings->GetInt("Level", 0), 4);
    EXPECT_EQ(settings->GetString("Name", ""), "two words");
}

// The whole program, twice over one save folder: the second run sees what the first stored.
class GameAppTest : public ::testing::Test {
protected:
    // Each test gets a folder of its own, while the runs within one test share its "save" folder;
    // that is how one run's settings reach the next.
    const rt::testing::TempFolder folder{"store-game-app"};

    // Returns the game's exit code. The fixed arguments come first and `extra` last; an empty
    // `dump` leaves out the dump option.
    int Run(const std::string& script, const std::string& dump = "", std::vector<std::string> extra = {}) {
        const auto scriptPath = (folder / "script.txt").string();
        // The temporary stream closes at the end of this statement, so the script is on disk
        // before the game opens it.
        std::ofstream(scriptPath) << script;
        std::vector<std::string> args = {"store-game", "--headless", "--seed",
                                         "3",          "--save-dir", (folder / "save").string(),
                                         "--script",   scriptPath};
        if (!dump.empty()) args.insert(args.end(), {"--dump", dump});
        args.insert(args.end(), extra.begin(), extra.end());
        // These pointers refer to the strings in `args`, which must not change any more once they
        // are collected.
        std::vector<const char*> argv;
        for (const auto& arg : args) argv.push_back(arg.c_str());
        const int status = RunGame(static_cast<int>(argv.size()), argv.data());
        // RunGame leaves its store as the current one. An open store keeps its save folder in use,
        // so without this the next Run on that folder would be turned away.
        rt::SettingsStore::SetCurrent(nullptr);
        return status;
    }
};

TEST_F(GameAppTest, ASecondRunShowsWhatTheFirstStored) {
    ASSERT_EQ(Run("pref int Level 3\nframes 2\n"), kExitDone);
    const std::string dump = (folder / "dump.json").string();
    // This script sets nothing, so the 3 it expects can only have come from the save folder.
    ASSERT_EQ(Run("expect-pref Level 3\n", dump), kExitDone);
    std::ifstream in(dump);
    const auto state = rt::Json::parse(in);
    EXPECT_EQ(state["settings"]["Level"]["value"], 3);
    EXPECT_EQ(state["scene"]["buildIndex"], 0);
}

TEST_F(GameAppTest, ASecondCopyOnTheSameSaveFolderExitsWithOneNamingTheHolder) {
    // Held open by the test itself for the whole run, which is why the message is expected to name
    // this very process.
    auto holder = rt::SettingsStore::Open(folder / "save");
    ASSERT_TRUE(holder) << holder.error();
    holder.value()->SetInt("Level", 4);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run("pref int Level 9\nframes 1\n"), kExitGameError);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("store-game: the save folder " + (folder / "save").string() +
                        " is in use by another copy of the game (process " + std::to_string(getpid()) + ")"),
              std::string::npos)
        << said;
    EXPECT_EQ(holder.value()->GetInt("Level", 0), 4) << "the second copy wrote nothing";
}

TEST_F(GameAppTest, AHeadlessRunHasTheScreenSizeOfTheWindowOption) {
    const std::string dump = (folder / "dump.json").string();
    ASSERT_EQ(Run("frames 1\n", dump, {"--window", "2400x1080"}), kExitDone);
    // The screen size belongs to the process and outlives the run. It is put back before the
    // checks, which read the dump and not the live screen.
    rt::Screen::SetSize(1280, 720);
    std::ifstream in(dump);
    const auto state = rt::Json::parse(in);
    EXPECT_EQ(state["screen"]["width"], 2400);
    EXPECT_EQ(state["screen"]["height"], 1080);
}

TEST_F(GameAppTest, TheAdsOptionSetsTheHouseAdsBehaviourFromTheRunsSeed) {
    struct Case {
        const char* fill;
        float fillRate;
        float loadFailureRate;
    };
    // Each after another, so that none reads what the run before it left.
    for (const Case& c : {Case{"flaky", 0.5f, 0.2f}, Case{"never", 0.0f, 0.0f}, Case{"always", 1.0f, 0.0f}}) {
        ASSERT_EQ(Run("frames 1\n", "", {"--ads", c.fill}), kExitDone) << c.fill;
        // Still readable after the run because the behaviour is kept for the whole process.
        const rt::AdBehaviour& behaviour = rt::AdServices::behaviour();
        EXPECT_EQ(behaviour.fillRate, c.fillRate) << c.fill;
        EXPECT_EQ(behaviour.loadFailureRate, c.loadFailureRate) << c.fill;
        // Run passes `--seed 3`, and the ads take the same seed.
        EXPECT_EQ(behaviour.seed, 3u) << c.fill;
    }
    EXPECT_EQ(Run("frames 1\n", "", {"--ads", "sometimes"}), kExitBadCommandLine);
    // Puts the default behaviour back, so later tests do not inherit the last fill setting.
    rt::AdServices::SetBehaviour(rt::AdBehaviour{});
}

// Numbers on the command line that would wrap, saturate or never end a run are refused before it starts.
TEST_F(GameAppTest, NumbersOutOfRangeOnTheCommandLineAreRefused) {
    const std::vector<std::vector<std::string>> refused = {
        {"--dt", "nan"},
        {"--dt", "inf"},
        {"--dt", "0"},
        {"--frames", "-1"},
        {"--frames", "99999999999999999999"},
        {"--seed", "-1"},
        {"--seed", "1e3"},
        {"--seed", "99999999999999999999999"},
        {"--days", "0"},
        {"--days", "99999999999"},
    };
    // Each pair is added to a command line that is otherwise accepted, so the refusal must come
    // from the pair.
    for (const auto& line : refused) {
        EXPECT_EQ(Run("frames 1\n", "", line), kExitBadCommandLine) << line[0] << " " << line[1];
    }
    // The same options with values in range are accepted, which shows that it was the numbers that
    // were refused.
    EXPECT_EQ(Run("frames 1\n", "", {"--dt", "0.05", "--frames", "2", "--days", "3"}), kExitDone);
}

TEST_F(GameAppTest, AMalformedScriptLineExitsWithOneBeforeAnythingRuns) {
    // The first line is valid, yet the whole script is parsed before any of it runs, so the bad
    // second line keeps "Level" from being written.
    ASSERT_EQ(Run("pref int Level 3\nfram 2\n"), kExitGameError);
    // Fails because the setting is missing; had the first command run, this would exit with
    // kExitDone.
    ASSERT_EQ(Run("expect-pref Level 3\n"), kExitGameError) << "the first command never ran";
}

rt::Json ReadDump(const std::filesystem::path& path) {
    std::ifstream in(path);
    return rt::Json::parse(in);
}

// Null when no object has exactly this path. The result points into `dump`, so the caller must
// keep that alive while using it.
const rt::Json* FindObject(const rt::Json& dump, std::string_view path) {
    for (const auto& object : dump["objects"]) {
        if (object["path"] == path) return &object;
    }
    return nullptr;
}

TEST_F(GameAppTest, AScriptPicksUpABoxAndThrowsItOntoTheGround) {
    // One run writes three dumps: 30 frames after the pick-up, 120 frames after the throw, and 30
    // frames later still.
    const auto held = (folder / "held.json").string();
    const auto thrown = (folder / "thrown.json").string();
    const auto later = (folder / "later.json").string();
    // A box of sneakers waiting outside the bought store, as a save left it.
    ASSERT_EQ(
        Run("pref int StorePurchased 1\npref string ManageDelivery {\"target\":[1]}\n"
            "load-scene FreeMode\nwait 1\naim Deliveries/RunnerSneakersBox\nkey tap I\nframes 30\ndump " +
            held + "\nkey tap T\nframes 120\ndump " + thrown + "\nframes 30\ndump " + later + "\n"),
        kExitDone);

    const rt::Json carried = ReadDump(held);
    // The path shows the parent: the box was under "Deliveries" when the script aimed at it, and
    // picking it up moved it below the player's eye.
    const rt::Json* box = FindObject(carried, "Player/Eye/PickUpPoint/RunnerSneakersBox");
    ASSERT_NE(box, nullptr) << "the box hangs under the pick-up point";
    EXPECT_EQ((*box)["layer"], "PickedObject");
    const rt::Json* throwButton = nullptr;
    for (const auto& object : carried["objects"]) {
        // Matched by the end of its path, so the test does not depend on where in the HUD the
        // button sits.
        if (std::string(object["path"]).ends_with("/Throw")) throwButton = &object;
    }
    ASSERT_NE(throwButton, nullptr);
    EXPECT_EQ((*throwButton)["inTree"], true);

    // Looks for the bare name, which fits a box without a parent; one still carried would have the
    // longer path under the player.
    const auto place = [](const rt::Json& dump) {
        const rt::Json* box = FindObject(dump, "RunnerSneakersBox");
        EXPECT_NE(box, nullptr) << "a thrown box is a root again";
        const auto& p = (*box)["position"];
        return rt::Vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    };
    const rt::Vec3 landed = place(ReadDump(thrown));
    EXPECT_LT(landed.y, 0.6f) << "it lies on the ground";
    // Compares the positions of two dumps 30 frames apart, so a box still falling or sliding would
    // fail here even if it were already low enough.
    EXPECT_LT(glm::distance(landed, place(ReadDump(later))), 0.01f) << "and rests there";
}

}  // namespace
}  // namespace app
