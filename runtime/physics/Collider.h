#pragma once
// Colliders: the shapes of scene objects in the physics world. A collider is in the world only while it
// is live (object active in the tree, component enabled); a collider on an object with a PhysicsBody
// moves with that body, any other collider is static and follows its object when the object moves.
// Triggers are not solid: they report bodies entering and leaving and are never hit by ray casts.
//
// Sizes are in the object's local space, scaled by the absolute world scale of the object (a sphere takes
// the largest axis, a capsule the largest of X and Z for its radius). Shape fields are read when the
// collider goes live; call ApplyShapeChanges after changing them on a live collider.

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

    // The world position of `center` and the absolute world scale the sizes are multiplied by.
    Vec3 worldCenter() const;
    Vec3 worldScale() const;
    // The nearest live PhysicsBody on this object or an ancestor, or null for a static collider.
    PhysicsBody* attachedBody() const;
    // Rebuilds the shape of a live collider from its fields (size, radius, center, isTrigger, mesh...).
    void ApplyShapeChanges();

    // The collider's surface as world-space triangles, appended to `out` (the navigation mesh builder
    // reads obstacles and walkable floors this way).
    virtual void AppendWorldTriangles(MeshData& out) const = 0;

    // Entering and leaving the physics world follow the component's liveness.
    void OnActivated() final;
    void OnDeactivated() final;

    void ListFields(FieldList& fields) const override {
        fields("isTrigger", isTrigger);
        fields("center", center);
        fields("navRole", navRole);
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
        fields("radius", radius);
        fields("height", height);
    }
};

// A mesh: its convex hull when `convex` is set, otherwise the triangles themselves. A non-convex mesh
// suits static colliders and kinematic bodies; on a dynamic body its convex hull is used (with an error
// line). Without a mesh (or with no triangles) the collider stays out of the world. AppendWorldTriangles
// gives the mesh's own triangles either way.
class MeshCollider : public Collider {
    COMPONENT_TYPE(MeshCollider)
    bool convex = false;
    std::shared_ptr<const MeshData> mesh;
    void AppendWorldTriangles(MeshData& out) const override;
    void ListFields(FieldList& fields) const override {
        Collider::ListFields(fields);
        fields("convex", convex);
        fields("triangles", TriangleCount(mesh));
    }
};

}  // namespace rt
