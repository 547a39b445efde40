#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/PhysicsFixture.h"

namespace rt::testing {
namespace {

using Calls = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {
protected:
    // A kinematic unit box with a recorder, moved by code.
    SceneObject& Walker(const std::string& name, const Vec3& position) {
        SceneObject& walker = Box(name, position, Vec3(1.0f), 1.0f);
        walker.Get<PhysicsBody>()->isKinematic = true;
        walker.Add<PhysicsRecorder>();
        return walker;
    }
};

TEST_F(TriggerTest, EnteringAndLeavingAreReportedOnceEachToBothSidesAtTheRealBoundary) {
    // The volume spans x in [-1, 1]; the walker's faces are 0.5 from its centre.
    SceneObject& volume = TriggerBox("Volume", {0, 0, 0}, {2, 2, 2});
    SceneObject& walker = Walker("Walker", {-3, 0, 0});
    struct Step {
        float x;
        Calls volumeCalls;
    } path[] = {
        {-1.6f, {}},                   // 0.1 apart: the bounds overlap, the shapes do not
        {-1.45f, {"entered Walker"}},  // 0.05 inside
        {-1.0f, {"entered Walker"}},
        {0.0f, {"entered Walker"}},
        {1.45f, {"entered Walker"}},
        {1.6f, {"entered Walker", "left Walker"}},
        {3.0f, {"entered Walker", "left Walker"}},
    };
    for (const Step& step : path) {
        walker.SetPosition({step.x, 0, 0});
        Steps(1);
        EXPECT_EQ(CallsOf(volume), step.volumeCalls) << "at x = " << step.x;
    }
    EXPECT_EQ(CallsOf(walker), (Calls{"entered Volume", "left Volume"}));
}

TEST_F(TriggerTest, ADynamicBodyFallingThroughIsReported) {
    SceneObject& volume = TriggerBox("Volume", {0, 0, 0}, {4, 1, 4});
    Box("Crate", {0, 3, 0}, Vec3(0.5f), 1.0f).Add<PhysicsRecorder>();
    RunFor(2.0f);
    EXPECT_EQ(CallsOf(volume), (Calls{"entered Crate", "left Crate"}));
}

TEST_F(TriggerTest, DeactivatingOrDestroyingWhatIsInsideLeavesAtOnce) {
    SceneObject& volume = TriggerBox("Volume", {0, 0, 0}, {8, 4, 4});
    SceneObject& first = Walker("First", {0, 0, 0});
    SceneObject& second = Walker("Second", {2, 0, 0});
    SceneObject& third = Walker("Third", {-2, 0, 0});
    Steps(1);
    ASSERT_EQ(CallsOf(volume).size(), 3u);

    first.SetActive(false);
    EXPECT_EQ(CallsOf(volume).back(), "left First") << "on deactivation, before any step";
    runtime.Destroy(second);
    Frames(1, 0.0f);  // destruction runs at the end of the frame
    EXPECT_EQ(CallsOf(volume).back(), "left Second");
    third.Get<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(CallsOf(volume).back(), "left Third");
    EXPECT_EQ(CallsOf(third), (Calls{"entered Volume", "left Volume"})) << "its other components are told";
    Steps(3);
    EXPECT_EQ(CallsOf(volume).size(), 6u) << "nothing twice";

    first.SetActive(true);
    third.Get<BoxCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(CallsOf(volume).size(), 8u) << "back inside: entered again";
}

TEST_F(TriggerTest, DeactivatingTheTriggerTellsWhatWasInside) {
    SceneObject& volume = TriggerBox("Volume", {0, 0, 0}, {4, 4, 4});
    SceneObject& walker = Walker("Walker", {0, 0, 0});
    Steps(1);
    volume.SetActive(false);
    EXPECT_EQ(CallsOf(walker), (Calls{"entered Volume", "left Volume"}));
    EXPECT_EQ(CallsOf(volume), (Calls{"entered Walker"})) << "an inactive object hears nothing";
    volume.SetActive(true);
    Steps(1);
    EXPECT_EQ(CallsOf(walker).back(), "entered Volume");
}

TEST_F(TriggerTest, WhichPairsReport) {
    SceneObject& volume = TriggerBox("Volume", {0, 0, 0}, {8, 4, 8});
    Box("Shelf", {3, 0, 3}).Add<PhysicsRecorder>();  // static inside a static trigger: no calls
    TriggerBox("Zone", {-3, 0, 3}, {1, 1, 1});       // static trigger in a static trigger: none either
    // A truck carrying its own trigger: it meets the volume, but not its own chassis.
    SceneObject& truck = Walker("Truck", {0, 0, -2});
    SceneObject& sensor = TriggerBox("Sensor", {0, 0, -2}, {3, 1, 3});
    sensor.SetParent(&truck);
    Steps(2);
    Calls volumeCalls = CallsOf(volume);
    std::sort(volumeCalls.begin(), volumeCalls.end());
    EXPECT_EQ(volumeCalls, (Calls{"entered Sensor", "entered Truck"}));
    EXPECT_EQ(CallsOf(sensor), (Calls{"entered Volume"}));
    EXPECT_TRUE(CallsOf(*runtime.FindPath("Shelf")).empty());
    EXPECT_TRUE(CallsOf(*runtime.FindPath("Zone")).empty());

    // The truck drives onto the shelf: its sensor meets a static solid, and a static trigger.
    truck.SetPosition({3, 0, 3.9f});
    Steps(1);
    EXPECT_EQ(CallsOf(*runtime.FindPath("Shelf")), (Calls{"contact Truck", "entered Sensor"}));
    truck.SetPosition({-3, 0, 4.8f});
    Steps(1);
    EXPECT_EQ(CallsOf(*runtime.FindPath("Zone")), (Calls{"entered Sensor"}));
}

TEST_F(TriggerTest, CallsCausedWhileDeliveringJoinTheQueue) {
    // The volume switches off whatever enters it.
    struct Remover : Component {
        COMPONENT_TYPE(Remover)
        void OnTriggerEntered(Collider& other) override { other.object().SetActive(false); }
    };
    SceneObject& volume = TriggerBox("Volume", {0, 0, 0}, {4, 4, 4});
    volume.Add<Remover>();
    SceneObject& first = Walker("First", {-1, 0, 0});
    Walker("Second", {1, 0, 0});
    Steps(2);
    // Calls caused while delivering join the end of the queue.
    EXPECT_EQ(CallsOf(volume), (Calls{"entered First", "entered Second", "left First", "left Second"}));
    EXPECT_TRUE(CallsOf(first).empty()) << "the trigger's side is told first, and deactivated it";
}

}  // namespace
}  // namespace rt::testing
