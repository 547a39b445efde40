#pragma once
// A built navigation mesh and the queries on it: nearest point and paths. Made by NavMeshBuilder; the
// navigation world and its crowd walk agents on it.

#include <memory>
#include <vector>

#include "runtime/core/Math.h"
#include "runtime/core/Result.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace rt {

// A walk across the mesh: its corners from start to end.
struct NavPath {
    std::vector<Vec3> corners;
    // False when the goal cannot be reached: the path then ends at the reachable point nearest the goal.
    bool complete = false;

    // Metres along the corners.
    float Length() const;
};

class NavMesh {
public:
    // Takes ownership of a Detour mesh (allocated with dtAllocNavMesh).
    explicit NavMesh(dtNavMesh* mesh);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    int polygonCount() const;
    // The mesh point nearest `point`, searched `halfExtents` along each axis; fails when none is that near.
    Result<Vec3> NearestPoint(const Vec3& point, const Vec3& halfExtents) const;
    // The path between the mesh points nearest `from` and `to`; fails when either has no mesh that near.
    Result<NavPath> FindPath(const Vec3& from, const Vec3& to, const Vec3& halfExtents) const;

    // The Detour objects, for the crowd.
    dtNavMesh& detourMesh() const;
    dtNavMeshQuery& query() const;
    const dtQueryFilter& filter() const;

private:
    struct Detour;
    std::unique_ptr<Detour> detour_;
};

}  // namespace rt
