#pragma once
// The navigation of a runtime: builds the navigation mesh from the live colliders that have a navRole
// (Walkable floors; Obstacle shelves, walls and counters, cut out of the floor with the agent radius) and
// walks the NavAgents over it in the navigation stage of each frame.
//
// The mesh is built on request: the scene builder calls Build() once the scene stands, and Rebuild() after
// moving obstacles. A scene unload drops the mesh; agents rejoin the crowd where their objects are when the
// next mesh is built.

#include <memory>
#include <vector>

#include "runtime/core/Math.h"
#include "runtime/core/Result.h"
#include "runtime/core/Runtime.h"
#include "runtime/nav/NavMesh.h"
#include "runtime/nav/NavMeshBuilder.h"

namespace rt {

class NavAgent;
class NavCrowd;

class NavigationWorld : public Service {
public:
    explicit NavigationWorld(Runtime& runtime);
    ~NavigationWorld() override;
    // The world of `runtime`, added on first use.
    static NavigationWorld& Of(Runtime& runtime);

    // Read by the next build.
    NavMeshSettings settings;
    int maxAgents = 128;
    // How far (m, along each axis) from the mesh a point may lie for queries, destinations and agents.
    float searchDistance = 2.0f;

    // Builds the mesh unless one is built already (since the last scene unload).
    Status Build();
    // Builds the mesh again from the current colliders; on failure the old mesh stays. Agents keep their
    // destinations.
    Status Rebuild();
    bool HasMesh() const { return mesh_ != nullptr; }
    int polygonCount() const;

    // The mesh point nearest `point`; fails without a mesh within searchDistance.
    Result<Vec3> NearestPoint(const Vec3& point) const;
    // The path between the mesh points nearest `from` and `to` (see NavPath::complete).
    Result<NavPath> FindPath(const Vec3& from, const Vec3& to) const;
    // Whether an agent at `from` can walk to within `tolerance` metres (across) of `to`.
    bool IsReachable(const Vec3& from, const Vec3& to, float tolerance = 0.5f) const;
    // Whether a live agent other than `self` stands within `radius` metres (across) of `point`.
    bool IsOtherAgentNear(const NavAgent& self, const Vec3& point, float radius) const;

    void OnNavigationAndAnimation(float delta) override;
    void OnSceneUnloading() override;

private:
    friend class NavAgent;

    // Called by agents.
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    bool SetDestination(NavAgent& agent, const Vec3& point);
    void ResetPath(NavAgent& agent);
    bool Warp(NavAgent& agent, const Vec3& point);
    const NavCrowd* crowd() const { return crowd_.get(); }

    Vec3 SearchExtents() const { return Vec3(searchDistance); }
    void Join(NavAgent& agent);
    void Leave(NavAgent& agent);
    void BeforeStep(NavAgent& agent);
    void AfterStep(NavAgent& agent, float delta);

    Runtime& runtime_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;  // walks on mesh_, so it goes first
    std::vector<NavAgent*> agents_;    // live agents, in the order they became live
};

}  // namespace rt
