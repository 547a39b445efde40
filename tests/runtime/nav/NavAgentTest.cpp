/*
 * Walks agents over small scenes and checks where they go, when they count as arrived and what
 * happens when code interferes. A test lays out floor and shelves as box colliders, builds the
 * navigation mesh from them, adds agents and then runs frames until a condition holds or a time
 * limit passes. The order matters: the mesh has to exist before SetDestination, and a shelf added
 * later counts only after Rebuild. Paths are made during frames rather than inside SetDestination,
 * so arrival is read from pathPending and remainingDistance together. Obstacle checks run in each
 * frame, because the end position alone would not show a shortcut through a shelf.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "runtime/core/Log.h"
#include "runtime/nav/NavAgent.h"
#include "runtime/nav/NavCrowd.h"
#include "runtime/nav/NavigationWorld.h"
#include "runtime/physics/Collider.h"
#include "tests/support/RuntimeFixture.h"

namespace rt::testing {
namespace {

// Measures over the ground and leaves out height, so a small difference between mesh and floor
// height does not count as distance.
float Across(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// The ground an obstacle stands on, seen from above.
struct Footprint {
    Vec3 center;
    // Full extents, halved in Contains; the height is not used there.
    Vec3 size;
    // The margin widens the box on all four sides. With the 0.3 m agent radius less kClearance it
    // is 0.2, so a 2 m wide shelf at the origin counts as entered when |x| < 1.2, provided z is
    // inside too. At the corners the widened box reaches 0.28 m out, still less than the radius.
    bool Contains(const Vec3& p, float margin = 0.0f) const {
        return std::abs(p.x - center.x) < size.x * 0.5f + margin &&
               std::abs(p.z - center.z) < size.z * 0.5f + margin;
    }
};

class NavAgentTest : public RuntimeFixture {
protected:
    // How far an agent's centre may come into the agent radius around an obstacle (mesh simplification).
    static constexpr float kClearance = 0.1f;

    // The box is centred on the object, so `center` is its middle and not its base. The role
    // decides whether the mesh is laid on the box or cut out around it.
    SceneObject& AddBox(const Vec3& center, const Vec3& size, NavRole role) {
        SceneObject& object = runtime.CreateObject(role == NavRole::Walkable ? "Floor" : "Shelf");
        object.SetPosition(center);
        auto& box = object.Add<BoxCollider>();
        box.size = size;
        box.navRole = role;
        return object;
    }
    // A 20 x 20 m floor with its top at y = 0.
    void AddFloor() { AddBox({0.0f, -0.1f, 0.0f}, {20.0f, 0.2f, 20.0f}, NavRole::Walkable); }
    // A 2 m tall shelf standing on the floor around `center`, `size` across along X and Z.
    Footprint AddShelf(const Vec3& center, const Vec2& size) {
        // Raised by half its height so that it stands on y = 0. The second component of `size` is
        // the extent along Z.
        AddBox(center + Vec3(0.0f, 1.0f, 0.0f), {size.x, 2.0f, size.y}, NavRole::Obstacle);
        return {center, {size.x, 2.0f, size.y}};
    }
    NavAgent& AddAgent(const Vec3& position) {
        SceneObject& object = runtime.CreateObject("Agent");
        // Placed before the agent is added, so the agent starts out from here and not from the
        // origin.
        object.SetPosition(position);
        return object.Add<NavAgent>();
    }
    void BuildMesh() {
        // ASSERT needs a function that returns void. A failure here ends this helper, not the test
        // that called it.
        const Status built = world.Build();
        ASSERT_TRUE(built.ok()) << built.error();
    }
    // Runs frames until `done` answers true, for at most `seconds` of game time; answers whether it did.
    bool RunUntil(const std::function<bool()>& done, float seconds,
                  const std::function<void()>& eachFrame = {}) {
        // At least one frame runs before `done` is asked, so a condition that already holds still
        // costs a frame. `eachFrame` comes before `done`, so the frame of arrival is watched as
        // well.
        for (float elapsed = 0.0f; elapsed < seconds; elapsed += kFrame) {
            Frames(1);
            if (eachFrame) eachFrame();
            if (done()) return true;
        }
        return false;
    }
    // How the game reads arrival.
    static bool Arrived(const NavAgent& agent) {
        // Both parts are needed: while a path is pending the distance does not describe the new
        // destination yet. Without any path the distance is infinite, so an agent that has nowhere
        // to go does not read as arrived.
        return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance;
    }

    NavigationWorld& world = NavigationWorld::Of(runtime);
};

class StoppingDistanceTest : public NavAgentTest, public ::testing::WithParamInterface<float> {};

// The shelf lies across the straight line from x = -5 to x = 5, so the agent can reach the goal
// only by a detour.
TEST_P(StoppingDistanceTest, WalksAroundAShelfAndStopsWithinItsStoppingDistance) {
    AddFloor();
    const Footprint shelf = AddShelf({0.0f, 0.0f, 0.0f}, {2.0f, 4.0f});
    BuildMesh();
    NavAgent& agent = AddAgent({-5.0f, 0.0f, 0.0f});
    agent.stoppingDistance = GetParam();
    const Vec3 goal{5.0f, 0.0f, 0.0f};

    ASSERT_TRUE(agent.SetDestination(goal));
    // No frame has run since SetDestination, so there is no path yet.
    EXPECT_TRUE(agent.pathPending());
    EXPECT_FALSE(Arrived(agent)) << "a fresh destination must not read as arrived";

    bool enteredShelf = false;
    const bool arrived =
        RunUntil([&] { return Arrived(agent); }, 15.0f,
                 [&] { enteredShelf |= shelf.Contains(agent.object().position(), 0.3f - kClearance); });
    ASSERT_TRUE(arrived) << "remaining " << agent.remainingDistance();
    EXPECT_FALSE(enteredShelf);
    const Vec3 stop = agent.object().position();
    // With a stopping distance of 0, Arrived requires a remaining distance of 0, yet the agent may
    // still stand up to the tolerance away from the goal.
    EXPECT_LE(Across(stop, goal), agent.stoppingDistance + NavCrowd::kArrivalTolerance);
    EXPECT_TRUE(agent.hasPath());

    // Runs on after arrival to catch an agent that creeps towards the goal or circles around it.
    RunFor(1.0f);
    EXPECT_LT(glm::distance(agent.object().position(), stop), 1e-4f) << "it stays where it stopped";
    EXPECT_TRUE(Arrived(agent));
}

INSTANTIATE_TEST_SUITE_P(Distances, StoppingDistanceTest, ::testing::Values(0.0f, 1.5f));

TEST_F(NavAgentTest, FollowsTheGroundUpAStepAndFacesWhereItWalks) {
    AddFloor();
    // A platform 0.3 m high, within the climb.
    AddBox({5.0f, 0.15f, 0.0f}, {6.0f, 0.3f, 6.0f}, NavRole::Walkable);
    BuildMesh();
    NavAgent& agent = AddAgent({-5.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({5.0f, 0.3f, 0.0f}));

    // The platform starts at x = 2, so at x = -1 the agent is still walking on the flat floor,
    // well under way. A dot product above 0.99 means it faces within about 8 degrees of +X.
    ASSERT_TRUE(RunUntil([&] { return agent.object().position().x > -1.0f; }, 5.0f));
    EXPECT_GT(glm::dot(agent.object().forward(), kRight), 0.99f) << "facing +X while walking along it";
    ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 10.0f));
    EXPECT_NEAR(agent.object().position().y, 0.3f, 0.01f);
}

TEST_F(NavAgentTest, TwoAgentsMeetingHeadOnAtAShelfCornerBothGetThrough) {
    AddFloor();
    // A 1.6 m wide corridor bending around the corner of a block of shelves at the origin: just wide
    // enough for two agents side by side, the width at which they used to block each other for good.
    const Footprint block = AddShelf({-4.5f, 0.0f, -4.5f}, {9.0f, 9.0f});
    // The block ends at 0 on both axes and the inner faces of these two shelves are at 1.6, which
    // leaves the corridor. Two agents of radius 0.3 m need 1.2 m of it to pass.
    AddShelf({-3.5f, 0.0f, 1.8f}, {11.0f, 0.4f});
    AddShelf({1.8f, 0.0f, -3.5f}, {0.4f, 11.0f});
    BuildMesh();
    NavAgent& a = AddAgent({-7.0f, 0.0f, 1.0f});
    NavAgent& b = AddAgent({1.0f, 0.0f, -7.0f});
    // No frame runs between the two calls, so both read starting positions and the agents swap
    // places, which forces them to meet.
    ASSERT_TRUE(a.SetDestination(b.object().position()));
    ASSERT_TRUE(b.SetDestination(a.object().position()));

    bool enteredBlock = false;
    // Alone, each would take under 5 s.
    const bool bothArrived = RunUntil([&] { return Arrived(a) && Arrived(b); }, 12.0f,
                                      [&] {
                                          // Collected with |= over all frames and both agents, so
                                          // one cut across the corner is remembered until the end.
                                          enteredBlock |=
                                              block.Contains(a.object().position(), 0.3f - kClearance) ||
                                              block.Contains(b.object().position(), 0.3f - kClearance);
                                      });
    EXPECT_TRUE(bothArrived) << "a at " << a.object().position().x << ", " << a.object().position().z
                             << "; b at " << b.object().position().x << ", " << b.object().position().z;
    EXPECT_FALSE(enteredBlock);
}

TEST_F(NavAgentTest, WalksUpToASpotNextToAStandingAgentWithoutHangingBack) {
    AddFloor();
    BuildMesh();
    NavAgent& first = AddAgent({-4.0f, 0.0f, 0.0f});
    ASSERT_TRUE(first.SetDestination({0.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(RunUntil([&] { return Arrived(first); }, 5.0f));

    // The next place in a queue; the standing agent's push must not hold it short of the spot.
    NavAgent& next = AddAgent({6.0f, 0.0f, 0.0f});
    // The spots are 1.2 m apart, which leaves 0.6 m between the two bodies. The walk takes about
    // 1.4 s at full speed, so the limit of 2.5 s leaves room for speeding up and slowing down but
    // not for hesitating.
    ASSERT_TRUE(next.SetDestination({1.2f, 0.0f, 0.0f}));
    EXPECT_TRUE(RunUntil([&] { return Arrived(next); }, 2.5f))
        << "4.8 m at 3.5 m/s; " << next.remainingDistance() << " m to go";
}

// Moved by code, with its object active or inactive meanwhile, an agent goes on from the new place.
class MovedByCodeTest : public NavAgentTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MovedByCodeTest, ItGoesOnFromTheNewPlace) {
    const bool whileInactive = GetParam();
    AddFloor();
    BuildMesh();
    NavAgent& agent = AddAgent({-8.0f, 0.0f, 0.0f});
    const Vec3 goal{8.0f, 0.0f, 0.0f};
    ASSERT_TRUE(agent.SetDestination(goal));
    // Lets the agent get under way first, so that the move interrupts a walk along an existing
    // path.
    RunFor(1.0f);

    const Vec3 moved{0.0f, 0.0f, 6.0f};
    // While inactive the agent must leave the object exactly where code put it, and its path stays
    // pending because no frame makes one for it. Active, the move is noticed in the next frame.
    if (whileInactive) {
        agent.object().SetActive(false);
        agent.object().SetPosition(moved);
        RunFor(0.5f);
        EXPECT_EQ(agent.object().position(), moved);
        EXPECT_TRUE(agent.pathPending()) << "its path is made again once it is back";
        agent.object().SetActive(true);
    } else {
        agent.object().SetPosition(moved);
    }
    Frames(1);
    // One frame of walking is allowed for. An agent that went back to its old place on the mesh
    // would be several metres off.
    EXPECT_LT(Across(agent.object().position(), moved), 0.2f);
    ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 10.0f));
    EXPECT_LE(Across(agent.object().position(), goal), NavCrowd::kArrivalTolerance);
}

// The generator turns the flag into a readable test name.
INSTANTIATE_TEST_SUITE_P(ActiveOrNot, MovedByCodeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WhileInactive" : "WhileActive"; });

TEST_F(NavAgentTest, StoppedItHoldsItsPlaceAndWalksOnWhenReleased) {
    AddFloor();
    BuildMesh();
    NavAgent& agent = AddAgent({-8.0f, 0.0f, 0.0f});
    NavAgent& passer = AddAgent({8.0f, 0.0f, 0.2f});
    ASSERT_TRUE(agent.SetDestination({8.0f, 0.0f, 0.0f}));
    RunFor(0.5f);

    agent.isStopped = true;
    // One frame lets the stop take effect before the place is noted.
    Frames(1);
    const Vec3 held = agent.object().position();
    // Another agent sent onto its place does not push it away.
    ASSERT_TRUE(passer.SetDestination(held));
    // The passer has at most about 16 m to go, under 5 s at 3.5 m/s, so it spends the rest of the
    // time pressing against the stopped agent.
    RunFor(7.0f);
    EXPECT_LT(glm::distance(agent.object().position(), held), 1e-4f);
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));
    // Stopping only pauses the walk: destination and path are kept, and that is why clearing
    // isStopped is enough to go on. The distance still to go keeps the agent from reading as
    // arrived.
    EXPECT_TRUE(agent.hasDestination());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FALSE(Arrived(agent));
    // Two bodies touch at 0.6 m between centres. Without this check the test would also pass if
    // the passer had never come near.
    EXPECT_LT(Across(passer.object().position(), held), 1.0f) << "the passer came up to it";

    agent.isStopped = false;
    ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 10.0f));
}

TEST_F(NavAgentTest, AnArrivedAgentPlacedByCodeStaysArrivedAndWhereItWasPut) {
    AddFloor();
    BuildMesh();
    NavAgent& agent = AddAgent({-3.0f, 0.0f, 0.0f});
    agent.stoppingDistance = 0.5f;
    ASSERT_TRUE(agent.SetDestination({3.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 10.0f));

    // What a customer does on arrival: stop the agent and snap onto its spot, every frame.
    agent.isStopped = true;
    // About 0.11 m from the destination, well inside the stopping distance of 0.5, so the agent
    // should still count as arrived here.
    const Vec3 spot{3.05f, 0.0f, 0.1f};
    for (int i = 0; i < 30; ++i) {
        // Being placed by code must not set the path pending again, even for a frame, and the
        // agent must not shift the object back onto its own position, hence the exact comparison.
        agent.object().SetPosition(spot);
        Frames(1);
        ASSERT_TRUE(Arrived(agent)) << "frame " << i;
        ASSERT_EQ(agent.object().position(), spot) << "frame " << i;
    }
}

TEST_F(NavAgentTest, WarpJumpsOntoTheMeshAndForgetsThePath) {
    AddFloor();
    BuildMesh();
    NavAgent& agent = AddAgent({-8.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({8.0f, 0.0f, 0.0f}));
    RunFor(0.5f);

    ASSERT_TRUE(agent.Warp({3.0f, 1.0f, 3.0f}));
    const Vec3 landed = agent.object().position();
    EXPECT_NEAR(landed.x, 3.0f, 1e-3f);
    EXPECT_NEAR(landed.y, 0.0f, 0.01f) << "onto the floor below";
    EXPECT_NEAR(landed.z, 3.0f, 1e-3f);
    EXPECT_FALSE(agent.hasDestination());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    // An infinite distance, not 0, so that the agent does not read as arrived after its
    // destination is dropped.
    EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
    // No walking may be left over from the path it had before the jump.
    RunFor(0.5f);
    EXPECT_EQ(agent.object().position(), landed);

    // The floor ends at x = 10, so this point is 30 m away from the mesh. A refused warp leaves
    // the agent where it is.
    EXPECT_FALSE(agent.Warp({40.0f, 0.0f, 0.0f})) << "no mesh there";
    EXPECT_EQ(agent.object().position(), landed);
}

// A destination that cannot be reached is accepted, and the agent walks to the reachable point nearest it;
// a point with no mesh anywhere near is refused.
TEST_F(NavAgentTest, UnreachableDestinationsEndAtTheNearestReachablePoint) {
    AddFloor();
    const Footprint shelf = AddShelf({-4.0f, 0.0f, 0.0f}, {2.0f, 2.0f});
    // A closed room of four walls around a 4 x 4 m floor at (4, 0).
    AddShelf({4.0f, 0.0f, -2.1f}, {4.4f, 0.2f});
    // The inner faces of the walls are 2 m from the room's centre. Each wall is 4.4 m long, so the
    // walls overlap at the corners and leave no gap.
    AddShelf({4.0f, 0.0f, 2.1f}, {4.4f, 0.2f});
    AddShelf({1.9f, 0.0f, 0.0f}, {0.2f, 4.4f});
    AddShelf({6.1f, 0.0f, 0.0f}, {0.2f, 4.4f});
    BuildMesh();
    const Vec3 start{0.0f, 0.0f, 7.0f};
    EXPECT_FALSE(world.IsReachable(start, {-4.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(world.IsReachable(start, {4.0f, 0.0f, 0.0f}));
    // Shows that the start itself lies on the mesh, so the two refusals above come from the
    // obstacles.
    EXPECT_TRUE(world.IsReachable(start, {-7.0f, 0.0f, -7.0f}));

    NavAgent& agent = AddAgent(start);
    ASSERT_TRUE(agent.SetDestination({-4.0f, 0.0f, 0.0f})) << "inside the shelf";
    // destination() gives the point the agent will really walk to, which was moved out of the
    // shelf, and not the one asked for.
    EXPECT_FALSE(shelf.Contains(agent.destination(), 0.3f - kClearance));
    ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 10.0f));
    EXPECT_FALSE(shelf.Contains(agent.object().position(), 0.3f - kClearance));

    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 0.0f})) << "inside the closed room";
    ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 15.0f));
    // A path that ends short of the requested point still counts as a path, and its end counts as
    // arrival.
    EXPECT_TRUE(agent.hasPath());
    const Vec3 end = agent.object().position();
    EXPECT_FALSE(Footprint({4.0f, 0.0f, 0.0f}, {4.6f, 2.0f, 4.6f}).Contains(end))
        << "it stays outside the room";
    // The outer wall faces are 2.2 m from the centre and the agent radius adds 0.3, so the nearest
    // place to stand is about 2.5 m away.
    EXPECT_LT(Across(end, {4.0f, 0.0f, 0.0f}), 3.5f) << "but stops next to it";

    // A refused destination must leave the former one in force.
    const Vec3 before = agent.destination();
    EXPECT_FALSE(agent.SetDestination({40.0f, 0.0f, 0.0f}));
    EXPECT_EQ(agent.destination(), before);
}

TEST_F(NavAgentTest, RebuiltAroundANewObstacleAgentsWalkOnAroundIt) {
    AddFloor();
    BuildMesh();
    EXPECT_TRUE(Log::Contains("navigation mesh built", LogLevel::Info));
    NavAgent& agent = AddAgent({-8.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({8.0f, 0.0f, 0.0f}));
    RunFor(0.5f);

    // Spans z from -8 to 6 across the agent's line, on a floor from -10 to 10, so a way around is
    // left at both ends.
    const Footprint wall = AddShelf({0.0f, 0.0f, -1.0f}, {1.0f, 14.0f});
    // The destination is not set again: the agent has to replace its old path, which now runs
    // through the wall, by itself.
    ASSERT_TRUE(world.Rebuild().ok());
    bool enteredWall = false;
    EXPECT_TRUE(
        RunUntil([&] { return Arrived(agent); }, 15.0f,
                 [&] { enteredWall |= wall.Contains(agent.object().position(), 0.3f - kClearance); }));
    EXPECT_FALSE(enteredWall);
}

}  // namespace
}  // namespace rt::testing
