/*
 * Turns the live mesh renderers and blob shadows of one runtime into instanced batches for a
 * frame. Gather groups renderers that share mesh, surface, surface scale and handedness, keeping
 * shadow casters apart from what the camera sees. Build then sorts the visible batches by
 * distance, and Lay packs the instances of each batch into one contiguous range. Pending entries
 * refer to batches by creation index, so Lay has to run after the sort and exactly once per
 * gathered list.
 */
#include "runtime/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>

#include "runtime/core/Runtime.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/BlobShadow.h"
#include "runtime/render/MeshRenderer.h"

namespace rt {
namespace {

using BatchIndex = DrawListBuilder::BatchIndex;
using BatchKey = DrawListBuilder::BatchKey;

// Folds the bytes in one at a time, so the result depends on their order: the same matrices met in
// another sequence give another fingerprint.
std::uint64_t MixIntoFingerprint(std::uint64_t fingerprint, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) fingerprint = (fingerprint ^ bytes[i]) * 0x100000001b3ull;
    return fingerprint;
}

// Compares squared axis lengths and takes a single root. Scales of 1, 2 and 3 give 3, so a sphere
// of radius 0.5 grows to 1.5 and still covers the stretched mesh.
float LargestAxisScale(const Mat4& model) {
    return std::sqrt(
        std::max({glm::dot(Vec3(model[0]), Vec3(model[0])), glm::dot(Vec3(model[1]), Vec3(model[1])),
                  glm::dot(Vec3(model[2]), Vec3(model[2]))}));
}

// A radius of zero or less in the first sphere means nothing is enclosed yet. Unit spheres at x =
// 0 and x = 4 give radius 3, and the centre moves by (3 - 1) / 4 of the offset, to x = 2.
// Coinciding centres always satisfy one of the containment tests, so the division never sees a
// zero distance.
BoundingSphere Enclose(const BoundingSphere& a, const BoundingSphere& b) {
    if (a.radius <= 0.0f) return b;
    const Vec3 offset = b.centre - a.centre;
    const float distance = glm::length(offset);
    if (distance + b.radius <= a.radius) return a;
    if (distance + a.radius <= b.radius) return b;
    const float radius = 0.5f * (distance + a.radius + b.radius);
    return {a.centre + offset * ((radius - a.radius) / distance), radius};
}

int BatchFor(BatchIndex& index, std::vector<DrawBatch>& batches, const MeshRenderer& renderer,
             const Material& shade, bool mirrored) {
    // Whatever is drawn once per batch must be in this key; colour, emission and transform may
    // differ because they travel with the instance.
    const BatchKey key{renderer.mesh.get(), shade.surface, shade.surfaceScale, mirrored};
    auto [found, added] = index.try_emplace(key, static_cast<int>(batches.size()));
    if (added) {
        DrawBatch batch;
        batch.mesh = renderer.mesh;
        batch.surface = shade.surface;
        batch.surfaceScale = shade.surfaceScale;
        batch.mirrored = mirrored;
        batch.nearest = INFINITY;
        // Until the batches are laid out, a batch's first instance holds its index before sorting.
        batch.firstInstance = static_cast<int>(batches.size());
        batches.push_back(std::move(batch));
    }
    return found->second;
}

}  // namespace

std::size_t DrawListBuilder::BatchKeyHash::operator()(const BatchKey& key) const {
    std::size_t hash = std::hash<const void*>{}(key.mesh);
    hash ^= (static_cast<std::size_t>(key.surface) << 1) ^ (key.mirrored ? 0x9e3779b9u : 0u);
    return hash ^ (std::bit_cast<std::uint32_t>(key.surfaceScale) * 0x85ebca6bu);
}

