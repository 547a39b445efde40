#pragma once
// A live PhysicsBody as the physics world holds it: a Bullet rigid body whose compound shape holds the
// solid colliders that belong to it.

#include <memory>
#include <vector>

#include "runtime/core/Math.h"

class btActionInterface;
class btCollisionObject;
class btCompoundShape;
class btRigidBody;

namespace rt {

class PhysicsBody;
class SceneObject;
struct ColliderProxy;

struct BodyProxy {
    // The settings of the component the rigid body was last built with.
    struct Settings {
        float mass = 1.0f;
        bool kinematic = false;
        bool gravity = true;
        bool response = true;
        friend bool operator==(const Settings&, const Settings&) = default;
    };

    static constexpr int kUserIndex = 2;  // marks the Bullet rigid bodies of bodies

    explicit BodyProxy(PhysicsBody& body);
    ~BodyProxy();

    // The proxy whose rigid body a Bullet collision object is, or null.
    static BodyProxy* Of(const btCollisionObject* object);
    Settings Wanted() const;
    bool dynamic() const { return !applied.kinematic; }
    // The part a Bullet contact or ray result names: the compound child index, or for a triangle of a mesh
    // part (which Bullet reports by triangle) the first non-convex part.
    ColliderProxy* PartAt(int shapePart, int index) const;

    PhysicsBody* component;
    SceneObject* object;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderProxy*> parts;        // solid colliders, in compound child order
    std::vector<ColliderProxy*> triggers;     // triggers riding on the body
    std::vector<btActionInterface*> actions;  // stepped with the body, in the world while it is
    Settings applied;
    bool inWorld = false;
    bool dirty = true;  // parts or settings changed: rebuild before the next use
    Mat4 lastMatrix{0.0f};
    // The velocity a dynamic body came into the last step with: the speed of an impact, before the
    // solver stopped it.
    Vec3 velocityBeforeStep{0.0f};
};

}  // namespace rt
