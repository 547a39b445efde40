/*
 * Moves a CharacterMotor by hand against boxes, ramps and drops and checks where the feet end up
 * and what each move reports. SetUp builds the floor and the player rig and switches the
 * controller off, so that only the test moves the player. WalkMotor then splits a distance into
 * short strides with a little downward motion in each. Expected positions follow from the box
 * faces and the capsule's radius of 0.3 m.
 */
#include <gtest/gtest.h>

#include "tests/runtime/character/CharacterFixture.h"

namespace rt::testing {
namespace {

// The motor alone, moved by the test in steps of `kStride` as a walk would.
class CharacterMotorTest : public CharacterFixture {
protected:
    static constexpr float kStride = 0.05f;

    void SetUp() override {
        Floor();
        Player();
        controller().SetEnabled(false);
        Settle();
    }
    // Lets the motor find the ground under it.
    void Settle() { motor().Move({0, -0.01f, 0}); }
    // Walks `distance` along `direction` in strides, each with a little gravity; answers the last move.
    MotorMove WalkMotor(const Vec3& direction, float distance) {
        MotorMove last;
        // The small slack absorbs rounding in the sum of strides, so 1 m takes 20 strides and not
        // a 21st.
        for (float done = 0.0f; done < distance - 1e-4f; done += kStride) {
            // Normalising keeps a diagonal stride 5 cm long; the downward part is added afterwards
            // and does not shorten it.
            last = motor().Move(glm::normalize(direction) * kStride + Vec3(0, -0.01f, 0));
        }
        return last;
    }
    Vec3 feet() { return player_->position(); }
};

TEST_F(CharacterMotorTest, ReportsWhatTheMoveMet) {
    Box("Ceiling", {0, 2.5f, 0}, {4, 0.2f, 4});  // underside at y = 2.4
    MotorMove move = motor().Move({0, -0.1f, 0});
    EXPECT_TRUE(move.grounded);
    EXPECT_FALSE(move.blockedSideways || move.blockedAbove);
    ExpectNear(move.moved, Vec3(0.0f), 1e-3f, "already on the floor");
    ExpectNear(motor().groundNormal(), kUp, 1e-4f, "floor normal");

    move = motor().Move({0, 1, 0});
    EXPECT_TRUE(move.blockedAbove);
    EXPECT_FALSE(move.grounded);
    // The capsule is 1.8 m tall, so under a ceiling at 2.4 the feet can rise to 0.6.
    EXPECT_NEAR(feet().y, 0.6f, 0.003f) << "the head stops at the ceiling";

    move = motor().Move({0, -2, 0});
    EXPECT_TRUE(move.grounded);
    Box("Wall", {0, 1, -1.5f}, {4, 2, 1});
    move = WalkMotor({0, 0, -1}, 1.0f);
    EXPECT_TRUE(move.blockedSideways);
    EXPECT_TRUE(move.grounded);
    // The wall's near face is at z = -1.5 + 0.5 = -1, and the radius keeps the feet 0.3 short of
    // it.
    EXPECT_NEAR(feet().z, -0.7f, 0.003f);
}

TEST_F(CharacterMotorTest, OneLongMoveCannotTunnelThroughAThinWall) {
    Box("Pane", {0, 1, -3}, {4, 2, 0.02f});
    motor().Move({0, 0, -10});
    // The pane's near face is at z = -2.99, less the radius of 0.3. The pane is far thinner than
    // the move is long, so looking only at the end position would miss it.
    EXPECT_NEAR(feet().z, -2.69f, 0.003f);
}

TEST_F(CharacterMotorTest, StopsInACornerAndSlidesIntoItAlongEitherWall) {
    Box("Back", {0, 1, -1.5f}, {4, 2, 1});  // face at z = -1
    Box("Side", {1.5f, 1, 0}, {1, 2, 4});   // face at x = 1
    WalkMotor({1, 0, -1}, 3.0f);
    ExpectNear(feet(), {0.7f, 0, -0.7f}, 0.01f, "in the corner");
    const Vec3 corner = feet();
    // This push leans mostly on the side wall and only a little on the back one; neither part may
    // move the player along the other wall.
    WalkMotor({1, 0, -0.2f}, 1.0f);
    ExpectNear(feet(), corner, 0.005f, "pushing on stays put");
    WalkMotor({-1, 0, 1}, 1.0f);
    EXPECT_GT(glm::distance(feet(), corner), 0.9f) << "walks away freely";
}

TEST_F(CharacterMotorTest, PushingIntoANarrowCornerNeverTakesItBack) {
    // Two walls meeting at 40° ahead, the corner at z = -3.
    for (const float side : {-1.0f, 1.0f}) {
        SceneObject& wall = Box(
            "Wall",
            {side * 1.5f * std::sin(glm::radians(20.0f)), 1, -3.0f + 1.5f * std::cos(glm::radians(20.0f))},
            {0.1f, 2, 3});
        wall.SetEulerAngles({0, side * 20.0f, 0});
    }
    for (const Vec3& push : {Vec3(0, 0, -1), Vec3(0.4f, 0, -1), Vec3(-0.3f, 0, -1)}) {
        float deepest = 0.0f;
        for (int stride = 0; stride < 80; ++stride) {
            motor().Move(glm::normalize(push) * kStride + Vec3(0, -0.01f, 0));
            // `deepest` is the smallest z reached so far in this push, so any stride that gives
            // ground back fails here, even if later strides regain it.
            EXPECT_LE(feet().z, deepest + 1e-4f) << "stride " << stride << ": pushed back";
            deepest = std::min(deepest, feet().z);
        }
        // With walls 0.1 thick, the capsule's axis stays 0.35 m from either centre line. It
        // therefore stops about 0.35 / sin 20° = 1.02 m before the corner, near z = -1.98.
        EXPECT_LT(feet().z, -1.9f) << "into the corner";
        player_->SetPosition({0, 0, 0});
    }
}

TEST_F(CharacterMotorTest, WalksSlopesUpToTheLimitAndTreatsSteeperOnesAsWalls) {
    struct Case {
        float degrees;
        bool walks;
    } cases[] = {{20, true}, {40, true}, {55, false}, {70, false}};
    for (const Case& c : cases) {
        // A long plank whose top surface rises from the floor at z = -1 toward -Z.
        const float a = glm::radians(c.degrees);
        const Vec3 normal{0, std::cos(a), std::sin(a)};
        const Vec3 upSlope{0, std::sin(a), -std::cos(a)};
        // From the foot of the ramp the centre lies half the length (3 m) up the slope and half
        // the thickness (0.1 m) below the surface, which puts the lower edge of the top face on
        // the floor at z = -1.
        SceneObject& ramp = Box("Ramp", Vec3(0, 0, -1) + upSlope * 3.0f - normal * 0.1f, {4, 0.2f, 6});
        ramp.SetEulerAngles({c.degrees, 0, 0});
        player_->SetPosition({0, 0, 0});
        Settle();
        WalkMotor({0, 0, -1}, 2.0f);
        if (c.walks) {
            EXPECT_GT(feet().y, 0.3f) << c.degrees << "°: went up";
            EXPECT_TRUE(motor().grounded()) << c.degrees;
            ExpectNear(motor().groundNormal(), normal, 0.01f, "on the ramp");
        } else {
            EXPECT_LT(feet().y, 0.1f) << c.degrees << "°: stayed at the foot";
            EXPECT_GT(feet().z, -1.0f) << c.degrees;
        }
        // The ramps all start at the same place, so each is removed before the next case.
        runtime.Destroy(ramp);
        Frames(1);
    }
}

TEST_F(CharacterMotorTest, FollowsStepsDownButFallsOffHigherDrops) {
    struct Case {
        float drop;
        bool staysGrounded;
    } cases[] = {{0.2f, true}, {0.6f, false}};
    for (const Case& c : cases) {
        // Standing on a block `drop` high whose edge is at z = -0.5.
        SceneObject& block = Box("Block", {0, 0.5f * c.drop, 2.5f}, {4, c.drop, 6});
        player_->SetPosition({0, c.drop, 0});
        Settle();
        bool alwaysGrounded = true;
        // 30 strides cover 1.5 m, enough to carry the whole capsule past the edge, which takes 0.5
        // m plus the radius of 0.3.
        for (int i = 0; i < 30; ++i) {
            // One stride without ground makes the result false for good. A stride moves down only
            // 0.01 m, so staying grounded over the 0.2 m drop depends on the motor following the
            // step itself.
            alwaysGrounded &= motor().Move({0, -0.01f, -kStride}).grounded;
        }
        EXPECT_EQ(alwaysGrounded, c.staysGrounded) << c.drop;
        EXPECT_GT(feet().y, -1e-3f) << c.drop;
        runtime.Destroy(block);
        Frames(1);
    }
}

TEST_F(CharacterMotorTest, KinematicAndDynamicBodiesBlockButTheOwnCapsuleAndTriggersDoNot) {
    SceneObject& cart = Box("Cart", {0, 0.5f, -2}, Vec3(1.0f), 20.0f);
    cart.Get<PhysicsBody>()->isKinematic = true;
    TriggerBox("Zone", {0, 1, -1}, {4, 2, 1});
    WalkMotor({0, 0, -1}, 2.0f);
    // The cart's near face is at z = -1.5. The trigger spans z = -1.5 to -0.5, so the player is
    // standing inside it by then.
    EXPECT_NEAR(feet().z, -1.2f, 0.01f) << "the cart stops it, the trigger does not";

    // With its collider off the cart no longer blocks the way to the crate behind it.
    cart.Get<BoxCollider>()->SetEnabled(false);
    SceneObject& crate = Box("Crate", {0, 0.5f, -3}, Vec3(1.0f), 20.0f);
    Steps(20);
    WalkMotor({0, 0, -1}, 2.0f);
    // Measured from where the crate is now, since a dynamic body may have moved: half its width,
    // 0.5, plus the radius of 0.3.
    EXPECT_NEAR(feet().z, crate.position().z + 0.8f, 0.02f) << "a dynamic crate stops it too";
}

TEST_F(CharacterMotorTest, NeitherItsOwnCollidersNorLayersOutsideItsMaskStopIt) {
    // A motor on the default layer that meets every layer, carrying a parcel in front of its capsule.
    SceneObject& porter = runtime.CreateObject("Porter");
    porter.SetPosition({5, 0, 0});
    auto& own = porter.Add<CharacterMotor>();
    // With every layer in the mask, only the motor's disregard for its own object's colliders can
    // let it past the capsule and the parcel.
    own.collisionMask = Layers::kEverything;
    porter.Add<CapsuleCollider>().center = {0, 0.9f, 0};
    porter.Add<PhysicsBody>().isKinematic = true;
    Box("Parcel", {5, 1, -0.6f}, Vec3(0.3f), 0.0f, &porter);
    own.Move({0, 0, -1});
    ExpectNear(porter.position(), {5, 0, -1}, 1e-4f, "the porter walked on");

    // What the player holds is on the layer "Carried", which the rig's motor leaves out.
    SceneObject& held = Box("Held", {0, 1, -1}, Vec3(0.4f));
    // The block stands right in the path, from z = -0.8 to -1.2, so reaching z = -2 shows that the
    // mask left it out.
    held.SetLayer(Layers::NameToLayer("Carried"));
    WalkMotor({0, 0, -1}, 2.0f);
    EXPECT_NEAR(feet().z, -2.0f, 1e-3f);
}

}  // namespace
}  // namespace rt::testing
