#pragma once
// What a component learns when its object's collider first touches another solid collider.

#include <string>
#include <vector>

#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"

namespace rt {

class SceneObject;
class Collider;
class PhysicsBody;

struct ContactPoint {
    Vec3 point{0.0f};         // world position, halfway between the two surfaces
    Vec3 normal{0.0f};        // unit length, pointing from the other object toward this one
    float separation = 0.0f;  // negative while the surfaces overlap
};

// One contact, seen from one of the two objects. The other side is the object carrying the other body, or
// the other collider's own object when that collider is static.
struct Contact {
    Ref<SceneObject> other;
    std::string otherName;
    std::string otherTag;
    Ref<Collider> otherCollider;  // the other's collider at the first contact point
    Ref<PhysicsBody> otherBody;   // empty when the other side is static; read its mass, push it
    std::vector<ContactPoint> points;
    // The other body's velocity minus this one's (static: zero), m/s, as they met: a dynamic body's
    // velocity before the step's collisions were resolved.
    Vec3 relativeVelocity{0.0f};
};

}  // namespace rt
