#include "runtime/render/Primitives.h"

#include <algorithm>
#include <array>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace rt {
namespace {

// A point of a profile turned around the Y axis: its distance from the axis, its height and its normal
// in the (outward, up) plane.
struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal;
};

// The corners must go round counter-clockwise as seen from the front. The quad is split along a-c:
// 0, 1, 2, 3 becomes triangles 0, 1, 2 and 0, 2, 3.
void AddQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// Turns the profile (listed from top to bottom) around the Y axis. Consecutive points at the same place
// make a hard edge and get no band between them; points on the axis get triangles instead of quads.
MeshData Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    // The last column repeats the first one's place at a full turn, so bands can use column + 1
    // without wrapping. With 16 segments a row has 17 vertices, and row 2 starts at vertex 34.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (const ProfilePoint& point : profile) {
        for (std::uint32_t column = 0; column < columns; ++column) {
            const float angle =
                glm::two_pi<float>() * static_cast<float>(column) / static_cast<float>(segments);
            const Vec3 outward{std::sin(angle), 0.0f, std::cos(angle)};
            mesh.positions.push_back(outward * point.radius + Vec3(0.0f, point.y, 0.0f));
            mesh.normals.push_back(glm::normalize(outward * point.normal.x + kUp * point.normal.y));
        }
    }
    for (std::size_t row = 0; row + 1 < profile.size(); ++row) {
        const ProfilePoint& upper = profile[row];
        const ProfilePoint& lower = profile[row + 1];
        // Exact float comparison is enough here, because a hard edge repeats the very same radius
        // and height with another normal.
        if (upper.radius == lower.radius && upper.y == lower.y) continue;
        const auto top = static_cast<std::uint32_t>(row) * columns;
        const std::uint32_t bottom = top + columns;
        for (std::uint32_t column = 0; column < static_cast<std::uint32_t>(segments); ++column) {
            const std::uint32_t a = top + column, b = bottom + column, c = bottom + column + 1,
                                d = top + column + 1;
            // On the axis a whole row falls on one point. At the top a and d coincide, so triangle
            // a, c, d would have no area; at the bottom b and c coincide, so a, b, d is kept
            // instead.
            if (upper.radius == 0.0f) {
                mesh.indices.insert(mesh.indices.end(), {a, b, c});
            } else if (lower.radius == 0.0f) {
                mesh.indices.insert(mesh.indices.end(), {a, b, d});
            } else {
                AddQuad(mesh, a, b, c, d);
            }
        }
    }
    return mesh;
}

// Points of a half circle of `radius` from the top pole (angle 0) to the bottom pole (angle pi), the upper
// half raised by `lift` and the lower half lowered by it.
std::vector<ProfilePoint> RoundProfile(float radius, float lift, int ringsPerHalf) {
    std::vector<ProfilePoint> profile;
    const int rings = std::max(ringsPerHalf, 1);
    for (int half = 0; half < 2; ++half) {
        const float offset = half == 0 ? lift : -lift;
        for (int ring = 0; ring <= rings; ++ring) {
            // With no lift the equator is shared and written once.
            if (half == 1 && ring == 0 && lift == 0.0f) continue;
            // Steps run on from one half to the next, so the lower half starts at the equator
            // again. With 4 rings per half a step is 22.5 degrees: 9 points without lift, 10 with
            // it. The two equator points, at +lift and -lift, then form the straight wall, and
            // sharing one normal keeps the join smooth.
            const int step = half * rings + ring;
            const float angle = glm::half_pi<float>() * static_cast<float>(step) / static_cast<float>(rings);
            // The bottom pole exactly on the axis (sin(pi) is not 0 in floats), so it gets triangles.
            const Vec2 normal =
                step == 2 * rings ? Vec2(0.0f, -1.0f) : Vec2(std::sin(angle), std::cos(angle));
            profile.push_back({radius * normal.x, radius * normal.y + offset, normal});
        }
    }
    return profile;
}

}  // namespace

