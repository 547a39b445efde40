#pragma once
// Colliders: the shapes of scene objects in the physics world. A collider is in the world only while it
// is live (object active in the tree, component enabled); a collider on an object with a PhysicsBody
// moves with that body, any other collider is static and follows its object when the object moves.
// Triggers are not solid: they report bodies entering and leaving and are never hit by ray casts.
//
// Sizes are in the object's local space, scaled by the object's world scale.

#include <memory>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/MeshData.h"

namespace rt {

class PhysicsBody;

// What the navigation mesh builder makes of a collider.
enum class NavRole { None, Walkable, Obstacle };

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0.0f};
    NavRole navRole = NavRole::None;

    // The collider's surface as world-space triangles, appended to `out` (the navigation mesh builder
    // reads obstacles and walkable floors this way).
    virtual void AppendWorldTriangles(MeshData& out) const = 0;

    void ListFields(FieldList& fields) const override {
        fields("isTrigger", isTrigger)("center", center)("navRole", navRole);
    }
};

// An axis-aligned box in the object's space, `size` across.
class BoxCollider : public Collider {
    COMPONENT_TYPE(BoxCollider)
    Vec3 size{1.0f};
    void AppendWorldTriangles(MeshData& out) const override;
    void ListFields(FieldList& fields) const override {
        Collider::ListFields(fields);
        fields("size", size);
    }
};

class SphereCollider : public Collider {
    COMPONENT_TYPE(SphereCollider)
    float radius = 0.5f;
    void AppendWorldTriangles(MeshData& out) const override;
    void ListFields(FieldList& fields) const override {
        Collider::ListFields(fields);
        fields("radius", radius);
    }
};

// A capsule along the object's Y axis, `height` from end to end (at least 2 × radius).
class CapsuleCollider : public Collider {
    COMPONENT_TYPE(CapsuleCollider)
    float radius = 0.5f;
    float height = 2.0f;
    void AppendWorldTriangles(MeshData& out) const override;
    void ListFields(FieldList& fields) const override {
        Collider::ListFields(fields);
        fields("radius", radius)("height", height);
    }
};

// A mesh: its convex hull when `convex` is set, otherwise the triangles themselves (static only).
class MeshCollider : public Collider {
    COMPONENT_TYPE(MeshCollider)
    bool convex = false;
    std::shared_ptr<const MeshData> mesh;
    void AppendWorldTriangles(MeshData& out) const override;
    void ListFields(FieldList& fields) const override {
        Collider::ListFields(fields);
        fields("convex", convex);
    }
};

}  // namespace rt
