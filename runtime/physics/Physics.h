/*
 * Declares a stateless front for ray casts, capsule sweeps and gravity, answered by the
 * PhysicsWorld that World finds at each call. Hits come back as optionals, so callers have to
 * check for one before reading it.
 */
#pragma once
// Physics queries for game code, on the world of the current runtime (see Runtime::Current).

#include <cstdint>
#include <optional>

#include "runtime/core/Camera.h"
#include "runtime/physics/PhysicsWorld.h"

namespace rt {

class Physics {
public:
    // To narrow the layers, pass maxDistance as well: an integer mask given as the third argument
    // would silently convert to a distance.
    static std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                             float maxDistance = PhysicsWorld::kUnlimited,
                                             std::uint32_t layerMask = Layers::kEverything);
    // Here the distance comes second, so a mask alone would be taken for it too.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = PhysicsWorld::kUnlimited,
                                             std::uint32_t layerMask = Layers::kEverything);
    static std::optional<RaycastHit> Raycast(const Camera& camera, const Vec2& screenPixel,
                                             float maxDistance = PhysicsWorld::kUnlimited,
                                             std::uint32_t layerMask = Layers::kEverything);
    // See PhysicsWorld::SweepCapsule.
    static std::optional<RaycastHit> SweepCapsule(const Vec3& center, float radius, float height,
                                                  const Vec3& direction, float maxDistance,
                                                  std::uint32_t layerMask = Layers::kEverything,
                                                  const SceneObject* ignore = nullptr);
    static Vec3 Gravity();

private:
    static PhysicsWorld& World();
};

}  // namespace rt
