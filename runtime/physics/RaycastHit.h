#pragma once
// The closest collider a ray cast met. The pointers are for immediate use: keep a Ref to hold on to them.

#include "runtime/core/Math.h"

namespace rt {

class Collider;
class SceneObject;
class PhysicsBody;

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's own object
    PhysicsBody* body = nullptr;    // the body the collider belongs to, or null when static
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // unit length, facing the ray's origin
    float distance = 0.0f;
};

}  // namespace rt
