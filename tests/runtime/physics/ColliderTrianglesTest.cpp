/*
 * Checks the triangles that colliders append to a mesh, in world space and behind whatever the
 * mesh already holds. Box, sphere and capsule go through a shared helper that tests the facing and
 * the extent of the whole surface; the mesh collider is compared index by index.
 */
#include <gtest/gtest.h>

#include "tests/support/PhysicsFixture.h"

namespace rt::testing {
namespace {

class ColliderTrianglesTest : public PhysicsFixture {
protected:
    // Checks that every triangle faces away from `inside` and that the bounds are [min, max].
    static void ExpectClosedAround(const MeshData& mesh, const Vec3& inside, const Vec3& min, const Vec3& max,
                                   const std::string& what) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next shape.
        ASSERT_FALSE(mesh.indices.empty()) << what;
        ASSERT_EQ(mesh.indices.size() % 3, 0u) << what;
        // The bounds start inside out, so the first corner replaces both.
        Vec3 low(1e9f);
        Vec3 high(-1e9f);
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vec3& a = mesh.positions[mesh.indices[i]];
            const Vec3& b = mesh.positions[mesh.indices[i + 1]];
            const Vec3& c = mesh.positions[mesh.indices[i + 2]];
            // The cross product points to the side from which the corners run counter-clockwise.
            // Its dot product with the way from `inside` to the triangle's middle is positive only
            // if the triangle faces outward; a triangle without area gives 0 and fails too.
            const Vec3 normal = glm::cross(b - a, c - a);
            EXPECT_GT(glm::dot(normal, (a + b + c) / 3.0f - inside), 0.0f) << what << ": triangle " << i / 3;
            for (const Vec3& p : {a, b, c}) {
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
        }
        ExpectNear(low, min, 1e-3f, what + " min");
        ExpectNear(high, max, 1e-3f, what + " max");
    }
};

TEST_F(ColliderTrianglesTest, PrimitivesGiveOutwardTrianglesInWorldSpace) {
    SceneObject& object = runtime.CreateObject("Shelf");
    object.SetPosition({10, 0, 0});
    object.SetLocalScale({2, 1, 1});
    object.SetEulerAngles({0, 90, 0});  // local X becomes world -Z

    MeshData box;
    auto& boxCollider = object.Add<BoxCollider>();
    boxCollider.size = {1, 2, 3};
    boxCollider.center = {0, 1, 0};
    // Size times scale is (2, 2, 3). The turn lays the 3 along world X, giving 10 ± 1.5, and the 2
    // along Z, giving ± 1. The centre offset lifts Y to 0 to 2.
    boxCollider.AppendWorldTriangles(box);
    EXPECT_EQ(box.indices.size(), 36u);
    ExpectClosedAround(box, {10, 1, 0}, {8.5f, 0, -1}, {11.5f, 2, 1}, "box");

    MeshData sphere;
    object.Add<SphereCollider>().radius = 0.5f;  // radius × the largest scale
    object.Get<SphereCollider>()->AppendWorldTriangles(sphere);
    ExpectClosedAround(sphere, {10, 0, 0}, {9, -1, -1}, {11, 1, 1}, "sphere");

    MeshData capsule;
    auto& capsuleCollider = object.Add<CapsuleCollider>();
    capsuleCollider.radius = 0.25f;
    capsuleCollider.height = 3.0f;
    // The radius grows with the X scale to 0.5. The height of 3 includes the round ends and keeps
    // the Y scale of 1, hence ± 1.5.
    capsuleCollider.AppendWorldTriangles(capsule);
    ExpectClosedAround(capsule, {10, 0, 0}, {9.5f, -1.5f, -0.5f}, {10.5f, 1.5f, 0.5f}, "capsule");
}

TEST_F(ColliderTrianglesTest, MeshesAreTransformedAndAppendedAfterWhatIsThere) {
    auto quad = std::make_shared<MeshData>();
    quad->positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, -1}, {0, 0, -1}};
    quad->indices = {0, 1, 2, 0, 2, 3, 0, 2, 9};  // the last triangle names a missing corner
    SceneObject& object = runtime.CreateObject("Floor");
    object.SetPosition({0, 2, 0});
    auto& collider = object.Add<MeshCollider>();
    collider.mesh = quad;
    MeshData out;
    // The corner already there keeps index 0, so the quad's indices move up by one: 0, 1, 2 become
    // 1, 2, 3. The triangle that names corner 9 is left out whole, while all four corners are
    // appended.
    out.positions = {{7, 7, 7}};
    collider.AppendWorldTriangles(out);
    ASSERT_EQ(out.positions.size(), 5u);
    EXPECT_EQ(out.indices, (std::vector<std::uint32_t>{1, 2, 3, 1, 3, 4}));
    // Entry 3 is the quad's corner 2, (1, 0, -1), raised by the object's height of 2.
    ExpectNear(out.positions[3], {1, 2, -1}, 1e-6f, "moved");
}

}  // namespace
}  // namespace rt::testing
