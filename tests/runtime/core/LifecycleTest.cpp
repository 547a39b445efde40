/*
 * Pins down when components receive their hooks as objects are created, switched, reparented and
 * destroyed, and how lookups and poses follow the tree. Recorders write hooks to the fixture's
 * journal as "Name.hook", and the tests compare that journal with the expected order; frames and
 * physics steps are counted on the recorder instead. Where only later hooks matter, the journal is
 * cleared after setup. Destruction finishes at the end of a frame, so tests run Frames before they
 * look at its hooks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/RuntimeFixture.h"

namespace rt::testing {
namespace {

using ::testing::ElementsAre;

class LifecycleTest : public RuntimeFixture {
protected:
    // Adds a recorder that journals from its first hook on.
    Recorder& Record(SceneObject& object) {
        // Holds the hooks back until this function returns. Without it, Add on an active object
        // would run the created and activated hooks before the recorder had its journal.
        Runtime::Construction construction(runtime);
        auto& recorder = object.Add<Recorder>();
        recorder.journal = &journal;
        return recorder;
    }
};

TEST_F(LifecycleTest, HooksRunInOrderAndFirstFrameComesBeforeTheFirstFrameCall) {
    SceneObject& a = runtime.CreateObject("A");
    Recorder& recorder = Record(a);
    // These two hooks have run by the time Record returns; the first-frame hook waits for a frame.
    EXPECT_THAT(journal, ElementsAre("A.created", "A.activated"));
    EXPECT_EQ(recorder.frames, 0);
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("A.created", "A.activated", "A.first-frame"));
    EXPECT_EQ(recorder.frames, 1);
    Frames(2);
    EXPECT_EQ(recorder.frames, 3);
    runtime.Destroy(a);
    EXPECT_EQ(journal.size(), 3u) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_THAT(journal,
                ElementsAre("A.created", "A.activated", "A.first-frame", "A.deactivated", "A.destroyed"));
}

TEST_F(LifecycleTest, ConstructionHoldsHooksUntilFieldsAreSet) {
    Recorder* recorder = nullptr;
    {
        Runtime::Construction construction(runtime);
        SceneObject& parent = runtime.CreateObject("Parent");
        SceneObject& child = runtime.CreateObject("Child", &parent);
        // Record opens a Construction of its own inside the outer one. Its end must not release
        // any hooks while the outer one is open, which the empty journal below confirms. The child
        // gets its recorder before the parent, so the final order comes from the tree and not from
        // the order of adding.
        Record(child);
        recorder = &Record(parent);
        EXPECT_TRUE(journal.empty());
    }
    // Parent before children when going live.
    EXPECT_THAT(journal,
                ElementsAre("Parent.created", "Parent.activated", "Child.created", "Child.activated"));
    EXPECT_TRUE(recorder->IsLive());
}

TEST_F(LifecycleTest, ParentChangesReachEveryDescendantChildrenFirstOnTheWayOut) {
    SceneObject& root = runtime.CreateObject("Root");
    SceneObject& middle = runtime.CreateObject("Middle", &root);
    SceneObject& leaf = runtime.CreateObject("Leaf", &middle);
    Record(root);
    Record(middle);
    Record(leaf);
    journal.clear();

    root.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("Leaf.deactivated", "Middle.deactivated", "Root.deactivated"));
    EXPECT_FALSE(leaf.activeInTree());
    // Only the effective state changed: the leaf's own switch is still on, and it is off in the
    // tree because of Root.
    EXPECT_TRUE(leaf.activeSelf());
    journal.clear();

    // A child switched off stays off when its parent comes back.
    middle.SetActive(false);
    // Middle was already inactive through Root, so turning off its own switch changes no effective
    // state and runs no hook.
    EXPECT_TRUE(journal.empty());
    root.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Root.activated"));
    EXPECT_FALSE(leaf.activeInTree());
}

TEST_F(LifecycleTest, CreatedRunsOnceWhenFirstActiveEvenIfDisabled) {
    SceneObject& object = runtime.CreateObject("A");
    object.SetActive(false);
    Recorder& recorder = Record(object);
    EXPECT_TRUE(journal.empty()) << "nothing runs on an inactive object";
    // Separates the two conditions: the created hook needs only an active object, while the
    // activated hook also needs an enabled component. Enabling it later therefore adds
    // "A.activated" without a second "A.created".
    recorder.SetEnabled(false);
    object.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("A.created"));
    recorder.SetEnabled(true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("A.created", "A.activated", "A.deactivated", "A.activated"));
}

TEST_F(LifecycleTest, ObjectsThatNeverWereActiveGetNoDestroyedCall) {
    SceneObject& object = runtime.CreateObject("A");
    object.SetActive(false);
    Record(object);
    runtime.Destroy(object);
    Frames(1);
    // The created hook never ran, so there is nothing for a deactivated or destroyed hook to pair
    // with.
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsSubtreeAndEmptiesRefsAtOnce) {
    SceneObject& parent = runtime.CreateObject("Parent");
    SceneObject& child = runtime.CreateObject("Child", &parent);
    Ref<SceneObject> parentRef(parent);
    Ref<Recorder> childRecorder(Record(child));
    runtime.Destroy(parent);
    // References and path lookups stop finding the subtree as soon as Destroy is called, although
    // the object leaves the list of roots, and its hooks run, only with the frame.
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(runtime.FindPath("Parent"), nullptr);
    Frames(1);
    EXPECT_TRUE(runtime.roots().empty());
    EXPECT_THAT(journal,
                ElementsAre("Child.created", "Child.activated", "Child.deactivated", "Child.destroyed"));
}

TEST_F(LifecycleTest, DestroyedComponentStopsGettingFramesAndLeavesItsObject) {
    SceneObject& object = runtime.CreateObject("A");
    Recorder& recorder = Record(object);
    Frames(1);
    runtime.Destroy(recorder);
    // Get skips a component marked for destruction at once; the component list is checked after
    // the frame that removes it.
    EXPECT_EQ(object.Get<Recorder>(), nullptr);
    Frames(1);
    EXPECT_EQ(object.components().size(), 0u);
    EXPECT_EQ(journal.back(), "A.destroyed");
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsOnTheNextOne) {
    struct Spawner : Component {
        COMPONENT_TYPE(Spawner)
        Recorder* spawned = nullptr;
        void OnFrame() override {
            // The guard limits this to one spawn. The new recorder must not join the frame in
            // progress, so its count is 0 after the first frame and 1 after the second.
            if (!spawned) spawned = &runtime().CreateObject("Spawned").Add<Recorder>();
        }
        // Goes through the object because a local struct cannot reach the fixture's runtime
        // member.
        Runtime& runtime() { return object().runtime(); }
    };
    Spawner& spawner = runtime.CreateObject("S").Add<Spawner>();
    Frames(1);
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_EQ(spawner.spawned->frames, 0);
    Frames(1);
    EXPECT_EQ(spawner.spawned->frames, 1);
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTime) {
    Recorder& recorder = Record(runtime.CreateObject("A"));
    Frames(60);  // one second at 60 frames a second: fifty 0.02 s steps
    EXPECT_EQ(recorder.physicsSteps, 50);
    // At scale 0 game time stands still, so no physics steps are added, while frame calls go on:
    // 60 + 60 = 120.
    Time::SetScale(0.0f);
    Frames(60);
    EXPECT_EQ(recorder.physicsSteps, 50);
    EXPECT_EQ(recorder.frames, 120);
    Time::SetScale(1.0f);
    Frames(1, 5.0f);  // a long frame is capped at a third of a second
    // Game time adds up to 1 s, then nothing at scale 0, then the capped third of a second. Real
    // time takes no cap or scale: 1 + 1 + 5 = 7.
    EXPECT_NEAR(runtime.clock().gameTime, 1.0 + 1.0 / 3.0, 1e-4);
    EXPECT_NEAR(runtime.clock().realTime, 7.0, 1e-4);
}

TEST_F(LifecycleTest, AppNotificationsReachLiveComponents) {
    Record(runtime.CreateObject("A"));
    SceneObject& off = runtime.CreateObject("Off");
    Record(off);
    // Switched off before the journal is cleared, so an "Off" entry could only come from a
    // notification that reached an inactive object.
    off.SetActive(false);
    journal.clear();
    runtime.NotifyAppPaused(true);
    runtime.NotifyAppPaused(false);
    runtime.NotifyAppQuit();
    EXPECT_THAT(journal, ElementsAre("A.paused", "A.resumed", "A.quit"));
}

TEST_F(LifecycleTest, LookupsFollowTreeOrderAndActivity) {
    SceneObject& root = runtime.CreateObject("Root");
    SceneObject& first = runtime.CreateObject("First", &root);
    SceneObject& second = runtime.CreateObject("Second", &root);
    // Created after Second but placed under First. A depth-first search finds its recorder first;
    // a search level by level or by creation time would find Second's.
    SceneObject& nested = runtime.CreateObject("Nested", &first);
    Recorder& inNested = nested.Add<Recorder>();
    Recorder& inSecond = second.Add<Recorder>();
    EXPECT_EQ(root.GetInChildren<Recorder>(), &inNested);
    // The search upwards starts with the object itself.
    EXPECT_EQ(nested.GetInParents<Recorder>(), &inNested);
    EXPECT_EQ(root.GetAllInChildren<Recorder>(), (std::vector<Recorder*>{&inNested, &inSecond}));
    first.SetActive(false);
    // Nested is inactive through First, so the default search passes over it; Visit::All still
    // counts both recorders.
    EXPECT_EQ(root.GetInChildren<Recorder>(), &inSecond);
    EXPECT_EQ(root.GetAllInChildren<Recorder>(Visit::All).size(), 2u);
    EXPECT_EQ(runtime.FindPath("Root/First/Nested"), &nested);
    EXPECT_EQ(runtime.FindPath("Root/Missing"), nullptr);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    SceneObject& a = runtime.CreateObject("A");
    a.SetPosition({10, 0, 0});
    a.SetEulerAngles({0, 90, 0});
    SceneObject& b = runtime.CreateObject("B");
    b.SetPosition({1, 2, 3});

    // Keeping the world pose means that the local one is recomputed: the offset from A is (-9, 2,
    // 3), which in A's turned frame is a local position of about (-3, 2, -9).
    b.SetParent(&a, true);
    EXPECT_NEAR(glm::distance(b.position(), Vec3(1, 2, 3)), 0.0f, 1e-4f);
    EXPECT_EQ(b.parent(), &a);

    SceneObject& c = runtime.CreateObject("C");
    c.SetLocalPosition({0, 0, -1});  // one step forward
    // Here the local position is kept, so the world position jumps from (0, 0, -1) to the one
    // checked below.
    c.SetParent(&a, false);
    // A turned 90 degrees about Y faces -X: its forward step lands at x = 9.
    EXPECT_NEAR(glm::distance(c.position(), Vec3(9, 0, 0)), 0.0f, 1e-4f);

    b.SetParent(&b);
    EXPECT_TRUE(Log::Contains("cannot become a child"));
    // C is already a child of A, so this would close a loop just as parenting B to itself would.
    // The call leaves A a root.
    a.SetParent(&c);
    EXPECT_EQ(a.parent(), nullptr);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDeactivates) {
    SceneObject& off = runtime.CreateObject("Off");
    off.SetActive(false);
    SceneObject& object = runtime.CreateObject("A");
    Record(object);
    journal.clear();
    // The object's own switch is not touched; an inactive ancestor is enough to deactivate it.
    object.SetParent(&off);
    EXPECT_THAT(journal, ElementsAre("A.deactivated"));
}

}  // namespace
}  // namespace rt::testing
