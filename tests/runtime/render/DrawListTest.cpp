// The frame's draw list, worked out without a GL context: what the camera cannot see is culled, renderers
// sharing a mesh and a surface become one instanced batch, batches come nearest first, and the shadow
// casters' fingerprint changes only when a caster does.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/render/BlobShadow.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Primitives.h"
#include "tests/support/RuntimeFixture.h"

namespace rt::testing {
namespace {

class DrawListTest : public RuntimeFixture {
protected:
    // Returns the renderer, from which a test can reach the object again to scale or move it, or
    // set further options.
    MeshRenderer& Place(const char* name, const Vec3& at, std::shared_ptr<const MeshData> mesh,
                        Surface surface = Surface::None) {
        SceneObject& object = runtime.CreateObject(name);
        object.SetPosition(at);
        auto& renderer = object.Add<MeshRenderer>();
        renderer.mesh = std::move(mesh);
        renderer.material().surface = surface;
        return renderer;
    }
    // A camera at the origin looking down -Z.
    const DrawList& Build() {
        // One frame runs first, so that changes a test made to the scene since the last build are
        // in place.
        Frames(1);
        const Mat4 viewProjection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
        builder.Build(runtime, viewProjection, Vec3(0.0f), list);
        // The same list is refilled by each call, so a reference from an earlier build shows the
        // newer content. Copy a value out to compare two builds.
        return list;
    }

    std::shared_ptr<const MeshData> box = Primitives::Shared(PrimitiveShape::Box);
    std::shared_ptr<const MeshData> ball = Primitives::Shared(PrimitiveShape::Sphere);
    DrawListBuilder builder;
    DrawList list;
};

TEST_F(DrawListTest, SharedMeshesBatchNearestFirstAndUnseenOnesAreCulled) {
    // Shares its batch with NearBox. The batch is placed by its nearest member, so this far box
    // does not push it behind the tiled box or the ball.
    Place("FarBox", {0, 0, -30}, box);
    Place("NearBox", {1, 0, -3}, box);
    Place("Ball", {0, 0, -10}, ball);
    Place("TiledBox", {-1, 0, -5}, box, Surface::Tiles);
    Place("Behind", {0, 0, 10}, box);
    // At depth 5 the view reaches 5 * tan(30°) * 16/9, about 5.1, to each side, so -60 is far
    // outside. Together with the box behind the camera this makes the two culled ones.
    Place("FarLeft", {-60, 0, -5}, ball);

    const DrawList& drawn = Build();
    EXPECT_EQ(drawn.culled, 2);
    ASSERT_EQ(drawn.batches.size(), 3u) << "plain boxes, the tiled box, the ball";
    EXPECT_EQ(drawn.batches[0].mesh, box);
    EXPECT_EQ(drawn.batches[0].surface, Surface::None);
    EXPECT_EQ(drawn.batches[0].instanceCount, 2);
    EXPECT_EQ(drawn.batches[1].surface, Surface::Tiles);
    EXPECT_EQ(drawn.batches[2].mesh, ball);
    for (std::size_t i = 1; i < drawn.batches.size(); ++i) {
        EXPECT_LE(drawn.batches[i - 1].nearest, drawn.batches[i].nearest);
    }
    ASSERT_EQ(drawn.instances.size(), 4u);
    const DrawBatch& boxes = drawn.batches[0];
    for (int i = boxes.firstInstance; i < boxes.firstInstance + boxes.instanceCount; ++i) {
        // Column 3 of the model matrix holds the translation. Nothing scales or rotates these
        // boxes, so the exact comparison with their z holds.
        const float z = drawn.instances[static_cast<std::size_t>(i)].model[3].z;
        EXPECT_TRUE(z == -30.0f || z == -3.0f) << "the boxes' instances are the two plain boxes";
    }
}

TEST_F(DrawListTest, TheCastersFingerprintChangesOnlyWhenACasterMoves) {
    MeshRenderer& wall = Place("Wall", {0, 0, -5}, box);
    wall.castsShadow = true;
    MeshRenderer& walker = Place("Walker", {2, 0, -5}, ball);
    walker.object().Add<BlobShadow>().radius = 0.5f;

    // Held by value, because the next Build overwrites the list.
    const std::uint64_t still = Build().casterFingerprint;
    // The wall alone is a shadow-map caster; the walker's blob goes into a list of its own, which
    // is why moving it below must leave the fingerprint as it was.
    EXPECT_EQ(list.casterInstances.size(), 1u);
    ASSERT_EQ(list.blobs.size(), 1u);
    EXPECT_FLOAT_EQ(list.blobs[0].centre.x, 2.0f);
    walker.object().SetPosition({3, 0, -5});
    EXPECT_EQ(Build().casterFingerprint, still) << "a mover without a shadow-map shadow changes nothing";
    wall.object().SetPosition({0, 0, -6});
    EXPECT_NE(Build().casterFingerprint, still);
}

TEST_F(DrawListTest, MirroredAndVanishedObjectsAreHandledApart) {
    Place("Box", {0, 0, -5}, box);
    // A negative scale on one axis flips the triangles' winding on screen, so this copy cannot
    // share a draw call with the plain box even though mesh and surface are the same.
    Place("Mirrored", {1, 0, -5}, box).object().SetLocalScale({-1, 1, 1});
    Place("Vanished", {-1, 0, -5}, box).object().SetLocalScale(Vec3(0.0f));
    const DrawList& drawn = Build();
    ASSERT_EQ(drawn.batches.size(), 2u) << "a mirrored copy winds the other way: a batch of its own";
    EXPECT_NE(drawn.batches[0].mirrored, drawn.batches[1].mirrored);
    EXPECT_EQ(drawn.instances.size(), 2u) << "an object scaled to nothing is not drawn";
}

}  // namespace
}  // namespace rt::testing
