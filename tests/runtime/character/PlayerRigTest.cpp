/*
 * Checks the rig that MakePlayerRig assembles: first its parts and their placement, then its
 * behaviour in a scene when walked by joystick input. The walking tests go through WalkFor, so the
 * controller and the motor both take part, at about 3 m/s. Positions in the comments refer to the
 * front or back of the capsule, 0.3 m from the feet.
 */
#include <gtest/gtest.h>

#include "runtime/core/Camera.h"
#include "runtime/core/Layers.h"
#include "tests/runtime/character/CharacterFixture.h"

namespace rt::testing {
namespace {

class PlayerRigTest : public CharacterFixture {};

TEST_F(PlayerRigTest, IsAKinematicCapsuleOnItsLayerWithTheEyeCamera) {
    SceneObject& player = MakePlayerRig(runtime, {2, 0, 1}, 90.0f, nullptr, RigLayers());
    EXPECT_EQ(player.name(), "Player");
    EXPECT_TRUE(player.CompareTag("Player"));
    EXPECT_EQ(player.layer(), Layers::NameToLayer("Rig"));
    ASSERT_TRUE(player.Get<PhysicsBody>());
    EXPECT_TRUE(player.Get<PhysicsBody>()->isKinematic);
    const auto* capsule = player.Get<CapsuleCollider>();
    const auto* motor = player.Get<CharacterMotor>();
    ASSERT_TRUE(capsule && motor);
    EXPECT_EQ(capsule->radius, motor->radius);
    EXPECT_EQ(capsule->height, motor->height);
    // Half of the 1.8 m height above the feet.
    ExpectNear(capsule->worldCenter(), {2, 0.9f, 1}, 1e-5f, "capsule above the feet");

    const auto* controller = player.Get<FirstPersonController>();
    ASSERT_TRUE(controller && controller->camera);
    EXPECT_EQ(motor->collisionMask, RigLayers().motorMask);
    SceneObject& eye = *controller->camera;
    EXPECT_EQ(eye.parent(), &player);
    EXPECT_EQ(eye.layer(), player.layer());
    EXPECT_EQ(Camera::Active(), eye.Get<Camera>());
    ExpectNear(eye.position(), {2, 1.6f, 1}, 1e-5f, "eye height");
    // With no yaw the player looks along -Z; 90 degrees turns that to -X.
    ExpectNear(eye.forward(), {-1, 0, 0}, 1e-5f, "facing the yaw given");
}

TEST_F(PlayerRigTest, TheEyeRaySeesTheWorldPastThePlayersOwnCapsule) {
    Floor();
    SceneObject& shelf = Box("Shelf", {0, 1.6f, -2});
    Player();
    Frames(1);
    const Camera& camera = *controller().camera->Get<Camera>();
    // The eye sits inside the player's capsule, so the ray leaves out the layer "Rig" to reach the
    // shelf 2 m ahead.
    const auto hit = world().Raycast(camera, camera.WorldToScreenPoint(shelf.position()), 5.0f,
                                     Layers::kEverything & ~Layers::Mask({"Rig"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &shelf);
}

TEST_F(PlayerRigTest, TriggerVolumesReportThePlayerEnteringAndLeaving) {
    Floor();
    SceneObject& doorway = TriggerBox("Doorway", {0, 1, -3}, {2, 2, 1});
    Player();
    WalkFor(0.5f);  // its front reaches z = -1.8
    EXPECT_TRUE(CallsOf(doorway).empty());
    WalkFor(0.5f);  // front at z = -3.3
    // The list keeps the calls in order from the start of the test, so the next check expects the
    // entry again, followed by the exit.
    EXPECT_EQ(CallsOf(doorway), (std::vector<std::string>{"entered Player"}));
    WalkFor(1.0f);  // back at z = -5.7, past the volume's far side at -3.5
    EXPECT_EQ(CallsOf(doorway), (std::vector<std::string>{"entered Player", "left Player"}));
}

TEST_F(PlayerRigTest, AClosedDoorBlocksAndAnOpenOneLetsThrough) {
    Floor();
    SceneObject& door = Box("Gate", {0, 1, -2}, {1.2f, 2, 0.1f});  // near face at z = -1.95
    // The gate covers x = -0.6 to 0.6 and the side walls begin exactly there, so the only way
    // through is the gate.
    Box("WallLeft", {-2.6f, 1, -2}, {4, 2, 0.1f});
    Box("WallRight", {2.6f, 1, -2}, {4, 2, 0.1f});
    SceneObject& player = Player();
    WalkFor(1.5f);
    // The near face at z = -1.95 plus the radius of 0.3.
    EXPECT_NEAR(player.position().z, -1.65f, 0.01f) << "closed";
    door.Get<BoxCollider>()->SetEnabled(false);
    WalkFor(1.0f);
    EXPECT_LT(player.position().z, -3.5f) << "open: walked through";
    door.Get<BoxCollider>()->SetEnabled(true);
    input().AddLook({1200, 0});  // turn round
    // The look input is taken up in a frame of its own, so the walk starts already facing the
    // gate.
    Frames(1);
    WalkFor(1.5f);
    // The far face is at z = -2.05, and the radius now lies on the other side of it.
    EXPECT_NEAR(player.position().z, -2.35f, 0.01f) << "closed again, from the other side";
}

}  // namespace
}  // namespace rt::testing
