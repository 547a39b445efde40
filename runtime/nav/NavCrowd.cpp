/*
 * Runs Detour's dtCrowd and adds arrival, stopping and stand-off handling to it. Detour holds an
 * agent's position, velocity and path corridor, while a Member at the same index holds its
 * settings, path state and timers. Update steps the whole crowd first and then lets AfterStep
 * correct each active agent: hold it if stopped, read the state of its path request, detect
 * arrival and choose its steering flags. Request starts a path, whose outcome is read after a
 * later step, and an arrived agent that gets pushed away goes through Request again.
 */
#include "runtime/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "runtime/nav/NavMesh.h"

namespace rt {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                    DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
// Pushing still follows the path and anticipates turns; only the two behaviours that make an agent
// yield to others or to walls are off.
constexpr unsigned char kPushing = kSteering & ~(DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION);
// An arrived agent pushed this much beyond its stopping distance walks back.
constexpr float kPushedAway = 0.25f;
// Within this many radii of the goal an agent walks straight at it (the crowd slows it down there).
constexpr float kFinalApproach = 2.0f;
constexpr int kMaxPathCorners = 256;
// Agents closer than their radii and this much (m) touch.
constexpr float kTouchSlack = 0.1f;

Vec3 ToVec3(const float* p) {
    return {p[0], p[1], p[2]};
}
// Leaves out height, so sloping ground does not add to the distance.
float FlatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// Clears the desired and adjusted velocities along with the actual one, so that no leftover motion
// carries into the next step.
void StandStill(dtCrowdAgent& agent) {
    dtVset(agent.vel, 0, 0, 0);
    dtVset(agent.nvel, 0, 0, 0);
    dtVset(agent.dvel, 0, 0, 0);
    agent.desiredSpeed = 0;
}

dtCrowdAgentParams ToParams(const CrowdAgentSettings& settings, unsigned char flags) {
    dtCrowdAgentParams params{};
    params.radius = settings.radius;
    params.height = settings.height;
    params.maxAcceleration = settings.acceleration;
    params.maxSpeed = settings.stopped ? 0.0f : settings.speed;
    params.collisionQueryRange = settings.radius * 12.0f;
    params.pathOptimizationRange = settings.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = flags;
    return params;
}

float Polyline(const Vec3& from, const float* corners, int count) {
    float length = 0.0f;
    Vec3 previous = from;
    for (int i = 0; i < count; ++i) {
        const Vec3 corner = ToVec3(&corners[i * 3]);
        length += glm::distance(previous, corner);
        previous = corner;
    }
    return length;
}

struct Member {
    CrowdAgentSettings settings;
    unsigned char flags = kSteering;
    CrowdPathState state = CrowdPathState::None;
    // Stays true after arrival, unlike the Moving state, so that Teleport knows there is a target
    // to ask for again.
    bool hasTarget = false;
    Vec3 target{0.0f};
    Vec3 goal{0.0f};    // the end of the path it arrived at
    Vec3 anchor{0.0f};  // where a stopped agent holds
    // Stand-off watch: the path left when the current window began, and how long it has run.
    float windowRemaining = kInfinity;
    float windowTime = 0.0f;
    // Seconds of pushing left; neighbours read it too, to see whether this agent is already
    // pushing.
    float unstickTime = 0.0f;
};

}  // namespace

// Keeps a reference to the mesh, which must outlive the crowd. The dtCrowd is allocated and freed
// here, but takes agents only after the NavCrowd constructor has called init.
struct NavCrowd::Impl {
    const NavMesh& mesh;
    Vec3 extents;
    dtCrowd* crowd = dtAllocCrowd();
    std::vector<Member> members;

    Impl(const NavMesh& navMesh, const Vec3& searchExtents) : mesh(navMesh), extents(searchExtents) {}
    ~Impl() { dtFreeCrowd(crowd); }

    dtCrowdAgent& Agent(int id) const { return *crowd->getEditableAgent(id); }
    const dtQueryFilter* Filter() const { return crowd->getFilter(0); }

    // Returns 0 when no polygon lies within the extents; `nearest` is then no mesh point, so
    // callers test the result first.
    dtPolyRef Nearest(const Vec3& point, Vec3& nearest) const {
        dtPolyRef ref = 0;
        nearest = point;
        mesh.query().findNearestPoly(&point.x, &extents.x, Filter(), &ref, &nearest.x);
        return ref;
    }

