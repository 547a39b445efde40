#pragma once
// The Bullet shape of one collider, built for the world scale its object had then. The shape is centred
// on the collider's world centre and turned with its object.

#include <memory>

#include "runtime/core/Math.h"

class btCollisionShape;
class btTriangleMesh;

namespace rt {

class Collider;

class ColliderShape {
public:
    // Null when there is nothing to collide with (a mesh collider without triangles). A non-convex mesh
    // becomes its convex hull unless `allowConcave`.
    static std::unique_ptr<ColliderShape> Build(const Collider& collider, bool allowConcave);
    ~ColliderShape();

    btCollisionShape& shape() const { return *shape_; }
    bool concave() const { return concave_; }
    const Vec3& scale() const { return scale_; }

private:
    ColliderShape() = default;

    std::unique_ptr<btTriangleMesh> triangles_;  // the data of a concave mesh shape
    std::unique_ptr<btCollisionShape> shape_;
    Vec3 scale_{1.0f};
    bool concave_ = false;
};

}  // namespace rt
