/*
 * Turns live colliders into a navigation mesh and carries the registered agents over it frame by
 * frame. A rebuild gathers triangles, makes the mesh and a crowd on it, then joins the agents to
 * that crowd. Each frame passes object moves into the crowd, steps it once, and copies positions
 * and headings back. Two remembered positions keep these directions apart: placed_ is where the
 * object was last seen or put, crowdPosition_ where the crowd last had the agent. A crowdId_ of -1
 * marks an agent that is registered but not in the crowd.
 */
#include "runtime/nav/NavigationWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "runtime/core/FieldList.h"
#include "runtime/core/Log.h"
#include "runtime/core/NumberText.h"
#include "runtime/nav/NavAgent.h"
#include "runtime/nav/NavCrowd.h"
#include "runtime/physics/Collider.h"

namespace rt {
namespace {

// Below this speed (m/s) an agent keeps its heading.
constexpr float kTurnMinSpeed = 0.1f;
// Object moves smaller than this (m) are the agent's own writes read back, not moves by code.
constexpr float kMovedByCode = 1e-3f;
// The crowd's cell size follows the largest agent it expects.
constexpr float kMaxAgentRadius = 1.0f;

// Yaw 0 faces -Z and grows toward -X: direction (-1, 0, 0) gives atan2(1, 0), a quarter turn. The
// height of the direction is ignored.
float Yaw(const Vec3& direction) {
    return std::atan2(-direction.x, -direction.z);
}

// Turns the object about +Y toward the direction of `velocity`, at most `degreesPerSecond`.
void TurnToward(SceneObject& object, const Vec3& velocity, float degreesPerSecond, float delta) {
    if (glm::length(Vec2(velocity.x, velocity.z)) < kTurnMinSpeed) return;
    const float current = Yaw(object.forward());
    const float wanted = Yaw(velocity);
    // Wraps the difference into half a turn either way, so the object takes the short way round:
    // from 170 to -170 degrees the raw -340 becomes +20.
    const float turn = std::remainder(wanted - current, 2.0f * glm::pi<float>());
    const float step = glm::radians(degreesPerSecond) * delta;
    // The rotation is built from yaw alone, so any pitch or roll is lost. At 120 degrees per
    // second and a delta of 0.02 s the turn is at most 2.4 degrees.
    object.SetRotation(glm::angleAxis(current + std::clamp(turn, -step, step), kUp));
}

std::string PointText(const Vec3& p) {
    return "(" + FloatText(p.x) + ", " + FloatText(p.y) + ", " + FloatText(p.z) + ")";
}

struct ColliderCount {
    int walkable = 0;
    int obstacles = 0;
};

// Counts colliders, not triangles: a mesh collider without a mesh adds nothing to the builder but
// is still counted. Triggers with a navRole take part too.
ColliderCount AddColliders(const Runtime& runtime, NavMeshBuilder& builder) {
    ColliderCount count;
    runtime.VisitAll(Visit::ActiveOnly, [&](const SceneObject& object) {
        for (const auto& component : object.components()) {
            const auto* collider = dynamic_cast<const Collider*>(component.get());
            if (!collider || !collider->IsLive() || collider->navRole == NavRole::None) continue;
            MeshData triangles;
            collider->AppendWorldTriangles(triangles);
            if (collider->navRole == NavRole::Walkable) {
                builder.AddWalkable(triangles);
                ++count.walkable;
            } else {
                builder.AddObstacle(triangles);
                ++count.obstacles;
            }
        }
        return true;
    });
    return count;
}

}  // namespace

NavigationWorld::NavigationWorld(Runtime& runtime) : runtime_(runtime) {}

NavigationWorld::~NavigationWorld() = default;

NavigationWorld& NavigationWorld::Of(Runtime& runtime) {
    if (auto* world = runtime.GetService<NavigationWorld>()) return *world;
    return runtime.AddService<NavigationWorld>(runtime);
}

Status NavigationWorld::Build() {
    // Changed settings or moved colliders have no effect here while a mesh exists; they need
    // Rebuild.
    return mesh_ ? Status::Ok() : Rebuild();
}

Status NavigationWorld::Rebuild() {
    const auto start = std::chrono::steady_clock::now();
    NavMeshBuilder builder(settings);
    const ColliderCount colliders = AddColliders(runtime_, builder);
    auto built = builder.Build();
    // Returns before any member is touched, so agents keep walking in the old crowd.
    if (!built) {
        Log::Error(built.error());
        return Status::Failure(built.error());
    }
    // The ids belong to the old crowd and mean nothing in the next. The crowd must be gone before
    // the assignment to mesh_ destroys the mesh it walks on.
    for (NavAgent* agent : agents_) agent->crowdId_ = -1;
    crowd_.reset();
    mesh_ = std::move(built.value());
    crowd_ = std::make_unique<NavCrowd>(*mesh_, maxAgents, std::max(kMaxAgentRadius, settings.agentRadius),
                                        SearchExtents());
    for (NavAgent* agent : agents_) Join(*agent);
    const std::chrono::duration<float, std::milli> took = std::chrono::steady_clock::now() - start;
    Log::Info("navigation mesh built: " + std::to_string(polygonCount()) + " polygons from " +
              std::to_string(colliders.walkable) + " walkable and " + std::to_string(colliders.obstacles) +
              " obstacle colliders in " + FixedText(took.count(), 1) + " ms");
    return Status::Ok();
}

int NavigationWorld::polygonCount() const {
    return mesh_ ? mesh_->polygonCount() : 0;
}

Result<Vec3> NavigationWorld::NearestPoint(const Vec3& point) const {
    if (!mesh_) return Result<Vec3>::Failure("no navigation mesh");
    return mesh_->NearestPoint(point, SearchExtents());
}

Result<NavPath> NavigationWorld::FindPath(const Vec3& from, const Vec3& to) const {
    if (!mesh_) return Result<NavPath>::Failure("no navigation mesh");
    return mesh_->FindPath(from, to, SearchExtents());
}

// A complete path may still end away from `to`, since FindPath first moves both ends onto the
// mesh. The last corner is therefore measured against the real goal: with tolerance 0.5, an end
// 1.2 m to the side is refused. Height may differ by up to agentHeight, so a goal above the floor
// can pass.
bool NavigationWorld::IsReachable(const Vec3& from, const Vec3& to, float tolerance) const {
    const auto path = FindPath(from, to);
    if (!path || !path->complete || path->corners.empty()) return false;
    const Vec3 end = path->corners.back();
    return glm::length(Vec2(end.x - to.x, end.z - to.z)) <= tolerance &&
           std::abs(end.y - to.y) <= settings.agentHeight;
}

// Height is ignored, so an agent directly above or below `point` counts as near.
bool NavigationWorld::IsOtherAgentNear(const NavAgent& self, const Vec3& point, float radius) const {
    return std::ranges::any_of(agents_, [&](const NavAgent* agent) {
        const Vec3 at = agent->object().position();
        return agent != &self && glm::length(Vec2(at.x - point.x, at.z - point.z)) <= radius;
    });
}

void NavigationWorld::OnNavigationAndAnimation(float delta) {
    if (!crowd_ || delta <= 0.0f) return;
    // All agents are synchronised before the single update, so the crowd steps from everyone's
    // current place.
    for (NavAgent* agent : agents_) BeforeStep(*agent);
    crowd_->Update(delta);
    for (NavAgent* agent : agents_) AfterStep(*agent, delta);
}

void NavigationWorld::OnSceneUnloading() {
    for (NavAgent* agent : agents_) agent->crowdId_ = -1;
    crowd_.reset();
    mesh_.reset();
}

void NavigationWorld::Register(NavAgent& agent) {
    agents_.push_back(&agent);
    if (crowd_) Join(agent);
}

void NavigationWorld::Unregister(NavAgent& agent) {
    Leave(agent);
    std::erase(agents_, &agent);
}

// On failure the previous destination stays in force. An agent outside the crowd just stores the
// point, and Join hands it over later.
bool NavigationWorld::SetDestination(NavAgent& agent, const Vec3& point) {
    const auto destination = NearestPoint(point);
    if (!destination) return false;
    agent.hasDestination_ = true;
    agent.destination_ = destination.value();
    if (agent.crowdId_ >= 0) crowd_->SetTarget(agent.crowdId_, agent.destination_);
    return true;
}

void NavigationWorld::ResetPath(NavAgent& agent) {
    agent.hasDestination_ = false;
    if (agent.crowdId_ >= 0) crowd_->ClearTarget(agent.crowdId_);
}

bool NavigationWorld::Warp(NavAgent& agent, const Vec3& point) {
    const auto place = NearestPoint(point);
    if (!place) return false;
    ResetPath(agent);
    agent.object().SetPosition(place.value());
    // Reads the position back instead of using `place`, so rounding in the object's transform is
    // not taken for a move in BeforeStep.
    agent.placed_ = agent.object().position();
    if (agent.crowdId_ >= 0) {
        crowd_->Teleport(agent.crowdId_, place.value());
        agent.crowdPosition_ = crowd_->Position(agent.crowdId_);
    } else if (agent.IsLive() && crowd_) {
        // Joins at once, because placed_ now matches the object and BeforeStep would see no move
        // to retry on.
        Join(agent);
    }
    return true;
}

void NavigationWorld::Join(NavAgent& agent) {
    const Vec3 position = agent.object().position();
    // Set even when joining fails, so BeforeStep tries again only after the object moves.
    agent.placed_ = position;
    agent.crowdId_ = crowd_->Add(position, agent.crowdSettings());
    if (agent.crowdId_ < 0) {
        if (!agent.reportedOffMesh_) {
            // A mesh point within reach means the place was fine, so the refusal is put down to a
            // full crowd. reportedOffMesh_ limits this to one line until a join succeeds.
            Log::Error("NavAgent on " + ObjectPath(agent) + " cannot join the crowd at " +
                       PointText(position) +
                       (NearestPoint(position) ? ": the crowd is full" : ": no navigation mesh near"));
        }
        agent.reportedOffMesh_ = true;
        return;
    }
    agent.reportedOffMesh_ = false;
    agent.crowdPosition_ = crowd_->Position(agent.crowdId_);
    if (agent.hasDestination_) crowd_->SetTarget(agent.crowdId_, agent.destination_);
}

void NavigationWorld::Leave(NavAgent& agent) {
    if (agent.crowdId_ >= 0 && crowd_) crowd_->Remove(agent.crowdId_);
    agent.crowdId_ = -1;
}

void NavigationWorld::BeforeStep(NavAgent& agent) {
    const Vec3 position = agent.object().position();
    const bool movedByCode = glm::distance(position, agent.placed_) > kMovedByCode;
    if (agent.crowdId_ < 0) {
        if (movedByCode) Join(agent);
        return;
    }
    // Sent every frame, so changes to the agent's settings reach the crowd without a rejoin.
    crowd_->Configure(agent.crowdId_, agent.crowdSettings());
    if (!movedByCode) return;
    agent.placed_ = position;
    if (!crowd_->Teleport(agent.crowdId_, position)) {
        Log::Error("NavAgent on " + ObjectPath(agent) + " was moved off the navigation mesh to " +
                   PointText(position));
        Leave(agent);
        // The error is already logged, so failed joins after this stay silent.
        agent.reportedOffMesh_ = true;
        return;
    }
    agent.crowdPosition_ = crowd_->Position(agent.crowdId_);
}

void NavigationWorld::AfterStep(NavAgent& agent, float delta) {
    if (agent.crowdId_ < 0) return;
    const Vec3 position = crowd_->Position(agent.crowdId_);
    // Compares the crowd with its own last position, not with the object: an object resting
    // slightly off the mesh is left there until the crowd really moves the agent.
    if (glm::distance(position, agent.crowdPosition_) > 1e-5f) {
        agent.object().SetPosition(position);
        agent.placed_ = agent.object().position();
    }
    agent.crowdPosition_ = position;
    TurnToward(agent.object(), crowd_->Velocity(agent.crowdId_), agent.angularSpeed, delta);
}

}  // namespace rt