    void SetFlags(int id, unsigned char flags) {
        Member& member = members[id];
        // AfterStep may call this on every step, so unchanged flags cost nothing.
        if (member.flags == flags) return;
        member.flags = flags;
        const dtCrowdAgentParams params = ToParams(member.settings, flags);
        crowd->updateAgentParameters(id, &params);
    }

    void RestartWatch(int id) {
        Member& member = members[id];
        // Infinity makes the first window count as progress, since infinity minus any path length
        // is not below kStandOffProgress. A stand-off push therefore starts at the end of the
        // second window at the earliest, about 2 s after a restart.
        member.windowRemaining = kInfinity;
        member.windowTime = 0.0f;
        member.unstickTime = 0.0f;
        SetFlags(id, kSteering);
    }

    // Moves the agent over the mesh surface to `point`, which lies on or next to its current polygons.
    void SlideTo(int id, const Vec3& point) {
        dtCrowdAgent& agent = Agent(id);
        // The corridor moves first and the position is read back from it, so the agent always
        // stands on the polygons its path starts from.
        agent.corridor.movePosition(&point.x, &mesh.query(), Filter());
        dtVcopy(agent.npos, agent.corridor.getPos());
        StandStill(agent);
    }

    // Only files the request: the state is Pending until ReadRequestState sees the result after an
    // Update. On failure it returns before touching state or timers, so a walk in progress goes
    // on. The watch restarts because lengths of the old and new paths cannot be compared.
    bool Request(int id) {
        Member& member = members[id];
        Vec3 nearest;
        const dtPolyRef ref = Nearest(member.target, nearest);
        if (ref == 0 || !crowd->requestMoveTarget(id, ref, &nearest.x)) return false;
        member.state = CrowdPathState::Pending;
        RestartWatch(id);
        return true;
    }

    // Exact when the path is at most `bound` long; otherwise possibly only a lower bound above `bound`.
    float PathDistance(int id, float bound) const {
        const dtCrowdAgent& agent = Agent(id);
        const Vec3 position = ToVec3(agent.npos);
        // Detour has not worked out any corners yet, so the straight line to the target stands in
        // for the path.
        if (agent.ncorners == 0) return glm::distance(position, ToVec3(agent.corridor.getTarget()));
        const float toCorners = Polyline(position, agent.cornerVerts, agent.ncorners);
        // Detour keeps only the next few corners. If the last one is the path's end, their sum is
        // the full length; if the sum already exceeds the bound, the caller's comparison is
        // settled and the costlier full query below is skipped.
        if ((agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) || toCorners > bound)
            return toCorners;
        float corners[kMaxPathCorners * 3];
        int count = 0;
        mesh.query().findStraightPath(agent.npos, agent.corridor.getTarget(), agent.corridor.getPath(),
                                      agent.corridor.getPathCount(), corners, nullptr, nullptr, &count,
                                      kMaxPathCorners);
        return Polyline(position, corners, count);
    }

    void Arrive(int id) {
        Member& member = members[id];
        dtCrowdAgent& agent = Agent(id);
        member.goal = ToVec3(agent.corridor.getTarget());
        // Below the tolerance the agent is put exactly on the goal; with a larger stopping
        // distance it halts where it is. On a partial path the corridor's target is the reachable
        // end, not the point asked for.
        if (member.settings.stoppingDistance < kArrivalTolerance) SlideTo(id, member.goal);
        crowd->resetMoveTarget(id);
        StandStill(agent);
        member.anchor = ToVec3(agent.npos);
        member.state = CrowdPathState::Arrived;
        SetFlags(id, kSteering);
    }

    // Update handles agents in id order, which breaks ties: if agents 2 and 5 stall in the same
    // step, 2 starts pushing first and 5 then finds its neighbour's unstickTime above zero.
    bool NeighbourPushing(int id) const {
        const dtCrowdAgent& agent = Agent(id);
        for (int i = 0; i < agent.nneis; ++i) {
            if (members[agent.neis[i].idx].unstickTime > 0.0f) return true;
        }
        return false;
    }

    // A stopped agent touching this one: it holds its place, so pushing into it gets nowhere.
    bool TouchingStoppedAgent(int id) const {
        const dtCrowdAgent& agent = Agent(id);
        for (int i = 0; i < agent.nneis; ++i) {
            const int other = agent.neis[i].idx;
            // Two agents of radius 0.3 m touch when their centres are at most 0.7 m apart.
            const float touch = agent.params.radius + Agent(other).params.radius + kTouchSlack;
            const float apart = FlatDistance(ToVec3(agent.npos), ToVec3(Agent(other).npos));
            if (members[other].settings.stopped && apart <= touch) return true;
        }
        return false;
    }

