/*
 * Forwards the static physics queries to the world of the current runtime, so game code needs no
 * reference to it. The world is looked up again for every call and nothing is kept in between, so
 * an answer belongs to the runtime that is current at that moment.
 */
#include "runtime/physics/Physics.h"

namespace rt {

PhysicsWorld& Physics::World() {
    return PhysicsWorld::Of(Runtime::Current());
}

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           std::uint32_t layerMask) {
    return World().Raycast(origin, direction, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    return World().Raycast(ray.origin, ray.direction, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::Raycast(const Camera& camera, const Vec2& screenPixel, float maxDistance,
                                           std::uint32_t layerMask) {
    return World().Raycast(camera, screenPixel, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::SweepCapsule(const Vec3& center, float radius, float height,
                                                const Vec3& direction, float maxDistance,
                                                std::uint32_t layerMask, const SceneObject* ignore) {
    // Radius, height and maxDistance are all plain floats, so swapping two of them here would
    // still compile.
    return World().SweepCapsule(center, radius, height, direction, maxDistance, layerMask, ignore);
}

Vec3 Physics::Gravity() {
    return World().gravity();
}

}  // namespace rt
