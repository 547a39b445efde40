/*
 * Builds the primitive meshes and checks their geometry, their sharing and their vertex colours.
 * One table of shapes is run through a common set of geometric rules, and further tests cover the
 * normals and the foot shading worked out for meshes that lack their own. The last ones merge
 * parts into one mesh and follow each part's tint by vertex order, which relies on parts being
 * appended one after another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "runtime/render/GpuMeshCache.h"
#include "runtime/render/Primitives.h"

namespace rt::testing {
namespace {

struct ShapeCase {
    std::string name;
    // A function rather than a finished mesh, so that each shape is built inside its own trace and
    // a failure there carries the shape's name.
    std::function<MeshData()> make;
    // The extent of the bounding box along x, y and z.
    Vec3 expectedSize;
    // Closed convex shapes: every face looks away from the centre.
    bool convex;
};

// The short capsule asks for a height of 0.2 with a radius of 0.5. Its two round ends alone need a
// height of 1, so the size expected is 1 in each direction.
std::vector<ShapeCase> Shapes() {
    return {
        {"box",
         [] {
             return Primitives::Box({2, 1, 0.5f});
         },
         {2, 1, 0.5f},
         true},
        {"cylinder", [] { return Primitives::Cylinder(0.5f, 2.0f, 12); }, {1, 2, 1}, true},
        {"sphere", [] { return Primitives::Sphere(1.0f, 12, 8); }, {2, 2, 2}, true},
        {"capsule", [] { return Primitives::Capsule(0.5f, 3.0f, 12, 3); }, {1, 3, 1}, true},
        {"short capsule is a sphere", [] { return Primitives::Capsule(0.5f, 0.2f); }, {1, 1, 1}, true},
        {"plane", [] { return Primitives::Plane(4, 2); }, {4, 0, 2}, false},
    };
}

// The cross product of two edges, left unnormalised: it points to the side from which the corners
// run counter-clockwise, and its length is twice the triangle's area, so zero means a degenerate
// triangle.
Vec3 FaceNormal(const MeshData& mesh, std::size_t triangle) {
    const Vec3& a = mesh.positions[mesh.indices[triangle * 3]];
    const Vec3& b = mesh.positions[mesh.indices[triangle * 3 + 1]];
    const Vec3& c = mesh.positions[mesh.indices[triangle * 3 + 2]];
    return glm::cross(b - a, c - a);
}

TEST(PrimitivesTest, ShapesHaveTheirSizeOutwardWindingAndUnitNormals) {
    for (const ShapeCase& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const MeshData mesh = shape.make();
        // Fatal, because the loops below index the normals with vertex numbers.
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // The bounds start inside out, so the first vertex sets both of them.
        Vec3 low(1e9f), high(-1e9f);
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            low = glm::min(low, mesh.positions[i]);
            high = glm::max(high, mesh.positions[i]);
            EXPECT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-4f) << "normal " << i;
        }
        EXPECT_NEAR(glm::distance(high - low, shape.expectedSize), 0.0f, 1e-4f);
        // The sum of the two corners is twice the box's centre, so it is zero for a mesh centred
        // on the origin.
        EXPECT_NEAR(glm::length(high + low), 0.0f, 1e-4f) << "centred on the origin";
        for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
            // The indices are checked before FaceNormal uses them to read the positions.
            for (int corner = 0; corner < 3; ++corner)
                ASSERT_LT(mesh.indices[t * 3 + corner], mesh.positions.size());
            const Vec3 face = FaceNormal(mesh, t);
            // A zero-length face normal would also fail the winding checks below, with a message
            // that points to the wrong cause.
            ASSERT_GT(glm::length(face), 1e-8f) << "degenerate triangle " << t;
            for (int corner = 0; corner < 3; ++corner) {
                EXPECT_GT(glm::dot(face, mesh.normals[mesh.indices[t * 3 + corner]]), 0.0f)
                    << "triangle " << t << " winds against its normals";
            }
            // The plane is left out: its triangles lie in y = 0 with the origin, so the product of
            // face normal and centroid would be 0.
            if (shape.convex) {
                const Vec3 centroid =
                    (mesh.positions[mesh.indices[t * 3]] + mesh.positions[mesh.indices[t * 3 + 1]] +
                     mesh.positions[mesh.indices[t * 3 + 2]]) /
                    3.0f;
                EXPECT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << t << " faces inward";
            }
        }
    }
}

TEST(PrimitivesTest, SharedShapesAreMadeOnce) {
    // The comparisons below are between pointers: the same shape must give the same mesh object,
    // not just an equal one.
    const auto first = Primitives::Shared(PrimitiveShape::Capsule);
    EXPECT_EQ(first, Primitives::Shared(PrimitiveShape::Capsule));
    EXPECT_NE(first, Primitives::Shared(PrimitiveShape::Sphere));
    EXPECT_EQ(first->positions.size(), Primitives::Capsule().positions.size());
}

TEST(PrimitivesTest, MissingNormalsAreAveragedFromTheFaces) {
    MeshData mesh = Primitives::Box();
    // Copied before the mesh loses its normals, as the reference for the computed ones.
    const std::vector<Vec3> expected = mesh.normals;
    mesh.normals.clear();
    const std::vector<Vec3> computed = GpuMeshCache::FaceAveragedNormals(mesh);
    ASSERT_EQ(computed.size(), expected.size());
    for (std::size_t i = 0; i < computed.size(); ++i) {
        EXPECT_NEAR(glm::distance(computed[i], expected[i]), 0.0f, 1e-5f) << "vertex " << i;
    }
}

// Tinted parts carry their colour on every vertex, the first part appended too; an untinted part
// appended after them keeps white, and a mesh of untinted parts has no colours at all.
TEST(PrimitivesTest, AppendedPartsKeepTheirTintsVertexByVertex) {
    const MeshData box = Primitives::Box();
    const Vec3 red{0.8f, 0.1f, 0.1f};
    MeshData merged;
    // The tint arrives while the merged mesh is still empty, so the colours have to start with
    // this part's own vertices.
    Primitives::Append(merged, box, glm::translate(Mat4(1.0f), Vec3(2, 0, 0)), red);
    Primitives::Append(merged, box, Mat4(1.0f));
    ASSERT_EQ(merged.colors.size(), merged.positions.size());
    EXPECT_EQ(merged.colors.front(), red);
    // The last vertex of the first part. With the front and back checks this covers both ends of
    // the red run and the end of the white one.
    EXPECT_EQ(merged.colors[box.positions.size() - 1], red);
    EXPECT_EQ(merged.colors.back(), Vec3(1.0f));
    EXPECT_FLOAT_EQ(merged.positions.front().x, box.positions.front().x + 2.0f);

    MeshData plain;
    // Without any tint the colour list stays empty instead of being filled with white.
    Primitives::Append(plain, box, Mat4(1.0f));
    EXPECT_TRUE(plain.colors.empty());
    EXPECT_EQ(Primitives::Boxes({{Vec3(0.0f), Vec3(1.0f), red}}).colors.size(), box.positions.size());
}

// The foot of a mesh without colours of its own is baked darker than its top, so it stands on the floor.
TEST(PrimitivesTest, AMeshWithoutColoursIsShadedDarkerAtItsFoot) {
    // The box reaches from y = -1 to 1, so the limits of 0.9 and -0.9 below pick out its top and
    // bottom vertices.
    const MeshData box = Primitives::Box(Vec3(1.0f, 2.0f, 1.0f));
    const std::vector<Vec3> shade = GpuMeshCache::FootShade(box);
    ASSERT_EQ(shade.size(), box.positions.size());
    for (std::size_t i = 0; i < shade.size(); ++i) {
        if (box.positions[i].y > 0.9f) EXPECT_EQ(shade[i], Vec3(1.0f)) << "vertex " << i;
        if (box.positions[i].y < -0.9f) EXPECT_LT(shade[i].r, 0.8f) << "vertex " << i;
    }
    // The plane's four vertices share one height, so there is no lower end to darken.
    EXPECT_EQ(GpuMeshCache::FootShade(Primitives::Plane()), std::vector<Vec3>(4, Vec3(1.0f)))
        << "a flat plane has no foot";
}

// Each part of a merged mesh keeps its own tint, the first part too; untinted parts stay white.
TEST(PrimitivesTest, MergedBoxesKeepEachPartsTint) {
    const Vec3 red{1, 0, 0};
    const Vec3 blue{0, 0, 1};
    const Vec3 white{1.0f};
    const struct {
        const char* what;
        std::vector<Vec3> tints;
    } cases[] = {
        {"tinted from the first part", {red, white, blue}},
        {"an untinted part first", {white, red}},
        {"a single tinted part", {blue}},
    };
    for (const auto& c : cases) {
        std::vector<BoxPart> parts;
        // The parts all sit in the same place with the same size, since the colours are what is
        // compared.
        for (const Vec3& tint : c.tints) parts.push_back({Vec3(0.0f), Vec3(1.0f), tint});
        const MeshData merged = Primitives::Boxes(parts);
        ASSERT_EQ(merged.colors.size(), merged.positions.size()) << c.what;
        const std::size_t perBox = Primitives::Box().positions.size();
        for (std::size_t i = 0; i < merged.colors.size(); ++i) {
            // Parts follow each other in the vertex list, so dividing by the vertices of one box
            // gives the part. Were that 24, vertex 30 would belong to part 1.
            EXPECT_EQ(merged.colors[i], c.tints[i / perBox]) << c.what << ", vertex " << i;
        }
    }
}

}  // namespace
}  // namespace rt::testing
