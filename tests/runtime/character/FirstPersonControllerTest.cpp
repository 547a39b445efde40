/*
 * Runs the player through simulated input and time, and checks where walking, falling, climbing
 * and looking lead. Stick and look input enter through the input service, the controller turns
 * them into motor moves as frames run, and the tests read position, vertical speed and grounding.
 * Walking covers 3 m a second, which most expected distances build on. Player() must come before
 * motor() or controller(), since both refer to the rig made last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/runtime/character/CharacterFixture.h"

namespace rt::testing {
namespace {

class FirstPersonControllerTest : public CharacterFixture {};

TEST_F(FirstPersonControllerTest, WalksAtWalkSpeedWhereTheStickPointsRelativeToTheView) {
    struct Case {
        const char* what;
        float yaw;
        // Stick x is right and y is forward. Lengths above 1 are cut to 1, so (1, 1) gives 3 ×
        // 0.7071 = 2.1213 m on each axis, while half a stick gives half the speed.
        Vec2 stick;
        Vec3 expected;  // after one second
    } cases[] = {
        {"forward", 0, {0, 1}, {0, 0, -3}},
        {"right", 0, {1, 0}, {3, 0, 0}},
        {"back", 0, {0, -1}, {0, 0, 3}},
        {"half stick", 0, {0, 0.5f}, {0, 0, -1.5f}},
        {"diagonal keys are no faster", 0, {1, 1}, {2.1213f, 0, -2.1213f}},
        {"forward, turned left", 90, {0, 1}, {-3, 0, 0}},
    };
    Floor();
    for (const Case& c : cases) {
        SceneObject& player = Player();
        controller().SetLook(c.yaw, 0);
        Frames(1);
        // Taken after a frame has run, so only movement caused by the stick is measured. The 0.06
        // m tolerance is just over one frame's walk of 0.05 m.
        const Vec3 start = player.position();
        WalkFor(1.0f, c.stick);
        ExpectNear(player.position() - start, c.expected, 0.06f, c.what);
        EXPECT_TRUE(motor().grounded()) << c.what;
        runtime.Destroy(player);
        Frames(1);
    }
}

TEST_F(FirstPersonControllerTest, FallsOntoTheFloorAndStandsOnIt) {
    Floor();
    Box("Platform", {0, 0.5f, 0}, {2, 1, 2});  // top at y = 1
    SceneObject& player = Player({0, 3, 0});
    RunFor(0.3f);
    EXPECT_FALSE(motor().grounded());
    // Still in the air above the platform, 2 m below the start, so the speed has built up without
    // being reset.
    EXPECT_LT(controller().verticalSpeed(), -2.0f);
    RunFor(1.0f);
    EXPECT_TRUE(motor().grounded());
    // Compared exactly: landing sets the speed to zero. A leftover would keep growing while
    // standing and make the next step off an edge start too fast.
    EXPECT_EQ(controller().verticalSpeed(), 0.0f);
    EXPECT_NEAR(player.position().y, 1.0f, 0.003f) << "the capsule's bottom rests on the top";
    const Vec3 resting = player.position();
    RunFor(2.0f);
    ExpectNear(player.position(), resting, 1e-4f, "no creeping while standing");

    // Three metres of walking clear the platform's edge at z = -1 and leave time to fall the last
    // metre.
    WalkFor(1.0f);
    EXPECT_TRUE(motor().grounded()) << "walked off the platform and landed on the floor";
    EXPECT_NEAR(player.position().y, 0.0f, 0.003f);
}

TEST_F(FirstPersonControllerTest, AWallStopsItAndItSlidesAlongAtAnAngle) {
    Floor();
    Box("Wall", {0, 1, -1.5f}, {20, 2, 1});  // face at z = -1
    struct Case {
        const char* what;
        Vec2 stick;
        float expectedX;
    } cases[] = {
        {"head on", {0, 1}, 0.0f},
        // 0.7 m to the wall at 45° takes a third of a second; then 2/3 s along it at 3 × cos 45°.
        {"at 45 degrees", {0.7071f, 0.7071f}, 0.7f + 2.0f / 3.0f * 2.1213f},
    };
    for (const Case& c : cases) {
        SceneObject& player = Player();
        WalkFor(1.0f, c.stick);
        EXPECT_NEAR(player.position().z, -0.7f, 0.003f) << c.what << ": touching the wall, not in it";
        // Sliding keeps the part of the speed that runs along the wall, so x ends near 2.11 m,
        // almost what an unobstructed walk at 45° would give.
        EXPECT_NEAR(player.position().x, c.expectedX, 0.06f) << c.what;
        EXPECT_NEAR(player.position().y, 0.0f, 0.003f) << c.what;
        runtime.Destroy(player);
        Frames(1);
    }
}

TEST_F(FirstPersonControllerTest, HeldUpBySteepSlopesItDoesNotGatherFallingSpeed) {
    // A trough of two 60° slopes along X; the capsule drops in and wedges between them.
    for (const float side : {-1.0f, 1.0f}) {
        SceneObject& slope = Box("Slope", {0, 0, side * 0.8f}, {4, 0.2f, 3});
        // Opposite signs make the slopes rise away from each other, leaving a V whose bottom lies
        // between them.
        slope.SetEulerAngles({-side * 60.0f, 0, 0});
    }
    SceneObject& player = Player({0, 2, 0});
    RunFor(2.0f);
    const Vec3 wedged = player.position();
    EXPECT_FALSE(motor().grounded());
    // The capsule is never grounded here, so landing cannot reset the speed. Without another
    // limit, two seconds of gravity would build up and be released as soon as the player slipped
    // free.
    EXPECT_GT(controller().verticalSpeed(), -1.0f);
    RunFor(0.5f);
    ExpectNear(player.position(), wedged, 1e-3f, "stays wedged");
}

TEST_F(FirstPersonControllerTest, StepsUpLedgesUpToStepHeight) {
    Floor();
    struct Case {
        float height;
        bool climbs;
    } cases[] = {{0.1f, true}, {0.25f, true}, {0.4f, false}, {0.6f, false}};
    for (const Case& c : cases) {
        SceneObject& ledge = Ledge(c.height);
        SceneObject& player = Player();
        WalkFor(1.5f);
        const Vec3 at = player.position();
        if (c.climbs) {
            EXPECT_NEAR(at.y, c.height, 0.003f) << c.height << " m: on top";
            // The ledge starts at z = -1 and 1.5 s of walking covers about 4.5 m, so passing z =
            // -3 shows that the climb hardly slowed it.
            EXPECT_LT(at.z, -3.0f) << c.height << " m: walked on across it";
        } else {
            EXPECT_NEAR(at.y, 0.0f, 0.003f) << c.height << " m: still on the floor";
            EXPECT_NEAR(at.z, -0.7f, 0.01f) << c.height << " m: stopped at its face";
        }
        EXPECT_TRUE(motor().grounded()) << c.height;
        runtime.Destroy(ledge);
        runtime.Destroy(player);
        Frames(1);
    }
}

TEST_F(FirstPersonControllerTest, ClimbsAFlightOfStairsAndComesDownOnTheGround) {
    Floor();
    // Six steps 0.2 m high and 0.3 m deep from z = -1, then a landing at y = 1.2 from z = -2.8 to -5.8.
    for (int i = 0; i < 6; ++i) {
        const float top = 0.2f * (i + 1);
        const float nearZ = -1.0f - 0.3f * i;
        const float farZ = -5.8f;
        // Each block reaches from its own front edge to the common far end, so the blocks overlap
        // and leave no gaps, and the tallest forms the landing.
        Box("Step", {0, 0.5f * top, 0.5f * (nearZ + farZ)}, {2, top, nearZ - farZ});
    }
    SceneObject& player = Player();
    WalkFor(1.5f);
    EXPECT_NEAR(player.position().y, 1.2f, 0.003f) << "on the landing";
    EXPECT_LT(player.position().z, -3.0f);

    controller().SetLook(180, 0);
    input().SetJoystick({0, 1});
    int airborneFrames = 0;
    // Steps single frames instead of using WalkFor, because a brief hop between two steps would be
    // over before a check at the end. Two seconds cover 6 m, from about z = -4.5 down past the
    // first step.
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        if (!motor().grounded()) ++airborneFrames;
    }
    EXPECT_EQ(airborneFrames, 0) << "it follows the steps down";
    EXPECT_NEAR(player.position().y, 0.0f, 0.003f);
    EXPECT_GT(player.position().z, 0.0f);
}

TEST_F(FirstPersonControllerTest, LookInputTurnsTheBodyAndTiltsTheEyeWithinThePitchLimit) {
    Floor();
    SceneObject& player = Player();
    SceneObject& eye = *controller().camera;
    // Positive yaw turns left and positive pitch looks up, so 100 pixels right give -15° and 50
    // pixels up give 7.5°.
    input().AddLook({100, -50});  // right and up, 0.15° a pixel
    Frames(1);
    EXPECT_NEAR(controller().yaw(), -15.0f, 1e-3f);
    EXPECT_NEAR(controller().pitch(), 7.5f, 1e-3f);
    EXPECT_NEAR(player.eulerAngles().x, 0.0f, 1e-3f) << "the body only turns about the up axis";
    EXPECT_NEAR(eye.forward().y, std::sin(glm::radians(7.5f)), 1e-4f) << "the eye looks up";

    // At 0.15° a pixel this asks for 1500° upward, far beyond the limit of 80°.
    input().AddLook({0, -10000});
    Frames(1);
    EXPECT_NEAR(controller().pitch(), 80.0f, 1e-3f) << "clamped looking up";
    input().AddLook({0, 20000});
    Frames(1);
    EXPECT_NEAR(controller().pitch(), -80.0f, 1e-3f) << "clamped looking down";

    // Walking goes where the body faces, whatever the pitch: 15° to the right of -Z.
    WalkFor(1.0f);
    // The pitch is still -80° here. Walking along the eye's own direction would cover only 3 × cos
    // 80° = 0.52 m over the floor.
    ExpectNear(player.position(), {3 * std::sin(glm::radians(15.0f)), 0, -3 * std::cos(glm::radians(15.0f))},
               0.06f, "walked along the view");
}

TEST_F(FirstPersonControllerTest, ADisabledControllerReadsNoInputAndDoesNotFall) {
    Floor();
    SceneObject& player = Player({0, 2, 0});
    controller().SetEnabled(false);
    input().AddLook({200, 100});
    // Time passes with the stick held, so gravity, walking and looking all had the chance to act.
    WalkFor(1.0f);
    ExpectNear(player.position(), {0, 2, 0}, 1e-5f, "stayed in the air");
    EXPECT_NEAR(controller().yaw(), 0.0f, 1e-5f);
    EXPECT_NEAR(controller().pitch(), 0.0f, 1e-5f);

    controller().SetEnabled(true);
    RunFor(1.0f);
    EXPECT_NEAR(player.position().y, 0.0f, 0.003f) << "falls once enabled";
}

TEST_F(FirstPersonControllerTest, EnabledAgainItCarriesOnFromWhereCodePutIt) {
    Floor();
    Box("Counter", {6, 0.5f, 0}, {2, 1, 2});  // top at y = 1
    SceneObject& player = Player({0, 4, 0});
    RunFor(0.5f);
    ASSERT_LT(controller().verticalSpeed(), -3.0f) << "falling fast";

    // Another system takes over and places the player on the counter, turned round.
    controller().SetEnabled(false);
    // Position and rotation are changed on the object itself, behind the controller's back; it has
    // to pick up the new yaw from there when enabled.
    player.SetPosition({6, 1, 0});
    player.SetEulerAngles({0, 180, 0});
    Frames(2);
    controller().SetEnabled(true);
    // Read before another frame runs, so the reset happens on enabling and not through landing on
    // the counter.
    EXPECT_EQ(controller().verticalSpeed(), 0.0f) << "starts from rest";
    RunFor(1.0f);
    ExpectNear(player.position(), {6, 1, 0}, 0.003f, "stays on the counter");
    // The absolute value is used because 180° and -180° are the same heading.
    EXPECT_NEAR(std::abs(controller().yaw()), 180.0f, 1e-3f);

    WalkFor(0.5f);
    // Half a second covers 1.5 m toward +Z, which a yaw kept from before the takeover would have
    // sent toward -Z.
    EXPECT_GT(player.position().z, 1.4f) << "forward is now +Z";
}

}  // namespace
}  // namespace rt::testing
