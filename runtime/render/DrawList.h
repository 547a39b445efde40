#pragma once
// What one frame draws, worked out on the CPU before any GL call: the live mesh renderers of a runtime
// that the camera can see (each mesh's bounding sphere against the view's frustum), grouped into batches
// of one mesh and one texture drawn as instances of each other, nearest batch first so that the depth
// test spares the shading of hidden pixels. It also lists the blob shadows in view and keeps a
// fingerprint of the shadow casters, so the sun's shadow map is redrawn only when one of them changed.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/core/Math.h"
#include "runtime/core/MeshData.h"
#include "runtime/render/PerMesh.h"
#include "runtime/render/Surface.h"

namespace rt {

class Runtime;
class MeshRenderer;

struct BoundingSphere {
    Vec3 centre{0.0f};
    float radius = 0.0f;
};
BoundingSphere BoundsOf(const MeshData& mesh);

// The six planes of a view-projection's frustum, facing inward.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    bool Sees(const BoundingSphere& sphere) const;

private:
    Vec4 planes_[6];
};

// One drawn copy of a mesh, laid out as the instance attributes of the scene shaders read it.
struct DrawInstance {
    Mat4 model{1.0f};
    Vec3 color{1.0f};
    Vec3 emissive{0.0f};
};
static_assert(sizeof(DrawInstance) == 22 * sizeof(float));

struct DrawBatch {
    std::shared_ptr<const MeshData> mesh;
    Surface surface = Surface::None;
    float surfaceScale = 1.0f;
    // Mirrored transforms wind their triangles the other way round.
    bool mirrored = false;
    // Distance from the camera to the nearest instance's centre.
    float nearest = 0.0f;
    int firstInstance = 0;
    int instanceCount = 0;
};

struct BlobInstance {
    Vec3 centre{0.0f};
    float radius = 0.0f;
    float strength = 0.0f;
};

struct DrawList {
    std::vector<DrawBatch> batches;
    std::vector<DrawInstance> instances;
    // Every shadow caster, seen or not (the sun's map covers them all): one batch per mesh.
    std::vector<DrawBatch> casterBatches;
    std::vector<DrawInstance> casterInstances;
    BoundingSphere casterBounds;
    std::uint64_t casterFingerprint = 0;
    std::vector<BlobInstance> blobs;
    int culled = 0;
};

class DrawListBuilder {
public:
    struct BatchKey {
        const MeshData* mesh;
        Surface surface;
        float surfaceScale;
        bool mirrored;
        bool operator==(const BatchKey&) const = default;
    };
    struct BatchKeyHash {
        std::size_t operator()(const BatchKey& key) const;
    };
    using BatchIndex = std::unordered_map<BatchKey, int, BatchKeyHash>;

    // Fills `list` with what `runtime` shows to a camera at `eye` through `viewProjection`.
    void Build(const Runtime& runtime, const Mat4& viewProjection, const Vec3& eye, DrawList& list);

private:
    struct Pending {
        int batch;
        DrawInstance instance;
    };
    void Gather(const Runtime& runtime, const Frustum& frustum, const Vec3& eye, DrawList& list);
    void GatherBlobs(const Runtime& runtime, const Frustum& frustum, DrawList& list) const;
    void Lay(std::vector<DrawBatch>& batches, const std::vector<Pending>& pending,
             std::vector<DrawInstance>& instances);

    PerMesh<BoundingSphere> bounds_;
    BatchIndex seenIndex_;
    BatchIndex casterIndex_;
    // Where each batch went when the batches were sorted, by its index before sorting.
    std::vector<int> placeOf_;
    std::vector<Pending> seen_;
    std::vector<Pending> casters_;
};

}  // namespace rt
