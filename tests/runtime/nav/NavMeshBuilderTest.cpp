/*
 * Checks the navigation mesh on its own, without a runtime, objects or agents. Triangles go into a
 * NavMeshBuilder as walkable ground or as obstacles, Build returns a mesh or an error, and the
 * tests then query the mesh with NearestPoint and FindPath. A query can fail altogether, while a
 * path that is found may still be incomplete, so tests look at both. Expected positions allow for
 * the cells the mesh is built from.
 */
#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "runtime/nav/NavMeshBuilder.h"

namespace rt::testing {
namespace {

// How far around a given point the queries look for the mesh. The probes lie within 2 m of it,
// except for the one meant to fail.
const Vec3 kSearch{2.0f, 2.0f, 2.0f};

// The twelve triangles of an axis-aligned box, wound outward.
MeshData Box(const Vec3& center, const Vec3& size) {
    MeshData box;
    const Vec3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the side on each axis: bit 0 for X, bit 1 for Y, bit 2 for Z. Corner
        // 5 is binary 101, so it lies at +X, -Y, +Z.
        box.positions.push_back(
            center + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z));
    }
    // Six indices make a face. In triangle 2, 6, 7 the edges run along +Z and then +X, and their
    // cross product points to +Y, out of the top. Changing the numbering of the corners means
    // redoing this table.
    box.indices = {0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2,
                   1, 3, 7, 1, 7, 5, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};
    return box;
}

// A 20 x 20 m floor with its top at `height`.
MeshData Floor(float height = 0.0f) {
    // The box is 0.2 thick, so its centre lies 0.1 below the wanted top.
    return Box({0.0f, height - 0.1f, 0.0f}, {20.0f, 0.2f, 20.0f});
}

std::unique_ptr<NavMesh> BuildOrFail(const NavMeshBuilder& builder) {
    auto built = builder.Build();
    EXPECT_TRUE(built.ok()) << built.error();
    // The mesh is moved out to the caller. After a failed build the caller gets null, which it has
    // to check before using the mesh, since EXPECT does not end the test.
    return built ? std::move(built.value()) : nullptr;
}

// Agents stand on the mesh, so its height must match the floor's: exactly for whole cells (0.1 m), within
// half a cell otherwise.
class FloorHeightTest : public ::testing::TestWithParam<std::pair<float, float>> {};

TEST_P(FloorHeightTest, AFloorIsWalkedStraightAcrossAtItsHeight) {
    const auto [height, tolerance] = GetParam();
    NavMeshBuilder builder;
    builder.AddWalkable(Floor(height));
    const auto mesh = BuildOrFail(builder);
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->polygonCount(), 0);

    // One probe lies above the floor and one below it. Both have mesh straight above or below
    // them, so only the height may change.
    for (const Vec3 probe : {Vec3(3.0f, height + 1.0f, -2.0f), Vec3(-7.5f, height - 0.5f, 6.0f)}) {
        const auto nearest = mesh->NearestPoint(probe, kSearch);
        ASSERT_TRUE(nearest.ok());
        EXPECT_NEAR(nearest->x, probe.x, 1e-3f);
        EXPECT_NEAR(nearest->y, height, tolerance);
        EXPECT_NEAR(nearest->z, probe.z, 1e-3f);
    }

    const auto path = mesh->FindPath({-5.0f, height, 0.0f}, {5.0f, height, 0.0f}, kSearch);
    ASSERT_TRUE(path.ok());
    EXPECT_TRUE(path->complete);
    // Two corners are just the start and the end, so the path has no needless bend on open floor.
    EXPECT_EQ(path->corners.size(), 2u);
    EXPECT_NEAR(path->Length(), 10.0f, 0.05f);

    EXPECT_FALSE(mesh->NearestPoint({30.0f, height, 0.0f}, kSearch).ok()) << "beyond the search distance";
}

// 1.27 and 1.33 both lie 0.03 off the whole cell at 1.3. Their tolerance is half a cell, 0.05,
// plus a little for rounding.
INSTANTIATE_TEST_SUITE_P(Heights, FloorHeightTest,
                         ::testing::Values(std::pair(0.0f, 1e-3f), std::pair(0.3f, 1e-3f),
                                           std::pair(-2.0f, 1e-3f), std::pair(1.27f, 0.051f),
                                           std::pair(1.33f, 0.051f)));

