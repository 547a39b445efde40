#pragma once
// A live collider as the physics world holds it: its shape and where the shape is in the Bullet world,
// either as its own collision object (static solids and all triggers) or as a part of a body.

#include <cstdint>
#include <memory>

#include "runtime/core/Math.h"
#include "runtime/physics/ColliderShape.h"

class btCollisionObject;

namespace rt {

class Collider;
class SceneObject;
struct BodyProxy;

struct ColliderProxy {
    static constexpr int kUserIndex = 1;  // marks the Bullet collision objects of colliders

    explicit ColliderProxy(Collider& collider);
    ~ColliderProxy();

    // The proxy that owns a Bullet collision object, or null when the object is a body's.
    static ColliderProxy* Of(const btCollisionObject* object);
    // Not a trigger, not destroyed, on a layer of the mask: what ray casts may hit.
    bool HitByRays(std::uint32_t layerMask) const;

    Collider* collider;
    SceneObject* object;
    std::unique_ptr<ColliderShape> shape;
    std::unique_ptr<btCollisionObject> own;  // in the world while placed, unless it is a body's part
    BodyProxy* body = nullptr;               // the body it moves with (as a part, or a trigger riding on it)
    bool trigger = false;                    // as placed
    bool placed = false;
    std::size_t ownIndex = 0;  // in the world's list of colliders with their own collision object
    // A part's object as it was when last put in place (the world keeps these for its own objects).
    Mat4 lastMatrix{0.0f};
    const SceneObject* lastParent = nullptr;
};

}  // namespace rt
