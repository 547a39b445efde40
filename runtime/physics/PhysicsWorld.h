#pragma once
// The physics world of a runtime: the live colliders and bodies of the scene, stepped with the frame
// loop's fixed physics step, queried by ray casts.
//
// Each physics step (after the components' OnPhysicsStep):
//   1. colliders and bodies that went live or stopped being live since the last step join or leave;
//      static colliders, triggers and kinematic bodies are put where their objects are now (an object
//      whose world matrix did not change costs one comparison)
//   2. one Bullet step of the fixed length
//   3. dynamic bodies write their poses back to their objects
//   4. trigger and contact calls, to the live components of both objects
//
// Triggers: a trigger collider and any other collider, trigger or solid, report OnTriggerEntered and
// OnTriggerLeft when at least one of the two belongs to a body (dynamic or kinematic) and they are not
// parts of the same body. Entering is the first step their shapes overlap, leaving the first step they
// do not; a collider that stops being live (disabled, deactivated, destroyed) leaves every trigger it was
// in at that moment, and a trigger that stops being live is left by everything in it. Each side gets the
// other's collider; the calls go to the components of the collider's own object.
//
// Contacts: two solid colliders of which at least one belongs to a body report OnContact once, on the
// step they first touch; touching again needs them to part first (by more than about 2 cm). The calls go
// to the components of the body's object, or of the collider's object when that side is static. Pairs of
// static and kinematic bodies report contacts too; only dynamic bodies are pushed apart.
//
// Ray casts see the world as of the last step, plus colliders that joined or left since; SyncPoses puts
// objects moved since then in place first.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "runtime/core/Layers.h"
#include "runtime/core/Math.h"
#include "runtime/core/Runtime.h"
#include "runtime/physics/RaycastHit.h"

class btActionInterface;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace rt {

class Camera;
class Collider;
class PhysicsBody;
enum class PushMode;

class PhysicsWorld : public Service {
public:
    static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of `runtime`, added to it on first use.
    static PhysicsWorld& Of(Runtime& runtime);

    Vec3 gravity() const;
    void SetGravity(const Vec3& gravity);

    // The closest solid collider on the layers of `layerMask` (bit i: layer i) that a ray from `origin`
    // along `direction` (any length but zero) meets within `maxDistance`. Triggers are never hit.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = kUnlimited,
                                      std::uint32_t layerMask = Layers::kEverything);
    // The same along the camera's ray through a screen pixel (origin top left).
    std::optional<RaycastHit> Raycast(const Camera& camera, const Vec2& screenPixel,
                                      float maxDistance = kUnlimited,
                                      std::uint32_t layerMask = Layers::kEverything);

    // The first solid collider on the layers of `layerMask` that an upright capsule (`radius`, `height` from
    // end to end, at least 2 × radius; centred on `center`) meets when moved along `direction` (any length
    // but zero) for up to `maxDistance`. Triggers are never hit, nor the colliders of `ignore` and its
    // descendants (a body on them included). A surface the capsule already touches or overlaps stops it
    // only when it moves into that surface, so a capsule resting on a floor can move across it. The hit's
    // distance is how far the capsule moves before it touches, its point lies on the collider met, and its
    // normal faces the capsule. Sees the world as ray casts do.
    std::optional<RaycastHit> SweepCapsule(const Vec3& center, float radius, float height,
                                           const Vec3& direction, float maxDistance,
                                           std::uint32_t layerMask = Layers::kEverything,
                                           const SceneObject* ignore = nullptr);

    // Puts every collider and body where its object is now (each step does this first).
    void SyncPoses();
    // Runs one physics step of `step` seconds (the frame loop calls it).
    void OnPhysicsStep(float step) override;

private:
    friend class Collider;
    friend class PhysicsBody;
    friend class VehicleController;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider);
    void AddBody(PhysicsBody& body);
    void RemoveBody(PhysicsBody& body);

    Vec3 VelocityOf(const PhysicsBody& body, bool angular) const;
    void SetVelocityOf(PhysicsBody& body, const Vec3& velocity, bool angular);
    void Push(PhysicsBody& body, const Vec3& amount, PushMode mode, bool torque);

    // For the vehicle controller: the Bullet world, a live body's rigid body (null for others), and
    // actions stepped with a body that leave the world with it.
    btDiscreteDynamicsWorld& bulletWorld();
    btRigidBody* RigidBodyOf(PhysicsBody& body);
    void AddAction(PhysicsBody& body, btActionInterface& action);
    void RemoveAction(btActionInterface& action);
    bool HasAction(const btActionInterface& action) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
