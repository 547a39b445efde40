#pragma once
// A walker on the navigation mesh. Given a destination it finds a path, walks its object along it at
// `speed` (the object's height follows the ground), turns the object toward where it goes, keeps clear of
// other agents and stops within `stoppingDistance` of the destination (or of the end of a partial path,
// when the destination cannot be reached).
//
// The agent takes its object's position as given: moving the object by code, or while it is inactive,
// places the agent there, and it goes on toward its destination from that place. While its object is
// inactive the agent is out of the crowd. The object is moved only when the agent walks.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {

class NavigationWorld;
struct CrowdAgentSettings;

class NavAgent : public Component {
    COMPONENT_TYPE(NavAgent)

    float speed = 3.5f;             // m/s
    float acceleration = 8.0f;      // m/s²
    float angularSpeed = 120.0f;    // degrees/s, turning toward the velocity
    float stoppingDistance = 0.0f;  // m
    // Kept clear of other agents; the mesh itself is cut for NavMeshSettings::agentRadius.
    float radius = 0.3f;
    // Halts the agent where it is; it keeps its destination and path, and walks on once cleared.
    bool isStopped = false;

    NavAgent() = default;
    // Copies the settings; the copy has no destination.
    NavAgent(const NavAgent& other);

    // Heads for the mesh point nearest `point`. False, and nothing changes, when no navigation mesh lies
    // within NavigationWorld::searchDistance of it. A destination that cannot be reached (say, inside a
    // closed-off area) is accepted: the agent walks to the reachable point nearest it.
    bool SetDestination(const Vec3& point);
    // The mesh point it heads for; meaningful while hasDestination().
    const Vec3& destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    // Forgets the destination and the path; the agent stands.
    void ResetPath();

    // A destination is set and its path is not computed yet (also while the object is inactive).
    bool pathPending() const;
    // It has a computed path (walking it, or arrived at its end).
    bool hasPath() const;
    // Metres along the path to its end; at most stoppingDistance once arrived; infinity while there is no
    // path (none asked for, pending, or failed).
    float remainingDistance() const;
    // World m/s; zero while stopped or out of the crowd.
    Vec3 velocity() const;

    // Puts the object and the agent at the mesh point nearest `point` at once, forgetting destination and
    // path. False, and nothing moves, when no mesh lies within NavigationWorld::searchDistance of it.
    bool Warp(const Vec3& point);

    void OnActivated() override;
    void OnDeactivated() override;
    void ListFields(FieldList& fields) const override;

private:
    friend class NavigationWorld;

    NavigationWorld& world() const;
    CrowdAgentSettings crowdSettings() const;

    mutable NavigationWorld* world_ = nullptr;
    bool hasDestination_ = false;
    Vec3 destination_{0.0f};
    // Kept by the world: the agent's id in its crowd (-1: out of it), where the object stood after the
    // agent last placed or moved it, and where the crowd had it before the step.
    int crowdId_ = -1;
    Vec3 placed_{0.0f};
    Vec3 crowdPosition_{0.0f};
    bool reportedOffMesh_ = false;
};

}  // namespace rt