    void WatchForStandOff(int id, float delta) {
        Member& member = members[id];
        if (member.unstickTime > 0.0f) {
            member.unstickTime -= delta;
            if (member.unstickTime <= 0.0f) SetFlags(id, kSteering);
        }
        member.windowTime += delta;
        if (member.windowTime < kStandOffWindow) return;
        const float remaining = PathDistance(id, kInfinity);
        // With 6.0 m left at the start of the window and 5.9 m now, the gain of 0.1 m is below
        // 0.25 and counts as stalled; so does moving away, where the gain is negative.
        const bool stalled = member.windowRemaining - remaining < kStandOffProgress;
        // Of two agents blocking each other only one pushes; the other keeps steering around it.
        if (stalled && member.unstickTime <= 0.0f && !NeighbourPushing(id) && !TouchingStoppedAgent(id)) {
            member.unstickTime = kUnstickTime;
            SetFlags(id, kPushing);
        }
        // A new window begins whether or not a push did. A push outlasts one window, so the test
        // of unstickTime above keeps it from being renewed midway.
        member.windowRemaining = remaining;
        member.windowTime = 0.0f;
    }

    void ReadRequestState(int id) {
        Member& member = members[id];
        const dtCrowdAgent& agent = Agent(id);
        switch (agent.targetState) {
            case DT_CROWDAGENT_TARGET_VALID:
                member.state = CrowdPathState::Moving;
                break;
            case DT_CROWDAGENT_TARGET_FAILED:
                member.state = CrowdPathState::Failed;
                break;
            case DT_CROWDAGENT_TARGET_REQUESTING:
            case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
            case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
                // A replan keeps walking the path it has.
                if (!agent.targetReplan) member.state = CrowdPathState::Pending;
                break;
            // Covers agents without a Detour target. Arrive and ClearTarget reset that target, so
            // the Arrived and None they set survive here.
            default:
                break;
        }
    }

    void AfterStep(int id, float delta) {
        Member& member = members[id];
        if (member.settings.stopped) {
            // The crowd may have pushed it; a stopped agent stays where it stopped.
            if (glm::distance(ToVec3(Agent(id).npos), member.anchor) > 1e-4f) {
                SlideTo(id, member.anchor);
            } else {
                StandStill(Agent(id));
            }
        }
        // Also read for stopped agents, so a path asked for while standing can finish computing.
        ReadRequestState(id);
        const float stopping = member.settings.stoppingDistance;
        if (member.state == CrowdPathState::Moving && !member.settings.stopped) {
            const float arrival = std::max(stopping, kArrivalTolerance);
            const float approach = kFinalApproach * member.settings.radius;
            // The bound is the larger of the two thresholds compared below, so both comparisons
            // hold even when only a lower bound comes back. With radius 0.3 and stopping distance
            // 1.0, approach is 0.6 and the bound 1.0.
            const float remaining = PathDistance(id, std::max(arrival, approach));
            if (remaining <= arrival) {
                Arrive(id);
                return;
            }
            // Near the goal the pull toward it fades, and steering away from walls and standing agents
            // would hold the agent short of it.
            if (member.unstickTime <= 0.0f) SetFlags(id, remaining <= approach ? kPushing : kSteering);
            WatchForStandOff(id, delta);
        } else if (member.state == CrowdPathState::Arrived && !member.settings.stopped &&
                   FlatDistance(ToVec3(Agent(id).npos), member.goal) > stopping + kPushedAway) {
            // Distance is taken from the goal it arrived at, not from the target, so an agent at
            // the end of a partial path does not ask again forever. The extra 0.25 m lets small
            // shoves pass.
            Request(id);
        }
    }
};

