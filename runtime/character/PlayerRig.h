#pragma once
// The player as content code places it. The root "Player" (tag "Player") has its origin at the feet and
// carries a CapsuleCollider on a kinematic PhysicsBody, so trigger volumes report it, a CharacterMotor of
// the same size and a FirstPersonController; its child "Eye" carries the Camera at eye height. Root and
// eye share the rig's layer: ray casts from the eye that should not meet the player's own capsule leave
// that layer out.

#include <cstdint>

#include "runtime/core/Layers.h"
#include "runtime/core/Math.h"

namespace rt {

class Runtime;
class SceneObject;

// The layer of the rig's objects and the layers its motor meets.
struct PlayerRigLayers {
    int layer = Layers::kDefault;
    std::uint32_t motorMask = Layers::kEverything;
};

// Builds the rig with its feet at `feet`, facing `yawDegrees` about the up axis (0 looks along -Z), under
// `parent` (null: a root). Returns the root.
SceneObject& MakePlayerRig(Runtime& runtime, const Vec3& feet, float yawDegrees = 0.0f,
                           SceneObject* parent = nullptr, const PlayerRigLayers& layers = {});

}  // namespace rt
