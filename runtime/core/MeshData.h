#pragma once
// Triangle geometry shared by colliders, the navigation mesh builder and the renderer.

#include <cstdint>
#include <vector>

#include "runtime/core/Math.h"

namespace rt {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;           // one per position, or empty
    std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
};

}  // namespace rt