NavCrowd::NavCrowd(const NavMesh& mesh, int capacity, float maxRadius, const Vec3& searchExtents)
    : impl_(std::make_unique<Impl>(mesh, searchExtents)) {
    impl_->crowd->init(capacity, maxRadius, &mesh.detourMesh());
    // One Member for each possible Detour id, so ids index the vector directly.
    impl_->members.resize(static_cast<std::size_t>(capacity));
    // Changes profile 0, the one agents use because ToParams leaves their avoidance type at zero.
    dtObstacleAvoidanceParams avoidance = *impl_->crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 3;
    impl_->crowd->setObstacleAvoidanceParams(0, &avoidance);
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::Add(const Vec3& position, const CrowdAgentSettings& settings) {
    Vec3 nearest;
    if (impl_->Nearest(position, nearest) == 0) return -1;
    const dtCrowdAgentParams params = ToParams(settings, kSteering);
    const int id = impl_->crowd->addAgent(&nearest.x, &params);
    if (id < 0) return -1;
    // Detour hands out the ids of removed agents again, so the whole Member is replaced to drop
    // the previous agent's target and timers.
    impl_->members[id] = Member{.settings = settings, .anchor = nearest};
    return id;
}

void NavCrowd::Remove(int id) {
    impl_->crowd->removeAgent(id);
}

void NavCrowd::Configure(int id, const CrowdAgentSettings& settings) {
    Member& member = impl_->members[id];
    if (member.settings == settings) return;
    // Both transitions are worked out before the old settings are overwritten.
    const bool stopping = settings.stopped && !member.settings.stopped;
    const bool releasing = !settings.stopped && member.settings.stopped;
    member.settings = settings;
    // Passes the current flags on, so changing a setting does not cut a push short.
    const dtCrowdAgentParams params = ToParams(settings, member.flags);
    impl_->crowd->updateAgentParameters(id, &params);
    if (stopping) {
        member.anchor = Position(id);
        StandStill(impl_->Agent(id));
    }
    // Progress measured before the halt should not count against the agent once it walks again.
    if (releasing) impl_->RestartWatch(id);
}

bool NavCrowd::Teleport(int id, const Vec3& position) {
    Vec3 nearest;
    const dtPolyRef ref = impl_->Nearest(position, nearest);
    if (ref == 0) return false;
    dtCrowdAgent& agent = impl_->Agent(id);
    // Everything tied to the old place is cleared by hand: corridor, wall boundary, neighbours and
    // corners. Stale corners, for instance, would make PathDistance measure a route from the
    // former spot.
    impl_->crowd->resetMoveTarget(id);
    agent.corridor.reset(ref, &nearest.x);
    agent.boundary.reset();
    agent.partial = false;
    agent.topologyOptTime = 0;
    agent.targetReplanTime = 0;
    agent.nneis = 0;
    agent.ncorners = 0;
    agent.state = DT_CROWDAGENT_STATE_WALKING;
    dtVcopy(agent.npos, &nearest.x);
    StandStill(agent);

    Member& member = impl_->members[id];
    member.anchor = nearest;
    member.state = CrowdPathState::None;
    impl_->RestartWatch(id);
    // The reset above dropped Detour's target, so the stored one is requested again from the new
    // position; without one the state stays None.
    if (member.hasTarget) impl_->Request(id);
    return true;
}

bool NavCrowd::SetTarget(int id, const Vec3& target) {
    Member& member = impl_->members[id];
    const Vec3 previous = member.target;
    // Request reads member.target, so it is set beforehand and put back on failure; a later
    // Teleport then still asks for the old target.
    member.target = target;
    if (impl_->Request(id)) {
        member.hasTarget = true;
        return true;
    }
    member.target = previous;
    return false;
}

void NavCrowd::ClearTarget(int id) {
    impl_->crowd->resetMoveTarget(id);
    Member& member = impl_->members[id];
    // Keeps a later Teleport from bringing the old target back.
    member.hasTarget = false;
    member.state = CrowdPathState::None;
    impl_->RestartWatch(id);
}

void NavCrowd::Update(float delta) {
    impl_->crowd->update(delta, nullptr);
    // The count includes unused slots, hence the test for active. Corrections start only after the
    // whole crowd has moved.
    for (int id = 0; id < impl_->crowd->getAgentCount(); ++id) {
        if (impl_->Agent(id).active) impl_->AfterStep(id, delta);
    }
}

Vec3 NavCrowd::Position(int id) const {
    return ToVec3(impl_->Agent(id).npos);
}
Vec3 NavCrowd::Velocity(int id) const {
    return ToVec3(impl_->Agent(id).vel);
}
CrowdPathState NavCrowd::State(int id) const {
    return impl_->members[id].state;
}

float NavCrowd::RemainingDistance(int id) const {
    const Member& member = impl_->members[id];
    switch (member.state) {
        case CrowdPathState::Moving:
            return impl_->PathDistance(id, kInfinity);
        case CrowdPathState::Arrived:
            // Capped because an arrived agent may be nudged a little: with a stopping distance of
            // 1.0 and 1.2 m to the goal, this reports 1.0.
            return std::min(glm::distance(Position(id), member.goal), member.settings.stoppingDistance);
        default:
            return kInfinity;
    }
}

}  // namespace rt
