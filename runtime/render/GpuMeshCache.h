#pragma once
// GPU copies of meshes: each MeshData is uploaded once (a vertex array with interleaved positions,
// normals and colours, and 32-bit indices) and freed once no renderer holds the mesh any more. Needs a
// current context.

#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/core/MeshData.h"
#include "runtime/render/PerMesh.h"

namespace rt {

// Vertex attribute locations the scene shaders declare: per vertex a position, a normal and a colour; per
// instance (see DrawList) a model matrix in four columns, a colour and an emissive colour.
inline constexpr unsigned kPositionAttribute = 0;
inline constexpr unsigned kNormalAttribute = 1;
inline constexpr unsigned kColorAttribute = 2;
inline constexpr unsigned kFirstInstanceAttribute = 3;
inline constexpr unsigned kInstanceAttributes = 6;
inline constexpr int kVertexFloats = 9;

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
    // Vertex colours for a mesh that has none: darker toward its foot, so that it stands on the floor.
    static std::vector<Vec3> FootShade(const MeshData& mesh);

private:
    PerMesh<GpuMesh> entries_;
};

}  // namespace rt
