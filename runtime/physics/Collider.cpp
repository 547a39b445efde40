#include "runtime/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/core/SceneObject.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsWorld.h"

namespace rt {
namespace {

// Rings and segments of the triangles of spheres and capsules: enough for a navigation mesh.
constexpr int kRings = 8;
constexpr int kSegments = 12;

// Appends a triangle of a convex surface around `inside`, wound counter-clockwise seen from outside.
void AppendOutward(MeshData& out, std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& inside) {
    const Vec3& pa = out.positions[a];
    const Vec3& pb = out.positions[b];
    const Vec3& pc = out.positions[c];
    const Vec3 normal = glm::cross(pb - pa, pc - pa);
    if (glm::dot(normal, normal) < 1e-12f) return;  // the collapsed triangles at a pole
    const bool outward = glm::dot(normal, (pa + pb + pc) / 3.0f - inside) >= 0.0f;
    out.indices.insert(out.indices.end(), {a, outward ? b : c, outward ? c : b});
}

// A sphere of `radius` split at its equator and pulled apart by `cylinder` along the local Y axis.
void AppendRoundShape(MeshData& out, const Vec3& centre, const Quat& rotation, float radius, float cylinder) {
    const auto first = static_cast<std::uint32_t>(out.positions.size());
    // Rings from the top pole to the bottom pole; the equator appears twice, once per half.
    int rings = 0;
    for (int half = 0; half < 2; ++half) {
        for (int ring = 0; ring <= kRings / 2; ++ring) {
            const float polar = std::numbers::pi_v<float> * (half * kRings / 2 + ring) / kRings;
            const float y = radius * std::cos(polar) + (half == 0 ? 0.5f : -0.5f) * cylinder;
            for (int segment = 0; segment < kSegments; ++segment) {
                const float around = 2.0f * std::numbers::pi_v<float> * segment / kSegments;
                const Vec3 local{radius * std::sin(polar) * std::cos(around), y,
                                 radius * std::sin(polar) * std::sin(around)};
                out.positions.push_back(centre + rotation * local);
            }
            ++rings;
        }
    }
    for (int ring = 0; ring + 1 < rings; ++ring) {
        for (int segment = 0; segment < kSegments; ++segment) {
            const auto at = [&](int r, int s) { return first + r * kSegments + (s % kSegments); };
            AppendOutward(out, at(ring, segment), at(ring + 1, segment), at(ring + 1, segment + 1), centre);
            AppendOutward(out, at(ring, segment), at(ring + 1, segment + 1), at(ring, segment + 1), centre);
        }
    }
}

}  // namespace

Vec3 Collider::worldCenter() const {
    return object().TransformPoint(center);
}

Vec3 Collider::worldScale() const {
    return glm::abs(object().lossyScale());
}

PhysicsBody* Collider::attachedBody() const {
    for (const SceneObject* at = &object(); at; at = at->parent()) {
        for (const auto& component : at->components()) {
            auto* body = dynamic_cast<PhysicsBody*>(component.get());
            if (body && body->IsLive() && !body->IsDestroyed()) return body;
        }
    }
    return nullptr;
}

void Collider::ApplyShapeChanges() {
    if (IsLive()) PhysicsWorld::Of(object().runtime()).RebuildCollider(*this);
}

void Collider::OnActivated() {
    PhysicsWorld::Of(object().runtime()).AddCollider(*this);
}

void Collider::OnDeactivated() {
    PhysicsWorld::Of(object().runtime()).RemoveCollider(*this);
}

void BoxCollider::AppendWorldTriangles(MeshData& out) const {
    const auto first = static_cast<std::uint32_t>(out.positions.size());
    const Vec3 centre = worldCenter();
    const Vec3 half = size * worldScale() * 0.5f;
    const Quat rotation = object().rotation();
    // Corner i has bit 0 for +X, bit 1 for +Y, bit 2 for +Z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        out.positions.push_back(centre + rotation * (sign * half));
    }
    // Each face as the corners that share one bit value.
    for (int axis = 0; axis < 3; ++axis) {
        for (int value = 0; value < 2; ++value) {
            std::uint32_t quad[4];
            int count = 0;
            for (int corner = 0; corner < 8; ++corner) {
                if (((corner >> axis) & 1) == value) quad[count++] = first + corner;
            }
            // Bit order makes quad[0], quad[1], quad[3], quad[2] go round the face.
            AppendOutward(out, quad[0], quad[1], quad[3], centre);
            AppendOutward(out, quad[0], quad[3], quad[2], centre);
        }
    }
}

void SphereCollider::AppendWorldTriangles(MeshData& out) const {
    const Vec3 scale = worldScale();
    AppendRoundShape(out, worldCenter(), object().rotation(), radius * std::max({scale.x, scale.y, scale.z}),
                     0.0f);
}

void CapsuleCollider::AppendWorldTriangles(MeshData& out) const {
    const Vec3 scale = worldScale();
    const float scaledRadius = radius * std::max(scale.x, scale.z);
    const float cylinder = std::max(0.0f, height * scale.y - 2.0f * scaledRadius);
    AppendRoundShape(out, worldCenter(), object().rotation(), scaledRadius, cylinder);
}

void MeshCollider::AppendWorldTriangles(MeshData& out) const {
    if (!mesh) return;
    const auto first = static_cast<std::uint32_t>(out.positions.size());
    const auto count = static_cast<std::uint32_t>(mesh->positions.size());
    for (const Vec3& position : mesh->positions)
        out.positions.push_back(object().TransformPoint(position + center));
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        const std::uint32_t* triangle = &mesh->indices[i];
        if (triangle[0] >= count || triangle[1] >= count || triangle[2] >= count) continue;
        out.indices.insert(out.indices.end(),
                           {first + triangle[0], first + triangle[1], first + triangle[2]});
    }
}

}  // namespace rt
