#pragma once
// Triangle geometry shared by colliders, the navigation mesh builder and the renderer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/Math.h"

namespace rt {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;           // one per position, or empty
    std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
};

// The triangles of a shared mesh, 0 without one: how the state dump and the inspector show a mesh.
inline std::size_t TriangleCount(const std::shared_ptr<const MeshData>& mesh) {
    return mesh ? mesh->indices.size() / 3 : 0;
}

}  // namespace rt
