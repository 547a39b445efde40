/*
 * Builds a two-object player in one call, where later parts read earlier ones: the capsule takes
 * its size from the motor, and the eye its layer from the root and its height from the controller.
 */
#include "runtime/character/PlayerRig.h"

#include "runtime/character/CharacterMotor.h"
#include "runtime/character/FirstPersonController.h"
#include "runtime/core/Camera.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/SceneObject.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsBody.h"

namespace rt {

SceneObject& MakePlayerRig(Runtime& runtime, const Vec3& feet, float yawDegrees, SceneObject* parent,
                           const PlayerRigLayers& layers) {
    // The parts go live together once every field is set.
    const Runtime::Construction construction(runtime);
    SceneObject& player = runtime.CreateObject("Player", parent);
    player.SetTag("Player");
    player.SetLayer(layers.layer);
    player.SetPositionAndRotation(feet, EulerToQuat({0.0f, yawDegrees, 0.0f}));

    auto& motor = player.Add<CharacterMotor>();
    motor.collisionMask = layers.motorMask;
    auto& capsule = player.Add<CapsuleCollider>();
    capsule.radius = motor.radius;
    capsule.height = motor.height;
    // The root's origin is at the feet, so the centre goes half the height up: a motor 1.8 high
    // puts it at 0.9.
    capsule.center = {0.0f, 0.5f * motor.height, 0.0f};
    player.Add<PhysicsBody>().isKinematic = true;
    auto& controller = player.Add<FirstPersonController>();

    SceneObject& eye = runtime.CreateObject("Eye", &player);
    eye.SetLayer(player.layer());
    eye.SetLocalPosition({0.0f, controller.eyeHeight, 0.0f});
    eye.Add<Camera>();
    // The controller was added before the eye existed, so the link is made here.
    controller.camera = eye;
    return player;
}

}  // namespace rt
