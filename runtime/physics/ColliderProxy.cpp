/*
 * Ties Bullet collision objects back to the colliders that own them and decides which of them a
 * ray may hit.
 */
#include "runtime/physics/ColliderProxy.h"

#include <btBulletCollisionCommon.h>

#include "runtime/core/SceneObject.h"
#include "runtime/physics/Collider.h"

namespace rt {

ColliderProxy::ColliderProxy(Collider& collider) : collider(&collider), object(&collider.object()) {}

ColliderProxy::~ColliderProxy() = default;

ColliderProxy* ColliderProxy::Of(const btCollisionObject* object) {
    // The user pointer is untyped, so the index has to match before the cast means anything.
    return object->getUserIndex() == kUserIndex ? static_cast<ColliderProxy*>(object->getUserPointer())
                                                : nullptr;
}

bool ColliderProxy::HitByRays(std::uint32_t layerMask) const {
    return !trigger && (layerMask & (1u << object->layer())) != 0 && !collider->IsDestroyed();
}

}  // namespace rt
