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
    std::vector<Vec3> normals;  // one per position, or empty
    // One per position, or empty: multiplies the material's colour (baked shade, painted parts). Without
    // them the renderer darkens the bottom of the mesh a little, so that things stand on the floor.
    std::vector<Vec3> colors;
    std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
};

// The triangles of a shared mesh, 0 without one: how the state dump and the inspector show a mesh.
inline std::size_t TriangleCount(const std::shared_ptr<const MeshData>& mesh) {
    return mesh ? mesh->indices.size() / 3 : 0;
}

}  // namespace rt
