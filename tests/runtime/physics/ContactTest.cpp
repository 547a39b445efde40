/*
 * Checks when contacts are reported and what each side is told. Recorder components on the
 * touching objects keep a list of calls, which is compared after bodies have landed or been moved.
 * A touch is reported when it begins and not again while it lasts; parting and touching anew gives
 * a new report. Normals and relative velocities are given from the receiver's view, so the two
 * sides see them with opposite signs.
 */
#include <gtest/gtest.h>

#include "tests/support/PhysicsFixture.h"

namespace rt::testing {
namespace {

using Calls = std::vector<std::string>;

class ContactTest : public PhysicsFixture {};

TEST_F(ContactTest, ALandingIsReportedOnceToBothSidesWithTheOthersDetails) {
    SceneObject& floor = Floor();
    floor.SetTag("Terrain");
    floor.Add<PhysicsRecorder>();
    SceneObject& crate = Box("Crate", {0, 1, 0}, Vec3(0.5f), 3.0f);
    crate.SetTag("Bag");
    crate.Add<PhysicsRecorder>();
    RunFor(2.0f);  // it lands and settles, touching all the while
    ASSERT_EQ(CallsOf(floor), (Calls{"contact Crate"}));
    ASSERT_EQ(CallsOf(crate), (Calls{"contact Floor"}));

    const Contact& seenByCrate = crate.Get<PhysicsRecorder>()->contacts[0];
    EXPECT_EQ(seenByCrate.other.get(), &floor);
    EXPECT_EQ(seenByCrate.otherTag, "Terrain");
    // A static collider has no body, so receivers must test `otherBody` before using it.
    EXPECT_FALSE(seenByCrate.otherBody) << "the floor is static";
    EXPECT_EQ(seenByCrate.otherCollider.get(), floor.Get<BoxCollider>());
    ASSERT_FALSE(seenByCrate.points.empty());
    for (const ContactPoint& point : seenByCrate.points) {
        ExpectNear(point.normal, {0, 1, 0}, 1e-3f, "from the floor toward the crate");
        EXPECT_NEAR(point.point.y, 0.0f, 0.05f);
    }
    // The relative velocity is the other's minus the receiver's own. The crate falls 0.75 and
    // lands at about 3.8 m/s, so it sees the resting floor come up at that speed.
    EXPECT_GT(seenByCrate.relativeVelocity.y, 3.0f) << "the floor rises toward the falling crate";

    const Contact& seenByFloor = floor.Get<PhysicsRecorder>()->contacts[0];
    EXPECT_EQ(seenByFloor.otherName, "Crate");
    EXPECT_EQ(seenByFloor.otherTag, "Bag");
    ASSERT_TRUE(seenByFloor.otherBody);
    EXPECT_EQ(seenByFloor.otherBody->mass, 3.0f);
    ExpectNear(seenByFloor.points[0].normal, {0, -1, 0}, 1e-3f, "from the crate toward the floor");
    EXPECT_NEAR(seenByFloor.relativeVelocity.y, -seenByCrate.relativeVelocity.y, 1e-5f);

    // Lifted off and dropped again: a new contact.
    crate.SetPosition({0, 1, 0});
    // Setting the position above the floor ends the touch, so the second landing counts as a new
    // one.
    RunFor(2.0f);
    EXPECT_EQ(CallsOf(crate), (Calls{"contact Floor", "contact Floor"}));
}

TEST_F(ContactTest, TheOthersBodyCanBePushedFromTheCall) {
    // Whatever touches the bumper is pushed up.
    struct Bumper : Component {
        COMPONENT_TYPE(Bumper)
        void OnContact(const Contact& contact) override {
            // An impulse of 5 times the mass gives 5 m/s upward whatever the mass.
            if (contact.otherBody)
                contact.otherBody->AddForce({0, 5 * contact.otherBody->mass, 0}, PushMode::Impulse);
        }
    };
    Floor().Add<Bumper>();
    SceneObject& ball = runtime.CreateObject("Ball");
    ball.SetPosition({0, 0.6f, 0});
    ball.Add<SphereCollider>();
    ball.Add<PhysicsBody>().mass = 2.0f;
    // The ball starts 0.1 above the floor and needs about 0.14 s, or seven steps, to reach it.
    // Eight steps end just after the push, before gravity has taken much of the 5 m/s.
    Steps(8);
    EXPECT_GT(ball.Get<PhysicsBody>()->velocity().y, 3.0f);
}

TEST_F(ContactTest, KinematicBodiesReportTouchingStaticOnesAndEachOther) {
    SceneObject& wall = Box("Wall", {0, 0, 0});
    wall.Add<PhysicsRecorder>();
    SceneObject& mover = Box("Mover", {3, 0, 0}, Vec3(1.0f), 1.0f);
    mover.Get<PhysicsBody>()->isKinematic = true;
    mover.Add<PhysicsRecorder>();
    SceneObject& other = Box("Other", {6, 0, 0}, Vec3(1.0f), 1.0f);
    other.Get<PhysicsBody>()->isKinematic = true;
    Steps(1);
    // Unit boxes touch when their centres are 1 apart. At 0.9 the mover overlaps the wall by 0.1,
    // and at 5.1 it overlaps the other box at 6 by as much.
    mover.SetPosition({0.9f, 0, 0});
    Steps(2);
    mover.SetPosition({5.1f, 0, 0});
    Steps(2);
    EXPECT_EQ(CallsOf(mover), (Calls{"contact Wall", "contact Other"}));
    EXPECT_EQ(CallsOf(wall), (Calls{"contact Mover"}));
    ExpectNear(other.position(), {6, 0, 0}, 1e-6f, "kinematic bodies do not push each other");
}

TEST_F(ContactTest, ABodyWithoutContactResponseReportsButPushesNothing) {
    SceneObject& ghost = Box("Ghost", {0, 0, 0}, Vec3(1.0f), 1.0f);
    PhysicsBody& body = *ghost.Get<PhysicsBody>();
    body.isKinematic = true;
    // The body still takes part in contact detection but no longer holds anything up.
    body.contactResponse = false;
    ghost.Add<PhysicsRecorder>();
    SceneObject& crate = Box("Crate", {0, 2, 0}, Vec3(1.0f), 1.0f);
    // In one second of free fall the crate drops about 4.9, from 2 to about -2.9. Resting on the
    // ghost it would have stayed at 1.
    RunFor(1.0f);
    EXPECT_EQ(CallsOf(ghost), (Calls{"contact Crate"}));
    EXPECT_LT(crate.position().y, -1.0f) << "fell through";
}

}  // namespace
}  // namespace rt::testing