// Obstacles of any height are cut out with the agent radius around them, low ones as well as tall ones.
class ObstacleHeightTest : public ::testing::TestWithParam<float> {};

TEST_P(ObstacleHeightTest, ItsFootprintAndTheAgentRadiusAreCutOut) {
    const float height = GetParam();
    NavMeshBuilder builder;
    builder.AddWalkable(Floor());
    // Centred at half its height, so that the obstacle stands on the floor whatever its height.
    builder.AddObstacle(Box({0.0f, height * 0.5f, 0.0f}, {2.0f, height, 2.0f}));
    const auto mesh = BuildOrFail(builder);
    ASSERT_TRUE(mesh);

    const auto nearest = mesh->NearestPoint({0.2f, 0.0f, 0.1f}, kSearch);
    ASSERT_TRUE(nearest.ok());
    // The larger of |x| and |z| measures how far out a point lies from a square. The obstacle
    // reaches 1.0 and the agent radius adds 0.3, less 0.05 for the cells.
    EXPECT_GE(std::max(std::abs(nearest->x), std::abs(nearest->z)), 1.0f + 0.3f - 0.05f)
        << "nearest point " << nearest->x << ", " << nearest->z << " lies within the cut-out";
    EXPECT_LT(nearest->y, 0.2f) << "the obstacle's top is not walkable";

    const auto path = mesh->FindPath({-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, kSearch);
    ASSERT_TRUE(path.ok());
    EXPECT_TRUE(path->complete);
    EXPECT_GT(path->corners.size(), 2u) << "the path turns around the obstacle";
    for (const Vec3& corner : path->corners) {
        // Slightly looser than the nearest-point check, 1.2 against 1.25, but still well outside
        // the obstacle's own edge at 1.0.
        EXPECT_GE(std::max(std::abs(corner.x), std::abs(corner.z)), 1.2f) << corner.x << ", " << corner.z;
    }
}

// The lowest is the telling one: an agent can climb a walkable step of 0.3 m, yet an obstacle of
// 0.15 m must be walked around.
INSTANTIATE_TEST_SUITE_P(Heights, ObstacleHeightTest, ::testing::Values(0.15f, 1.0f, 2.5f));

TEST(NavMeshBuilderTest, AnEnclosedAreaIsNotReachedFromOutside) {
    NavMeshBuilder builder;
    builder.AddWalkable(Floor());
    // Four walls around a 4 x 4 m room at the centre.
    builder.AddObstacle(Box({0.0f, 1.0f, -2.1f}, {4.4f, 2.0f, 0.2f}));
    builder.AddObstacle(Box({0.0f, 1.0f, 2.1f}, {4.4f, 2.0f, 0.2f}));
    builder.AddObstacle(Box({-2.1f, 1.0f, 0.0f}, {0.2f, 2.0f, 4.4f}));
    builder.AddObstacle(Box({2.1f, 1.0f, 0.0f}, {0.2f, 2.0f, 4.4f}));
    const auto mesh = BuildOrFail(builder);
    ASSERT_TRUE(mesh);

    const auto path = mesh->FindPath({-6.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, kSearch);
    ASSERT_TRUE(path.ok());
    // The query succeeds even though the goal is cut off, so ok() alone does not mean that the
    // goal can be reached.
    EXPECT_FALSE(path->complete);
    ASSERT_FALSE(path->corners.empty());
    // The wall's outer face is at x = -2.2, on the side the path comes from.
    EXPECT_LT(path->corners.back().x, -2.2f) << "a partial path ends outside the room";
}

TEST(NavMeshBuilderTest, NothingWalkableFails) {
    Log::SetEchoToStderr(false);
    NavMeshBuilder builder;
    // Flat as it is, the top of an obstacle does not count as ground, so Build has to report an
    // error instead of returning an empty mesh.
    builder.AddObstacle(Box({0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}));
    const auto built = builder.Build();
    EXPECT_FALSE(built.ok());
    EXPECT_NE(built.error().find("nothing walkable"), std::string::npos);

    NavMeshBuilder steep;
    MeshData wall = Box({0.0f, 2.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    wall.indices.resize(6);  // one vertical face only
    steep.AddWalkable(wall);
    EXPECT_FALSE(steep.Build().ok()) << "a vertical face is too steep to walk on";
    Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace rt::testing
