/*
 * Moves bodies through a stepped physics world and checks their velocities and poses: pushes,
 * torques, kinematic switching, gravity, sleep, and colliders that join or leave a body. Tests
 * place boxes with the fixture's helpers, advance by steps of 0.02 s or by seconds, and compare
 * with values worked out by hand. Pushes that set a velocity directly are read at once; forces,
 * new poses and new parents are read after a step.
 */
#include <gtest/gtest.h>

#include "tests/support/PhysicsFixture.h"

namespace rt::testing {
namespace {

class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, AnImpulseThrownBoxFallsAndComesToRestOnTheFloor) {
    Floor();
    SceneObject& box = Box("Box", {0, 2, 0}, Vec3(0.5f), 2.0f);
    PhysicsBody& body = *box.Get<PhysicsBody>();
    body.AddForce({4, 6, 0}, PushMode::Impulse);  // 2 m/s sideways and 3 m/s up on 2 kg
    ExpectNear(body.velocity(), {2, 3, 0}, 1e-4f, "at once");
    // Ten steps are 0.2 s. At 3 m/s gravity needs about 0.3 s to stop the rise, so the box is
    // still above its start.
    Steps(10);
    EXPECT_GT(box.position().y, 2.0f) << "still rising";
    RunFor(4.0f);
    // The floor's top is at y = 0 and the box is 0.5 high, so its centre rests at 0.25.
    EXPECT_NEAR(box.position().y, 0.25f, 0.02f) << "resting on the floor";
    EXPECT_GT(box.position().x, 1.0f) << "thrown sideways";
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
}

TEST_F(BodyTest, PushModesChangeTheVelocityAsDocumented) {
    // Force divides by the mass and multiplies by the step: 2 / 2 * 0.02 = 0.02 m/s. Acceleration
    // leaves out the mass (0.04), Impulse leaves out the time (1) and VelocityChange leaves out
    // both (2). The value 3 is expected to change nothing.
    struct Case {
        PushMode mode;
        Vec3 expected;  // after one step, for a push of (2, 0, 0) on 2 kg without gravity
    } cases[] = {
        {PushMode::Force, {2.0f / 2.0f * 0.02f, 0, 0}},
        {PushMode::Acceleration, {2.0f * 0.02f, 0, 0}},
        {PushMode::Impulse, {1, 0, 0}},
        {PushMode::VelocityChange, {2, 0, 0}},
        {static_cast<PushMode>(3), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SceneObject& box = Box("Box", {0, 5, 0}, Vec3(1.0f), 2.0f);
        PhysicsBody& body = *box.Get<PhysicsBody>();
        // With gravity on, each step would add about 0.2 m/s downward and spoil the comparison.
        body.useGravity = false;
        body.AddForce({2, 0, 0}, c.mode);
        Steps(1);
        ExpectNear(body.velocity(), c.expected, 1e-4f, "push mode " + std::to_string(int(c.mode)));
        Steps(1);
        ExpectNear(body.velocity(), c.expected, 1e-4f, "a force acts for one step only");
        runtime.Destroy(box);
        // Destruction is completed by the frame, so the box is gone before the next case puts one
        // in the same place.
        Frames(1);
    }
}

TEST_F(BodyTest, TorquesTurnTheBody) {
    SceneObject& box = Box("Box", {0, 5, 0}, Vec3(1.0f), 1.0f);
    PhysicsBody& body = *box.Get<PhysicsBody>();
    body.useGravity = false;
    body.AddTorque({0, 3, 0}, PushMode::VelocityChange);
    ExpectNear(body.angularVelocity(), {0, 3, 0}, 1e-4f, "velocity change");
    // Clears the 3 rad/s so that the next reading comes from the acceleration alone: 2 * 0.02 =
    // 0.04 rad/s.
    body.SetAngularVelocity({0, 0, 0});
    body.AddTorque({0, 2, 0}, PushMode::Acceleration);
    Steps(1);
    ExpectNear(body.angularVelocity(), {0, 2 * 0.02f, 0}, 1e-4f, "acceleration, whatever the inertia");
    // Half a second at 0.04 rad/s turns the box by about 0.02 rad, twice the limit checked.
    Steps(25);
    EXPECT_GT(glm::angle(box.rotation()), 0.01f) << "the pose follows";
}

TEST_F(BodyTest, AKinematicBodyStaysWhereItWasMadeKinematicAndFollowsItsObject) {
    SceneObject& box = Box("Box", {0, 10, 0}, Vec3(1.0f), 1.0f);
    PhysicsBody& body = *box.Get<PhysicsBody>();
    // Half a second of free fall is a little over 1.2 m, which takes the box from 10 to below 9.
    Steps(25);
    const Vec3 caught = box.position();
    EXPECT_LT(caught.y, 9.0f) << "falling";
    body.isKinematic = true;
    ExpectNear(body.velocity(), Vec3(0.0f), 1e-6f, "stopped at once");
    Steps(50);
    ExpectNear(box.position(), caught, 1e-5f, "no gravity");
    body.AddForce({0, 100, 0}, PushMode::Impulse);
    body.SetVelocity({5, 0, 0});
    Steps(5);
    ExpectNear(box.position(), caught, 1e-5f, "no pushes");

    box.SetPosition({4, 1, 0});
    // The step carries the object's new pose into the world. The ray from above then meets the top
    // of the unit box at 1 + 0.5 = 1.5.
    Steps(1);
    const auto hit = world().Raycast({4, 5, 0}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit) << "follows its object";
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-3f);
    ExpectNear(box.position(), {4, 1, 0}, 1e-6f, "not written back");

    // The impulse given while kinematic must not have been saved up: on 1 kg it would now throw
    // the box up at 100 m/s instead of letting it fall.
    body.isKinematic = false;
    Steps(25);
    EXPECT_LT(box.position().y, 0.5f) << "falls again once dynamic";
}

TEST_F(BodyTest, MovingADynamicBodyByCodePutsItThere) {
    SceneObject& box = Box("Box", {0, 10, 0}, Vec3(1.0f), 1.0f);
    Steps(10);
    box.SetPosition({5, 20, 0});
    // The step has to take over the object's pose rather than write the body's old one back. It
    // also moves the box about 0.04 down, hence 19.9 and not 20.
    Steps(1);
    EXPECT_NEAR(box.position().x, 5.0f, 1e-4f);
    EXPECT_GT(box.position().y, 19.9f);
    // Eleven steps of falling give about 2.2 m/s. Had the move reset the speed, one step would
    // give only 0.2.
    EXPECT_LT(box.Get<PhysicsBody>()->velocity().y, -1.0f) << "keeps falling at its speed";
}

TEST_F(BodyTest, GravityCanBeSwitchedOffPerBodyAndChangedForTheWorld) {
    SceneObject& floating = Box("Floating", {0, 10, 0}, Vec3(1.0f), 1.0f);
    floating.Get<PhysicsBody>()->useGravity = false;
    SceneObject& falling = Box("Falling", {5, 10, 0}, Vec3(1.0f), 1.0f);
    // 50 steps of 0.02 s make one second, so the falling box reaches 9.81 m/s.
    Steps(50);
    EXPECT_NEAR(floating.position().y, 10.0f, 1e-5f);
    EXPECT_NEAR(falling.Get<PhysicsBody>()->velocity().y, -9.81f, 0.01f);
    world().SetGravity({0, 0, 0});
    // The speed gathered so far would remain without gravity, so it is cleared before checking
    // that none is added.
    falling.Get<PhysicsBody>()->SetVelocity({0, 0, 0});
    Steps(10);
    ExpectNear(falling.Get<PhysicsBody>()->velocity(), Vec3(0.0f), 1e-5f, "no gravity");
}

TEST_F(BodyTest, DestroyingTheBodyLeavesItsCollidersStatic) {
    Floor();
    SceneObject& box = Box("Box", {0, 10, 0}, Vec3(1.0f), 1.0f);
    Steps(20);
    runtime.Destroy(*box.Get<PhysicsBody>());
    // The body component is gone only after a frame has passed; the object and its collider stay.
    Frames(1, 0.0f);
    const Vec3 left = box.position();
    Steps(50);
    ExpectNear(box.position(), left, 1e-6f, "stays where it was");
    const auto hit = world().Raycast({0, 20, 0}, {0, -1, 0}, 30.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &box);
    // The collider is still hit but no longer belongs to a body.
    EXPECT_EQ(hit->body, nullptr);

    SceneObject& dropped = Box("Dropped", {0, 12, 0}, Vec3(0.5f), 1.0f);
    RunFor(2.0f);
    // 0.75 is half the height of the unit box plus half the height of the dropped one: 0.5 + 0.25.
    EXPECT_NEAR(dropped.position().y, left.y + 0.75f, 0.02f) << "lands on the now static box";
}

TEST_F(BodyTest, CollidersOnChildrenArePartsOfTheBody) {
    Floor();
    // A dumbbell: two spheres on children, none on the body's own object.
    SceneObject& bell = runtime.CreateObject("Bell");
    bell.SetPosition({0, 3, 0});
    // The body comes before any collider exists, so the spheres have to join it when they are
    // added to the children.
    bell.Add<PhysicsBody>();
    for (float x : {-1.0f, 1.0f}) {
        SceneObject& end = runtime.CreateObject("End", &bell);
        end.SetLocalPosition({x, 0, 0});
        end.Add<SphereCollider>().radius = 0.3f;
    }
    RunFor(3.0f);
    EXPECT_NEAR(bell.position().y, 0.3f, 0.02f) << "both ends rest on the floor";
    EXPECT_NEAR(bell.Child(0)->position().y, 0.3f, 0.02f);
    EXPECT_NEAR(glm::distance(bell.Child(0)->position(), bell.Child(1)->position()), 2.0f, 1e-3f);

    // A child that gets its own body leaves the compound and moves alone.
    SceneObject& loose = *bell.Child(1);
    // Ten steps at 5 m/s upward, less gravity, lift the sphere by about 0.78 to about 1.08, while
    // the end left behind stays on the floor.
    loose.Add<PhysicsBody>().AddForce({0, 5, 0}, PushMode::VelocityChange);
    Steps(10);
    EXPECT_GT(loose.position().y, 0.8f);
    EXPECT_NEAR(bell.Child(0)->position().y, 0.3f, 0.02f);
}

TEST_F(BodyTest, ASleepingBodyWakesWhenWhatHoldsItGoesAway) {
    SceneObject& shelf = Box("Shelf", {0, 1, 0}, {2, 0.2f, 2});
    SceneObject& box = Box("Box", {0, 1.5f, 0}, Vec3(0.5f), 1.0f);
    RunFor(4.0f);  // long enough to fall asleep
    // The shelf's top is at 1 + 0.1 and half the box adds 0.25, which makes 1.35.
    ASSERT_NEAR(box.position().y, 1.35f, 0.02f);
    shelf.Get<BoxCollider>()->SetEnabled(false);
    RunFor(0.5f);
    EXPECT_LT(box.position().y, 0.5f) << "falls once the shelf is gone";

    shelf.Get<BoxCollider>()->SetEnabled(true);
    box.SetPosition({0, 1.5f, 0});
    RunFor(4.0f);
    // The second way to lose support: the collider stays enabled and only its pose changes, and
    // that must wake the sleeper too.
    shelf.SetPosition({5, 1, 0});
    RunFor(0.5f);
    EXPECT_LT(box.position().y, 0.5f) << "falls once the shelf moved away";
}

TEST_F(BodyTest, AColliderMovedUnderABodyBecomesPartOfIt) {
    SceneObject& cart = Box("Cart", {0, 0, 0}, Vec3(1.0f), 1.0f);
    cart.Get<PhysicsBody>()->isKinematic = true;
    SceneObject& parcel = Box("Parcel", {0, 0, -3});
    // Gives the body only if the parcel is the first thing the ray meets. The ray starts at z =
    // -6, so it reaches the parcel at -3 before the cart at 0.
    auto bodyHit = [&] {
        const auto hit = world().Raycast({0, 0, -6}, {0, 0, 1}, 10.0f);
        return hit && hit->object == &parcel ? hit->body : nullptr;
    };
    EXPECT_EQ(bodyHit(), nullptr);
    parcel.SetParent(&cart);
    Steps(1);
    EXPECT_EQ(bodyHit(), cart.Get<PhysicsBody>());
    cart.SetPosition({0, 0, 1});
    Steps(1);
    const auto moved = world().Raycast({0, 0, -6}, {0, 0, 1}, 10.0f);
    ASSERT_TRUE(moved);
    // The parcel went along with the cart from z = -3 to -2, so its near face is at -2.5.
    EXPECT_NEAR(moved->point.z, -2.5f, 1e-3f) << "moves with the body";
    parcel.SetParent(nullptr);
    Steps(1);
    EXPECT_EQ(bodyHit(), nullptr) << "static again";
}

TEST_F(BodyTest, ABodyWithoutCollidersStillFalls) {
    SceneObject& ghost = runtime.CreateObject("Ghost");
    ghost.SetPosition({0, 5, 0});
    PhysicsBody& body = ghost.Add<PhysicsBody>();
    // A mass of zero is reported in the log and must not make the body static: after one second it
    // falls at 9.81 m/s like any other.
    body.mass = 0.0f;
    Steps(50);
    EXPECT_NEAR(body.velocity().y, -9.81f, 0.01f);
    EXPECT_TRUE(Log::Contains("no positive mass"));
}

}  // namespace
}  // namespace rt::testing
