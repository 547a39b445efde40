#pragma once
// GPU copies of meshes: each MeshData is uploaded once (a vertex array with interleaved positions and
// normals, and 32-bit indices) and freed once no renderer holds the mesh any more. Needs a current context.

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "runtime/core/MeshData.h"

namespace rt {

struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
};

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The uploaded copy of `mesh`, uploaded on first use.
    const GpuMesh& Get(const std::shared_ptr<const MeshData>& mesh);
    // Frees the copies of meshes that nobody holds any more.
    void Prune();
    std::size_t size() const { return entries_.size(); }

    // Vertex normals for a mesh that has none: the average of the faces around each vertex.
    static std::vector<Vec3> FaceAveragedNormals(const MeshData& mesh);

private:
    struct Entry {
        std::weak_ptr<const MeshData> source;
        GpuMesh gpu;
    };
    std::unordered_map<const MeshData*, Entry> entries_;
};

}  // namespace rt
