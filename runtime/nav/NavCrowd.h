#pragma once
// The agents walking on a navigation mesh, steered by Detour's crowd: paths, avoiding each other, stopping
// within a stopping distance of the goal, holding still while stopped, and breaking head-on stand-offs.
//
// Stand-offs (two agents meeting head-on at a corner can block each other for good, and an agent sent to
// a spot another one holds circles it): an agent that heads somewhere but gets less than kStandOffProgress
// closer along its path in kStandOffWindow stops avoiding and keeping apart from the others for
// kUnstickTime, and pushes past them; unless a neighbour is pushing already, so that of two blocked
// agents one gives way. For its last two radii to the goal an agent walks the same way, since the fading
// pull toward the goal loses against steering away from walls and from agents standing near it.

#include <memory>

#include "runtime/core/Math.h"

namespace rt {

class NavMesh;

// What the crowd needs of an agent. Lengths in metres, speeds in m/s.
struct CrowdAgentSettings {
    float radius = 0.3f;
    float height = 1.8f;
    float speed = 3.5f;
    float acceleration = 8.0f;  // m/s²
    float stoppingDistance = 0.0f;
    bool stopped = false;  // holds its place and keeps its target

    bool operator==(const CrowdAgentSettings&) const = default;
};

enum class CrowdPathState {
    None,     // no target
    Pending,  // path being computed
    Moving,   // on its way
    Arrived,  // within its stopping distance of the goal (or of the end of a partial path)
    Failed,   // no path could be made
};

class NavCrowd {
public:
    static constexpr float kStandOffWindow = 1.0f;
    static constexpr float kStandOffProgress = 0.25f;
    static constexpr float kUnstickTime = 1.5f;
    // With a stopping distance below this, an agent this close to its goal steps onto it and arrives.
    static constexpr float kArrivalTolerance = 0.05f;

    // Room for `capacity` agents with a radius up to `maxRadius`. Agents and targets are placed on the mesh
    // point nearest the asked position, searched `searchExtents` along each axis.
    NavCrowd(const NavMesh& mesh, int capacity, float maxRadius, const Vec3& searchExtents);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // A new agent at the mesh point nearest `position`: its id, or -1 when the crowd is full or no mesh is
    // near.
    int Add(const Vec3& position, const CrowdAgentSettings& settings);
    void Remove(int id);
    // Takes effect when the settings differ from the last ones.
    void Configure(int id, const CrowdAgentSettings& settings);
    // Puts the agent at the mesh point nearest `position` at once and asks for its target again from there.
    // False (nothing changes) when no mesh is near.
    bool Teleport(int id, const Vec3& position);
    // Heads for the mesh point nearest `target`; false when no mesh is near.
    bool SetTarget(int id, const Vec3& target);
    void ClearTarget(int id);
    void Update(float delta);

    Vec3 Position(int id) const;
    Vec3 Velocity(int id) const;
    CrowdPathState State(int id) const;
    // Metres along the path to its end: at most the stopping distance once arrived, infinity without a path.
    float RemainingDistance(int id) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
