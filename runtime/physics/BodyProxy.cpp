/*
 * Links a Bullet rigid body back to its component and to the colliders in its compound shape.
 */
#include "runtime/physics/BodyProxy.h"

#include <btBulletDynamicsCommon.h>

#include "runtime/core/SceneObject.h"
#include "runtime/physics/ColliderProxy.h"
#include "runtime/physics/PhysicsBody.h"

namespace rt {

BodyProxy::BodyProxy(PhysicsBody& body) : component(&body), object(&body.object()) {}

BodyProxy::~BodyProxy() = default;

// The index is checked before the cast, because the user pointer of another kind of object may
// have a different type.
BodyProxy* BodyProxy::Of(const btCollisionObject* object) {
    return object->getUserIndex() == kUserIndex ? static_cast<BodyProxy*>(object->getUserPointer()) : nullptr;
}

BodyProxy::Settings BodyProxy::Wanted() const {
    return {component->mass, component->isKinematic, component->useGravity, component->contactResponse};
}

ColliderProxy* BodyProxy::PartAt(int shapePart, int index) const {
    // A negative shapePart means `index` is a compound child.
    if (shapePart < 0) return index >= 0 && index < static_cast<int>(parts.size()) ? parts[index] : nullptr;
    for (ColliderProxy* part : parts) {
        if (part->shape->concave()) return part;
    }
    return nullptr;
}

}  // namespace rt
