#include "runtime/physics/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "runtime/core/SceneObject.h"
#include "runtime/physics/BulletMath.h"
#include "runtime/physics/ColliderProxy.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsWorld.h"

namespace rt {
namespace {

using bullet::FromBullet;
using bullet::ToBullet;

constexpr float kRollingResistance = 0.015f;  // of the weight, on every wheel at all times
constexpr float kGravity = 9.81f;

// The closest solid under a wheel that can carry it: not the chassis, not a trigger, not a body
// without contact response.
class WheelRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
        : ClosestRayResultCallback(from, to), chassis_(chassis) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == &chassis_ || !object->hasContactResponse()) return false;
        const ColliderProxy* collider = ColliderProxy::Of(object);
        return !collider || !collider->trigger;
    }

private:
    const btCollisionObject& chassis_;
};

// Casts the wheel rays through our world. Static ground is answered with a fixed body, since the
// vehicle treats whatever it stands on as a rigid body.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btCollisionWorld& world, const btRigidBody& chassis) : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        WheelRay ray(from, to, chassis_);
        world_.rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        const btRigidBody* body = btRigidBody::upcast(ray.m_collisionObject);
        return body ? const_cast<btRigidBody*>(body) : &ground_;
    }

private:
    btCollisionWorld& world_;
    const btRigidBody& chassis_;
    btRigidBody ground_{btRigidBody::btRigidBodyConstructionInfo(0, nullptr, nullptr)};
};

// Bullet's raycast vehicle, resting while its chassis is kinematic (a parked car weighs nothing to Bullet).
class Car : public btRaycastVehicle {
public:
    using btRaycastVehicle::btRaycastVehicle;
    void updateAction(btCollisionWorld* world, btScalar step) override {
        if (getRigidBody()->getInvMass() > 0) btRaycastVehicle::updateAction(world, step);
    }
};

}  // namespace

struct VehicleController::Rig {
    PhysicsWorld* world = nullptr;
    btRigidBody* chassis = nullptr;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<Car> vehicle;
};

VehicleController::VehicleController() = default;

VehicleController::VehicleController(const VehicleController& other)
    : Component(other),
      wheels(other.wheels),
      wheelRadius(other.wheelRadius),
      suspensionRestLength(other.suspensionRestLength),
      suspensionStiffness(other.suspensionStiffness),
      engineForce(other.engineForce),
      brakeForce(other.brakeForce),
      maxSteeringAngle(other.maxSteeringAngle),
      topSpeed(other.topSpeed),
      gripFactor(other.gripFactor),
      engineRunning(other.engineRunning) {}

VehicleController::~VehicleController() {
    Release();
}

float VehicleController::speedKmh() const {
    const PhysicsBody* body = object().Get<PhysicsBody>();
    return body ? glm::dot(body->velocity(), object().forward()) * 3.6f : 0.0f;
}

int VehicleController::wheelsOnGround() const {
    if (!rig_) return 0;
    int count = 0;
    for (int i = 0; i < rig_->vehicle->getNumWheels(); ++i)
        count += rig_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
    return count;
}

bool VehicleController::Ready() {
    PhysicsBody* body = object().Get<PhysicsBody>();
    PhysicsWorld& world = PhysicsWorld::Of(object().runtime());
    btRigidBody* chassis = body && body->IsLive() ? world.RigidBodyOf(*body) : nullptr;
    if (rig_ && rig_->chassis == chassis && world.HasAction(*rig_->vehicle)) return true;
    Release();
    if (!chassis) return false;

    rig_ = std::make_unique<Rig>();
    rig_->world = &world;
    rig_->chassis = chassis;
    rig_->raycaster = std::make_unique<WheelRaycaster>(world.bulletWorld(), *chassis);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = suspensionStiffness;
    // Damping near critical for the stiffness: the car settles without bouncing.
    tuning.m_suspensionDamping = 0.3f * 2.0f * std::sqrt(suspensionStiffness);
    tuning.m_suspensionCompression = 0.2f * 2.0f * std::sqrt(suspensionStiffness);
    tuning.m_frictionSlip = gripFactor;
    tuning.m_maxSuspensionTravelCm = suspensionRestLength * 100.0f;
    tuning.m_maxSuspensionForce = std::max(body->mass, 1.0f) * kGravity * 10.0f;
    rig_->vehicle = std::make_unique<Car>(tuning, chassis, rig_->raycaster.get());
    // Right is +X, up +Y; Bullet's forward index only signs its own speed reading, which is not used.
    rig_->vehicle->setCoordinateSystem(0, 1, 2);
    for (const Wheel& wheel : wheels) {
        // Forward is up × axle: an axle along +X drives toward -Z.
        rig_->vehicle->addWheel(ToBullet(wheel.mount), btVector3(0, -1, 0), btVector3(1, 0, 0),
                                suspensionRestLength, wheelRadius, tuning, wheel.steers);
    }
    world.AddAction(*body, *rig_->vehicle);
    return true;
}

void VehicleController::Release() {
    if (!rig_) return;
    rig_->world->RemoveAction(*rig_->vehicle);
    rig_.reset();
}

void VehicleController::OnPhysicsStep() {
    if (Ready()) ApplyInputs();
}

void VehicleController::OnDeactivated() {
    Release();
}

void VehicleController::ApplyInputs() {
    btRaycastVehicle& vehicle = *rig_->vehicle;
    if (rig_->chassis->getInvMass() == 0) return;  // kinematic: parked
    const float mass = 1.0f / rig_->chassis->getInvMass();
    const int count = vehicle.getNumWheels();
    const int driven = static_cast<int>(
        std::count_if(wheels.begin(), wheels.end(), [](const Wheel& w) { return w.driven; }));
    const float braking = std::clamp(brake, 0.0f, 1.0f);
    const float drive =
        engineRunning && braking == 0.0f ? std::clamp(throttle, -1.0f, 1.0f) * engineForce : 0.0f;
    // The vehicle's brake is the largest rolling-friction impulse of a wheel in one step.
    const float step = FrameClock::kPhysicsStep;
    const float brakeImpulse = (braking * brakeForce + kRollingResistance * mass * kGravity) / count * step;
    // Bullet steers left for positive angles.
    const float steer = -glm::radians(std::clamp(steering, -1.0f, 1.0f) * maxSteeringAngle);
    if (drive != 0.0f || steer != 0.0f || braking > 0.0f) rig_->chassis->activate(true);
    for (int i = 0; i < count && i < static_cast<int>(wheels.size()); ++i) {
        vehicle.applyEngineForce(wheels[i].driven && driven > 0 ? drive / driven : 0.0f, i);
        vehicle.setBrake(brakeImpulse, i);
        vehicle.setSteeringValue(wheels[i].steers ? steer : 0.0f, i);
    }
    // Air drag: equal to the full engine force at the top speed.
    const btVector3 velocity = rig_->chassis->getLinearVelocity();
    const float top = std::max(topSpeed / 3.6f, 1.0f);
    rig_->chassis->applyCentralForce(-velocity * velocity.length() * (engineForce / (top * top)));
}

}  // namespace rt
