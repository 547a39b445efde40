#pragma once
// Builds a navigation mesh with Recast from walkable surfaces (floors) and obstacles (shelves, walls,
// counters). Obstacles are solid and never walked on: their footprint, widened by the agent radius, is cut
// out of the walkable area below them.

#include <memory>

#include "runtime/core/MeshData.h"
#include "runtime/core/Result.h"
#include "runtime/nav/NavMesh.h"

namespace rt {

// The walkers the mesh is cut for and its sampling. Lengths in metres, the slope in degrees.
struct NavMeshSettings {
    float agentRadius = 0.3f;  // kept clear of obstacles and edges
    float agentHeight = 1.8f;  // free height needed above the floor
    float maxClimb = 0.4f;     // highest step walked up or down
    float maxSlope = 45.0f;    // steepest walkable floor
    float cellSize = 0.2f;     // horizontal sampling step
    float cellHeight = 0.1f;   // vertical sampling step
};

class NavMeshBuilder {
public:
    explicit NavMeshBuilder(const NavMeshSettings& settings = {});

    // Adds world-space triangles; the builder keeps its own copy.
    void AddWalkable(const MeshData& mesh);
    void AddObstacle(const MeshData& mesh);
    bool HasWalkable() const { return !walkable_.indices.empty(); }

    // Fails with the reason when nothing is walkable or Recast cannot build the mesh.
    Result<std::unique_ptr<NavMesh>> Build() const;

private:
    NavMeshSettings settings_;
    MeshData walkable_;
    MeshData obstacles_;
};

}  // namespace rt
