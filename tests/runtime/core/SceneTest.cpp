/*
 * Drives scene registration, loading and unloading through a Runtime. Scenes are builder functions
 * registered under a name and a build index; a load drops the old objects, runs the builder and
 * then lets the hooks of the new components run, which Recorder components write to the journal.
 * The tests compare three ways to load: at once, at the end of the frame, and asynchronously with
 * a separate permission to activate. They also follow a failed build, whose status goes to the
 * caller of an immediate load but ends the run in the other two cases.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/RuntimeFixture.h"

namespace rt::testing {
namespace {

class SceneTest : public RuntimeFixture {
protected:
    // Uses EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    SceneTest() {
        EXPECT_TRUE(runtime.scenes().Register("First", 0, [](Runtime& r) {
            r.CreateObject("FirstRoot");
            return Status::Ok();
        }));
        EXPECT_TRUE(runtime.scenes().Register("Second", 1, [this](Runtime& r) {
            auto& recorder = r.CreateObject("SecondRoot").Add<Recorder>();
            recorder.journal = &journal;
            return Status::Ok();
        }));
        // Makes a part of itself (a recorder under a root), then finds its data broken.
        EXPECT_TRUE(runtime.scenes().Register("Broken", 2, [this](Runtime& r) {
            SceneObject& root = r.CreateObject("BrokenRoot");
            // The recorder is there so that any hook run on the half-built scene would leave an
            // entry in the journal.
            r.CreateObject("Part", &root).Add<Recorder>().journal = &journal;
            return Status::Failure("broken.json: shelves[2].position: expected 3 numbers");
        }));
    }

    // The builder's own failure text comes after a prefix that names the scene.
    static constexpr const char* kBrokenError =
        "scene \"Broken\" cannot be built: broken.json: shelves[2].position: expected 3 numbers";
};

TEST_F(SceneTest, LoadingReplacesEveryObjectExceptThoseKeptAcrossLoads) {
    ASSERT_TRUE(runtime.LoadSceneNow("First"));
    SceneObject& music = runtime.CreateObject("Radio");
    SceneObject& child = runtime.CreateObject("Track", &music);
    runtime.KeepAcrossLoads(child);  // keeps its root
    EXPECT_EQ(runtime.activeScene().name, "First");

    ASSERT_TRUE(runtime.LoadScene(1));
    EXPECT_NE(runtime.FindPath("FirstRoot"), nullptr) << "the load happens at the end of the frame";
    // LoadScene only queued the change; this frame carries it out.
    Frames(1);
    EXPECT_EQ(runtime.FindPath("FirstRoot"), nullptr);
    EXPECT_NE(runtime.FindPath("Radio/Track"), nullptr);
    EXPECT_NE(runtime.FindPath("SecondRoot"), nullptr);
    EXPECT_EQ(runtime.activeScene().buildIndex, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"SecondRoot.created", "SecondRoot.activated"}));
}

TEST_F(SceneTest, AnUnloadedSceneCanStillReadItsObjectsWhileDeactivating) {
    // Reads another object of its scene from its deactivation hook, and writes "(gone)" if the
    // reference no longer leads to one.
    struct Saver : Component {
        COMPONENT_TYPE(Saver)
        Ref<SceneObject> sibling;
        std::string* saved = nullptr;
        void OnDeactivated() override { *saved = sibling ? sibling->name() : "(gone)"; }
    };
    std::string saved;
    ASSERT_TRUE(runtime.scenes().Register("Shop", 3, [&saved](Runtime& r) {
        SceneObject& root = r.CreateObject("Shop");
        SceneObject& unit = r.CreateObject("Unit", &root);
        Saver& saver = r.CreateObject("Shelf", &root).Add<Saver>();
        // The sibling is made before the shelf, so the test would catch an unload that deactivates
        // and frees objects one by one in creation order.
        saver.sibling = Ref<SceneObject>(unit);
        saver.saved = &saved;
        return Status::Ok();
    }));
    ASSERT_TRUE(runtime.LoadSceneNow("Shop"));
    // Unloading the shop runs the hook while the local string still exists; the saver holds a bare
    // pointer to it and must not outlive this function.
    ASSERT_TRUE(runtime.LoadSceneNow("First"));
    EXPECT_EQ(saved, "Unit");
}

TEST_F(SceneTest, UnknownScenesWriteAnErrorAndChangeNothing) {
    ASSERT_TRUE(runtime.LoadSceneNow("First"));
    EXPECT_FALSE(runtime.LoadScene("Nowhere"));
    EXPECT_FALSE(runtime.LoadScene(7));
    EXPECT_EQ(runtime.LoadSceneAsync("Nowhere"), nullptr);
    // Gives a wrongly queued load the frame end it would need to take effect, so that the checks
    // below mean something.
    Frames(1);
    EXPECT_EQ(runtime.activeScene().name, "First");
    EXPECT_NE(runtime.FindPath("FirstRoot"), nullptr);
    EXPECT_TRUE(Log::Contains("\"Nowhere\""));
    EXPECT_TRUE(Log::Contains("build index"));
    // Build index 5 is free, so it is the name alone that gets this refused.
    EXPECT_FALSE(runtime.scenes().Register("First", 5, [](Runtime&) { return Status::Ok(); }));
    const Status unknown = runtime.LoadSceneNow("Nowhere");
    EXPECT_EQ(unknown.error(), "cannot load scene \"Nowhere\": no scene of that name is registered");
    EXPECT_EQ(runtime.activeScene().name, "First");
    // The run error is a Status, so true means that the run has no error.
    EXPECT_TRUE(runtime.runError()) << "only a failed build ends the run";
}

TEST_F(SceneTest, AFailedBuildComesOutOfLoadSceneNowAndLeavesNoSceneBehind) {
    ASSERT_TRUE(runtime.LoadSceneNow("First"));
    // The old scene is unloaded before the builder runs, so a failure cannot fall back to it: the
    // runtime is left with an empty scene name.
    const Status loaded = runtime.LoadSceneNow("Broken");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), kBrokenError);
    EXPECT_EQ(runtime.FindPath("FirstRoot"), nullptr) << "the old scene was unloaded";
    EXPECT_EQ(runtime.FindPath("BrokenRoot"), nullptr) << "what the builder made is gone";
    EXPECT_EQ(runtime.activeScene().name, "");
    // Two more frames give any hook still waiting the chance to run before the journal is checked.
    Frames(2);
    EXPECT_TRUE(journal.empty()) << "no hook of the half-built scene ran";
    EXPECT_TRUE(runtime.runError()) << "the caller has the status: the run goes on";
    EXPECT_FALSE(runtime.quitRequested());
    // A failed build leaves the runtime usable, and a later load works as usual.
    EXPECT_TRUE(runtime.LoadSceneNow("First"));
}

// A scene change asked for during play (a script's load-scene between frames aside: a component's
// LoadScene, a loading screen's activation) has nobody to hand its status to: it ends the run.
class SceneChangeDuringPlayTest : public SceneTest {
protected:
    SceneChangeDuringPlayTest() { Log::SetEchoToStderr(false); }
    // The echo setting is static and would carry over into later tests. Restoring it here also
    // covers a test body left early by a failed ASSERT.
    ~SceneChangeDuringPlayTest() override { Log::SetEchoToStderr(true); }

    // The end state shared by both routes, checked after the frame that ran the failing builder.
    void ExpectTheRunEndedWithTheBrokenScene() {
        EXPECT_EQ(runtime.runError().error(), kBrokenError);
        EXPECT_TRUE(runtime.quitRequested()) << "the front end stops after this frame";
        EXPECT_TRUE(Log::Contains(kBrokenError));
        EXPECT_EQ(runtime.FindPath("BrokenRoot"), nullptr);
        EXPECT_EQ(runtime.activeScene().name, "");
        EXPECT_TRUE(journal.empty());
    }
};

TEST_F(SceneChangeDuringPlayTest, AFailedLoadEndsTheRunWithItsError) {
    ASSERT_TRUE(runtime.LoadSceneNow("First"));
    // Succeeds although the scene is broken: the name is known, and the builder does not run
    // before the end of the frame, so the run error is still clear on the next line.
    ASSERT_TRUE(runtime.LoadScene("Broken"));
    EXPECT_TRUE(runtime.runError());
    Frames(1);
    ExpectTheRunEndedWithTheBrokenScene();
}

TEST_F(SceneChangeDuringPlayTest, AFailedAsynchronousActivationEndsTheRunWithItsError) {
    ASSERT_TRUE(runtime.LoadSceneNow("First"));
    auto load = runtime.LoadSceneAsync("Broken");
    ASSERT_NE(load, nullptr);
    // Allowed from the start, so that only the progress holds the activation back; two frames are
    // not enough and the third is.
    load->allowActivation = true;
    Frames(2);
    EXPECT_FALSE(runtime.quitRequested());
    Frames(1);  // the progress reaches 0.9: it activates
    EXPECT_TRUE(load->isDone());
    ExpectTheRunEndedWithTheBrokenScene();
}

TEST_F(SceneTest, AsynchronousLoadHoldsAtNineTenthsUntilAllowed) {
    ASSERT_TRUE(runtime.LoadSceneNow("First"));
    auto load = runtime.LoadSceneAsync("Second");
    ASSERT_NE(load, nullptr);
    // Far more frames than the three a permitted load takes, so it is the missing permission that
    // keeps the first scene active.
    Frames(30);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(runtime.activeScene().name, "First");
    load->allowActivation = true;
    // The progress is already at 0.9, so a single frame completes the load.
    Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(runtime.activeScene().name, "Second");
    EXPECT_EQ(runtime.FindPath("FirstRoot"), nullptr);
}

TEST_F(SceneTest, AnotherNameFindsTheSceneWhichStillLoadsUnderItsOwnName) {
    ASSERT_TRUE(runtime.scenes().AddOtherName("Second", "Later"));
    EXPECT_FALSE(runtime.scenes().AddOtherName("Second", "First")) << "a scene's name is taken";
    EXPECT_FALSE(runtime.scenes().AddOtherName("First", "Later")) << "another scene's other name is taken";
    EXPECT_FALSE(runtime.scenes().AddOtherName("Nowhere", "Somewhere")) << "no such scene";
    // Other names and scene names share one space: "Later" is refused for a new scene even though
    // index 7 is free.
    EXPECT_FALSE(runtime.scenes().Register("Later", 7, [](Runtime&) { return Status::Ok(); }));

    ASSERT_TRUE(runtime.LoadSceneNow("Later"));
    EXPECT_EQ(runtime.activeScene().name, "Second");
    EXPECT_EQ(runtime.activeScene().buildIndex, 1);
    // Compares what the two lookups return, so the other name must lead to the very entry that has
    // index 1, not to a copy.
    EXPECT_EQ(runtime.scenes().FindNamedOrNumbered("Later"), runtime.scenes().Find(1));
}

TEST_F(SceneTest, ScenesAreListedByBuildIndex) {
    // Registered last with the lowest index. Sorted, the indices are -1, 0, 1 and 2, which puts
    // "Second" at position 2 and "Broken" at 3.
    ASSERT_TRUE(runtime.scenes().Register("Zero-Minus", -1, [](Runtime&) { return Status::Ok(); }));
    const auto all = runtime.scenes().All();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]->name, "Zero-Minus");
    EXPECT_EQ(all[2]->name, "Second");
    EXPECT_EQ(all[3]->name, "Broken");
}

}  // namespace
}  // namespace rt::testing
