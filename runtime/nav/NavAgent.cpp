/*
 * Forwards an agent's commands to the NavigationWorld and answers queries from that world's crowd,
 * using crowdId_ as the key. The queries test for a negative id first, since an agent outside the
 * crowd has no entry to read. Activation registers the agent with the world and deactivation
 * unregisters it.
 */
#include "runtime/nav/NavAgent.h"

#include <limits>

#include "runtime/core/SceneObject.h"
#include "runtime/nav/NavCrowd.h"
#include "runtime/nav/NavigationWorld.h"

namespace rt {

// The crowd id, cached world and destination keep their defaults, so the copy never shares the
// original's place in the crowd.
NavAgent::NavAgent(const NavAgent& other)
    : Component(other),
      speed(other.speed),
      acceleration(other.acceleration),
      angularSpeed(other.angularSpeed),
      stoppingDistance(other.stoppingDistance),
      radius(other.radius),
      isStopped(other.isStopped) {}

bool NavAgent::SetDestination(const Vec3& point) {
    return world().SetDestination(*this, point);
}
void NavAgent::ResetPath() {
    world().ResetPath(*this);
}
bool NavAgent::Warp(const Vec3& point) {
    return world().Warp(*this, point);
}

bool NavAgent::pathPending() const {
    if (!hasDestination_) return false;
    // Outside the crowd a set destination counts as pending, and the short circuit avoids a lookup
    // with id -1.
    return crowdId_ < 0 || world().crowd()->State(crowdId_) == CrowdPathState::Pending;
}

bool NavAgent::hasPath() const {
    if (crowdId_ < 0) return false;
    const CrowdPathState state = world().crowd()->State(crowdId_);
    return state == CrowdPathState::Moving || state == CrowdPathState::Arrived;
}

float NavAgent::remainingDistance() const {
    if (crowdId_ < 0) return std::numeric_limits<float>::infinity();
    return world().crowd()->RemainingDistance(crowdId_);
}

Vec3 NavAgent::velocity() const {
    if (crowdId_ < 0 || isStopped) return Vec3(0.0f);
    return world().crowd()->Velocity(crowdId_);
}

void NavAgent::OnActivated() {
    world().Register(*this);
}
void NavAgent::OnDeactivated() {
    world().Unregister(*this);
}

void NavAgent::ListFields(FieldList& fields) const {
    fields("speed", speed);
    fields("acceleration", acceleration);
    fields("angularSpeed", angularSpeed);
    fields("stoppingDistance", stoppingDistance);
    fields("radius", radius);
    fields("isStopped", isStopped);
}

NavigationWorld& NavAgent::world() const {
    // Looked up on first use, then cached; world_ is mutable so that const queries can fill it.
    if (!world_) world_ = &NavigationWorld::Of(object().runtime());
    return *world_;
}

CrowdAgentSettings NavAgent::crowdSettings() const {
    return {.radius = radius,
            .height = world().settings.agentHeight,
            .speed = speed,
            .acceleration = acceleration,
            .stoppingDistance = stoppingDistance,
            .stopped = isStopped};
}

}  // namespace rt