// Centres the sphere on the bounding box, then takes the farthest vertex as radius. That is often
// tighter than the box's half diagonal, though not necessarily the smallest sphere.
BoundingSphere BoundsOf(const MeshData& mesh) {
    if (mesh.positions.empty()) return {};
    Vec3 low = mesh.positions.front(), high = low;
    for (const Vec3& p : mesh.positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const Vec3 centre = 0.5f * (low + high);
    float radius = 0.0f;
    for (const Vec3& p : mesh.positions) radius = std::max(radius, glm::length(p - centre));
    return {centre, radius};
}

// Matrices are indexed column first, so each row is collected across the columns. A point is
// inside when -w <= x, y, z <= w in clip space; -w <= x, for instance, becomes row3 + row0 dotted
// with the point being at least zero. Dividing by the normal's length makes the result a distance,
// which Sees compares with a radius.
Frustum::Frustum(const Mat4& m) {
    const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    const Vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (int i = 0; i < 6; ++i) planes_[i] = planes[i] / glm::length(Vec3(planes[i]));
}

// Rejects a sphere only when it lies wholly behind one plane: at distance -0.3 a radius of 0.5 is
// kept, at -0.6 it is culled. Near the frustum's corners a sphere outside may still pass, which
// costs a draw but loses nothing visible.
bool Frustum::Sees(const BoundingSphere& sphere) const {
    for (const Vec4& plane : planes_) {
        if (glm::dot(Vec3(plane), sphere.centre) + plane.w < -sphere.radius) return false;
    }
    return true;
}

void DrawListBuilder::Build(const Runtime& runtime, const Mat4& viewProjection, const Vec3& eye,
                            DrawList& list) {
    list.batches.clear();
    list.instances.clear();
    list.casterBatches.clear();
    list.casterInstances.clear();
    list.casterBounds = {};
    list.casterFingerprint = 0xcbf29ce484222325ull;
    list.blobs.clear();
    list.culled = 0;
    bounds_.Prune();
    const Frustum frustum(viewProjection);
    Gather(runtime, frustum, eye, list);
    // Nearer batches go first so that the depth test can discard hidden fragments behind them.
    // Sorting must wait until gathering ends, since BatchFor's indices are positions in this
    // vector. Caster batches keep their creation order.
    std::sort(list.batches.begin(), list.batches.end(),
              [](const DrawBatch& a, const DrawBatch& b) { return a.nearest < b.nearest; });
    Lay(list.batches, seen_, list.instances);
    Lay(list.casterBatches, casters_, list.casterInstances);
    GatherBlobs(runtime, frustum, list);
}

void DrawListBuilder::Gather(const Runtime& runtime, const Frustum& frustum, const Vec3& eye,
                             DrawList& list) {
    seenIndex_.clear();
    casterIndex_.clear();
    seen_.clear();
    casters_.clear();
    for (const MeshRenderer* renderer : MeshRenderer::Live()) {
        if (!renderer->mesh || renderer->mesh->indices.empty()) continue;
        const SceneObject& object = renderer->object();
        // The live list is shared between runtimes, so renderers of other scenes are passed over
        // here.
        if (&object.runtime() != &runtime) continue;
        const Mat4& model = object.worldMatrix();
        const float determinant = glm::determinant(glm::mat3(model));
        // Scaled to nothing (tweens grow objects from zero): nothing to see.
        if (std::abs(determinant) < 1e-12f) continue;
        const Material shade = renderer->Shade();
        const DrawInstance instance{model, shade.color, shade.emissive};
        // A negative determinant flips the triangles' winding, so mirrored objects cannot share a
        // batch with unmirrored ones.
        const bool mirrored = determinant < 0.0f;
        const BoundingSphere& local = bounds_.Get(renderer->mesh, BoundsOf);
        const BoundingSphere world{Vec3(model * Vec4(local.centre, 1.0f)),
                                   local.radius * LargestAxisScale(model)};
        // Casters are taken before the frustum test, because an object out of view can still throw
        // its shadow into it.
        if (renderer->castsShadow) {
            casters_.push_back(
                {BatchFor(casterIndex_, list.casterBatches, *renderer, shade, mirrored), instance});
            list.casterBounds = Enclose(list.casterBounds, world);
            list.casterFingerprint = MixIntoFingerprint(list.casterFingerprint, &model, sizeof model);
        }
        if (!frustum.Sees(world)) {
            ++list.culled;
            continue;
        }
        const int batch = BatchFor(seenIndex_, list.batches, *renderer, shade, mirrored);
        // Distance runs from the eye to the sphere's centre, and the closest instance decides the
        // place of the whole batch.
        list.batches[static_cast<std::size_t>(batch)].nearest =
            std::min(list.batches[static_cast<std::size_t>(batch)].nearest, glm::length(world.centre - eye));
        seen_.push_back({batch, instance});
    }
}

// Puts each batch's instances next to each other in `instances`, in the batches' present order. The
// pending entries name their batch by its index before sorting, kept in `firstInstance` until now.
void DrawListBuilder::Lay(std::vector<DrawBatch>& batches, const std::vector<Pending>& pending,
                          std::vector<DrawInstance>& instances) {
    placeOf_.resize(batches.size());
    for (std::size_t i = 0; i < batches.size(); ++i) {
        // Inverts the sort: batches now holding old indices 2, 0, 1 give places 1, 2, 0. This must
        // finish before the loop below overwrites firstInstance.
        placeOf_[static_cast<std::size_t>(batches[i].firstInstance)] = static_cast<int>(i);
    }
    const auto batchOf = [&](const Pending& entry) -> DrawBatch& {
        return batches[static_cast<std::size_t>(placeOf_[static_cast<std::size_t>(entry.batch)])];
    };
    for (const Pending& entry : pending) ++batchOf(entry).instanceCount;
    int next = 0;
    for (DrawBatch& batch : batches) {
        // Running totals become start offsets: counts of 2, 3 and 1 start at 0, 2 and 5. The count
        // is then zeroed to serve as the write cursor, and is back at its full value once the
        // entries are copied.
        batch.firstInstance = next;
        next += batch.instanceCount;
        batch.instanceCount = 0;
    }
    instances.resize(pending.size());
    for (const Pending& entry : pending) {
        DrawBatch& batch = batchOf(entry);
        instances[static_cast<std::size_t>(batch.firstInstance + batch.instanceCount++)] = entry.instance;
    }
}

void DrawListBuilder::GatherBlobs(const Runtime& runtime, const Frustum& frustum, DrawList& list) const {
    for (const BlobShadow* blob : BlobShadow::Live()) {
        const SceneObject& object = blob->object();
        // Skipping a fade height of zero or less also keeps the division below valid.
        if (&object.runtime() != &runtime || blob->fadeHeight <= 0.0f) continue;
        const Vec3 position = object.position();
        const float height = position.y - blob->groundHeight;
        // With strength 0.55 and a fade height of 1.5, an object 0.75 above the ground gets 0.275.
        // Below the ground the clamp holds it at full strength.
        const float strength = blob->strength * std::clamp(1.0f - height / blob->fadeHeight, 0.0f, 1.0f);
        const Vec3 centre{position.x, blob->groundHeight, position.z};
        if (strength <= 0.0f || !frustum.Sees({centre, blob->radius})) continue;
        list.blobs.push_back({centre, blob->radius, strength});
    }
}

}  // namespace rt
