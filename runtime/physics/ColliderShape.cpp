/*
 * Builds the Bullet shape of a collider by finding its concrete type and baking the absolute world
 * scale into its dimensions or vertices. The collider's center offset is not applied, so
 * positioning the shape is left to whoever places it. The scale used is kept with the result.
 */
#include "runtime/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "runtime/physics/BulletMath.h"
#include "runtime/physics/Collider.h"

namespace rt {
namespace {

using bullet::ToBullet;

// Bullet's default collision margin, kept smaller than a quarter of a thin box.
constexpr float kBoxMargin = 0.04f;

float MaxOf(const Vec3& v) {
    return std::max({v.x, v.y, v.z});
}

std::unique_ptr<btCollisionShape> BoxShape(const BoxCollider& box, const Vec3& scale) {
    const Vec3 half = box.size * scale * 0.5f;
    auto shape = std::make_unique<btBoxShape>(ToBullet(half));
    // The thinnest half extent decides: 0.04 gives a margin of 0.01, and from 0.16 up the full
    // 0.04 applies.
    shape->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
    return shape;
}

std::unique_ptr<btCollisionShape> CapsuleShape(const CapsuleCollider& capsule, const Vec3& scale) {
    const float radius = capsule.radius * std::max(scale.x, scale.z);
    // btCapsuleShape wants the distance between the cap centres, not end to end. The default
    // capsule at scale 1 gives 2.0 - 2 × 0.5 = 1.0; a height below two radii is clamped to 0,
    // which leaves a sphere.
    const float cylinder = std::max(0.0f, capsule.height * scale.y - 2.0f * radius);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

std::unique_ptr<btCollisionShape> HullShape(const MeshData& mesh, const Vec3& scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false skips the bounds update for each point, so the recalcLocalAabb after the loop
    // is required.
    for (const Vec3& p : mesh.positions) hull->addPoint(ToBullet(p * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    return hull;
}

std::unique_ptr<btTriangleMesh> ConcaveTriangles(const MeshData& mesh, const Vec3& scale) {
    auto triangles = std::make_unique<btTriangleMesh>();
    const std::size_t count = mesh.positions.size();
    // An incomplete triple at the end is ignored: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t* corner = &mesh.indices[i];
        if (corner[0] >= count || corner[1] >= count || corner[2] >= count) continue;
        triangles->addTriangle(ToBullet(mesh.positions[corner[0]] * scale),
                               ToBullet(mesh.positions[corner[1]] * scale),
                               ToBullet(mesh.positions[corner[2]] * scale));
    }
    return triangles;
}

}  // namespace

ColliderShape::~ColliderShape() = default;

std::unique_ptr<ColliderShape> ColliderShape::Build(const Collider& collider, bool allowConcave) {
    std::unique_ptr<ColliderShape> built(new ColliderShape());
    built->scale_ = collider.worldScale();
    const Vec3& scale = built->scale_;
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        built->shape_ = BoxShape(*box, scale);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        built->shape_ = std::make_unique<btSphereShape>(sphere->radius * MaxOf(scale));
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        built->shape_ = CapsuleShape(*capsule, scale);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        if (!mesh->mesh || mesh->mesh->indices.size() < 3 || mesh->mesh->positions.empty()) return nullptr;
        const MeshData& data = *mesh->mesh;
        if (mesh->convex || !allowConcave) {
            built->shape_ = HullShape(data, scale);
        } else {
            built->triangles_ = ConcaveTriangles(data, scale);
            // The index check can drop every triangle, even though the mesh passed the size test
            // above.
            if (built->triangles_->getNumTriangles() == 0) return nullptr;
            // The shape only points at the triangle mesh and does not own it. triangles_ is
            // declared before shape_ so that it is destroyed after it; keep that order.
            built->shape_ = std::make_unique<btBvhTriangleMeshShape>(built->triangles_.get(), true);
            built->concave_ = true;
        }
    } else {
        return nullptr;
    }
    return built;
}

}  // namespace rt
