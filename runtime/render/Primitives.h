#pragma once
// Procedural low-poly meshes with normals, centred on the origin, +Y up. Content scales them through the
// object's transform; Shared() hands out one copy per shape at its default size so every renderer that
// uses it shares one GPU upload.

#include <memory>
#include <vector>

#include "runtime/core/MeshData.h"

namespace rt {

enum class PrimitiveShape { Box, Cylinder, Sphere, Capsule, Plane };

// One box of a merged mesh.
struct BoxPart {
    Vec3 centre{0.0f};
    Vec3 size{1.0f};
    // Multiplies the material's colour on this part (white keeps it), so one mesh can hold several colours.
    Vec3 color{1.0f};
};

class Primitives {
public:
    static MeshData Box(const Vec3& size = Vec3(1.0f));
    // Upright along Y.
    static MeshData Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
    static MeshData Sphere(float radius = 0.5f, int segments = 16, int rings = 8);
    // Upright along Y; `height` is the full height with both caps (raised to 2 * radius if less).
    static MeshData Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 4);
    // Horizontal, facing +Y.
    static MeshData Plane(float width = 1.0f, float depth = 1.0f);
    // One mesh made of several boxes, so it draws and highlights as one.
    static MeshData Boxes(const std::vector<BoxPart>& parts);
    // Adds `part`, moved by `transform` and tinted by `color`, to `into`: how several shapes become one
    // mesh (one draw). Vertex colours appear on the merged mesh once any part is tinted or has its own.
    static void Append(MeshData& into, const MeshData& part, const Mat4& transform,
                       const Vec3& color = Vec3(1.0f));

    // The shape at its default size, made on first use and shared.
    static std::shared_ptr<const MeshData> Shared(PrimitiveShape shape);
};

}  // namespace rt
