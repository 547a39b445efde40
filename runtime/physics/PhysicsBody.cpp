/*
 * Sends a body's motion either to the physics world or to two held vectors, depending on whether
 * the component is live. OnActivated sets world_ and registers the body. OnDeactivated unregisters
 * it first, because RemoveBody writes the last simulated velocities into the held fields, and only
 * then clears world_. Forces and torques have no held counterpart, so a push while world_ is null
 * is dropped.
 */
#include "runtime/physics/PhysicsBody.h"

#include "runtime/core/SceneObject.h"
#include "runtime/physics/PhysicsWorld.h"

namespace rt {

PhysicsBody::PhysicsBody(const PhysicsBody& other)
    : Component(other),
      mass(other.mass),
      isKinematic(other.isKinematic),
      useGravity(other.useGravity),
      contactResponse(other.contactResponse) {}

Vec3 PhysicsBody::velocity() const {
    return world_ ? world_->VelocityOf(*this, false) : heldVelocity_;
}

void PhysicsBody::SetVelocity(const Vec3& velocity) {
    if (world_) {
        world_->SetVelocityOf(*this, velocity, false);
    } else if (!isKinematic) {
        heldVelocity_ = velocity;
    }
}

Vec3 PhysicsBody::angularVelocity() const {
    return world_ ? world_->VelocityOf(*this, true) : heldAngularVelocity_;
}

void PhysicsBody::SetAngularVelocity(const Vec3& velocity) {
    if (world_) {
        world_->SetVelocityOf(*this, velocity, true);
    } else if (!isKinematic) {
        heldAngularVelocity_ = velocity;
    }
}

void PhysicsBody::AddForce(const Vec3& force, PushMode mode) {
    if (world_) world_->Push(*this, force, mode, false);
}

void PhysicsBody::AddTorque(const Vec3& torque, PushMode mode) {
    if (world_) world_->Push(*this, torque, mode, true);
}

void PhysicsBody::OnActivated() {
    world_ = &PhysicsWorld::Of(object().runtime());
    world_->AddBody(*this);
}

void PhysicsBody::OnDeactivated() {
    world_->RemoveBody(*this);
    world_ = nullptr;
}

}  // namespace rt