// Each face has its own four vertices, since a corner shared between faces could hold only one
// normal. A box is therefore 24 vertices and 36 indices.
MeshData Primitives::Box(const Vec3& size) {
    struct Face {
        Vec3 normal, u, v;  // u x v = normal
    };
    const std::array<Face, 6> faces{{{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                     {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                     {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
                                     {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                     {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                     {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}}};
    const Vec3 half = size * 0.5f;
    MeshData mesh;
    for (const Face& face : faces) {
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
            // The sum is a corner of a cube reaching from -1 to 1, then scaled per axis. For the
            // +X face, corner (-1, -1) gives (1, -1, 1); with size (2, 4, 6) it lands at (1, -2,
            // 3).
            mesh.positions.push_back((face.normal + face.u * corner.x + face.v * corner.y) * half);
            mesh.normals.push_back(face.normal);
        }
        AddQuad(mesh, first, first + 1, first + 2, first + 3);
    }
    return mesh;
}

// Each rim is listed twice, once with the cap's normal and once with the side's, so the edge
// shades sharply. With 16 segments this makes 102 vertices and 64 triangles.
MeshData Primitives::Cylinder(float radius, float height, int segments) {
    const float top = height * 0.5f;
    const Vec2 up{0, 1}, side{1, 0}, down{0, -1};
    return Lathe({{0, top, up},
                  {radius, top, up},
                  {radius, top, side},
                  {radius, -top, side},
                  {radius, -top, down},
                  {0, -top, down}},
                 segments);
}

MeshData Primitives::Sphere(float radius, int segments, int rings) {
    // `rings` spans the whole sphere and is halved per hemisphere: 8 gives 4 each, 9 also gives 4,
    // and anything below 2 gives 1.
    return Lathe(RoundProfile(radius, 0.0f, std::max(rings, 2) / 2), segments);
}

MeshData Primitives::Capsule(float radius, float height, int segments, int capRings) {
    // Half the length of the straight wall. The defaults give 2.0 * 0.5 - 0.5 = 0.5, so the wall
    // runs from -0.5 to 0.5 and the poles sit at -1 and 1. At zero the capsule is a sphere.
    const float lift = std::max(height * 0.5f - radius, 0.0f);
    return Lathe(RoundProfile(radius, lift, capRings), segments);
}

MeshData Primitives::Plane(float width, float depth) {
    MeshData mesh;
    const Vec2 half{width * 0.5f, depth * 0.5f};
    // Starting on the +Z side makes the winding face up; seen from below, the plane is culled.
    for (const Vec2 corner : {Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1), Vec2(-1, -1)}) {
        mesh.positions.push_back({corner.x * half.x, 0.0f, corner.y * half.y});
        mesh.normals.push_back(kUp);
    }
    AddQuad(mesh, 0, 1, 2, 3);
    return mesh;
}

MeshData Primitives::Boxes(const std::vector<BoxPart>& parts) {
    MeshData merged;
    for (const BoxPart& part : parts) {
        Append(merged, Box(part.size), glm::translate(Mat4(1.0f), part.centre), part.color);
    }
    return merged;
}

void Primitives::Append(MeshData& into, const MeshData& part, const Mat4& transform, const Vec3& color) {
    const auto base = static_cast<std::uint32_t>(into.positions.size());
    const bool tinted = color != Vec3(1.0f) || !part.colors.empty();
    // The first tinted part starts the colours: white for what came before it, its own from here on.
    const bool coloured = tinted || !into.colors.empty();
    if (tinted && into.colors.empty()) into.colors.assign(into.positions.size(), Vec3(1.0f));
    const glm::mat3 turn = glm::mat3(transform);
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(Vec3(transform * glm::vec4(part.positions[i], 1.0f)));
        if (i < part.normals.size()) into.normals.push_back(glm::normalize(turn * part.normals[i]));
        if (coloured) into.colors.push_back(color * (i < part.colors.size() ? part.colors[i] : Vec3(1.0f)));
    }
    for (std::uint32_t index : part.indices) into.indices.push_back(base + index);
}

std::shared_ptr<const MeshData> Primitives::Shared(PrimitiveShape shape) {
    // Indexed by the enum's value, so a new shape needs a larger array as well as a case below. A
    // filled slot keeps its mesh alive, so later calls return the same pointer.
    static std::array<std::shared_ptr<const MeshData>, 5> shared;
    auto& slot = shared[static_cast<std::size_t>(shape)];
    if (slot) return slot;
    switch (shape) {
        case PrimitiveShape::Box:
            slot = std::make_shared<const MeshData>(Box());
            break;
        case PrimitiveShape::Cylinder:
            slot = std::make_shared<const MeshData>(Cylinder());
            break;
        case PrimitiveShape::Sphere:
            slot = std::make_shared<const MeshData>(Sphere());
            break;
        case PrimitiveShape::Capsule:
            slot = std::make_shared<const MeshData>(Capsule());
            break;
        case PrimitiveShape::Plane:
            slot = std::make_shared<const MeshData>(Plane());
            break;
    }
    return slot;
}

}  // namespace rt
