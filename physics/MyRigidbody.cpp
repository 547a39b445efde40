/*
 * Integrates linear and angular motion in fixed physics steps. Pushes either gather in the two
 * accumulators until the next step or change the velocities at once, depending on their mode. A
 * step turns the accumulators into velocity, moves the object by the new velocity, and then
 * empties them. Contacts change the velocity directly, so their effect on position shows in the
 * next integration.
 */
#include "physics/MyRigidbody.h"

#include <glm/common.hpp>

#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/physics/Contact.h"
#include "runtime/physics/PhysicsWorld.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void MyRigidbody::AddForce(const rt::Vec3& force) {
    forceAccumulator += force;
}

void MyRigidbody::AddForce(const rt::Vec3& force, rt::PushMode mode) {
    Push(force, mode, forceAccumulator, velocity);
}

void MyRigidbody::AddTorque(const rt::Vec3& torque) {
    torqueAccumulator += torque;
}

void MyRigidbody::AddTorque(const rt::Vec3& torque, rt::PushMode mode) {
    Push(torque, mode, torqueAccumulator, angularVelocity);
}

void MyRigidbody::Push(const rt::Vec3& amount, rt::PushMode mode, rt::Vec3& accumulator, rt::Vec3& speed) {
    switch (mode) {
        case rt::PushMode::Force:
            accumulator += amount;
            break;
        case rt::PushMode::Impulse:
            speed += amount / mass;
            // Takes effect at once and without dt: an impulse of 6 on mass 2 adds 3 to the speed.
            break;
        case rt::PushMode::VelocityChange:
            speed += amount;
            break;
        case rt::PushMode::Acceleration:
            // Multiplied by mass here because the step divides by it again, so the resulting
            // acceleration is the same for every mass.
            accumulator += amount * mass;
            break;
    }
}

void MyRigidbody::OnCreated() {
    // The object's body follows the object and reports contacts; the answers are ours.
    rt::PhysicsBody* body = object().Get<rt::PhysicsBody>();
    if (!body) body = &object().Add<rt::PhysicsBody>();
    body->isKinematic = true;
    body->contactResponse = false;
}

void MyRigidbody::OnFirstFrame() {
    meshCollider = object().Get<rt::MeshCollider>();
    if (!meshCollider || meshCollider->convex) {
        rt::Log::Error("Mesh Collider is either missing or convex. Please set it to non-convex.");
    } else {
        rt::Log::Info("Using a non-convex Mesh Collider.");
    }
    // Forces and torques gathered before the first frame are dropped; impulses and velocity
    // changes already made are kept.
    forceAccumulator = rt::Vec3(0.0f);
    torqueAccumulator = rt::Vec3(0.0f);
}

void MyRigidbody::OnPhysicsStep() {
    const float dt = rt::Time::PhysicsStep();
    if (!isKinematic) {
        ApplyForces(dt);
        ApplyTorques(dt);
        // Runs after the forces so that the new velocity moves the object in the same step: force
        // 10 on mass 2 with dt 0.02 adds 0.1 to the velocity, and from rest that moves it 0.002.
        UpdatePosition(dt);
        UpdateRotation(dt);
    }
    // Also emptied while kinematic, so forces do not pile up and burst out when integration
    // resumes.
    forceAccumulator = rt::Vec3(0.0f);
    torqueAccumulator = rt::Vec3(0.0f);
}

void MyRigidbody::ApplyForces(float dt) {
    if (useGravity) forceAccumulator += rt::PhysicsWorld::Of(object().runtime()).gravity() * mass;
    // The clamp stops strong drag from reversing the motion: drag 60 with dt 0.02 gives -0.2,
    // which becomes 0. Drag acts on the old velocity, before this step's forces are added.
    velocity *= glm::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    velocity += forceAccumulator / mass * dt;
}

void MyRigidbody::ApplyTorques(float dt) {
    angularVelocity *= glm::clamp(1.0f - angularDrag * dt, 0.0f, 1.0f);
    angularVelocity += torqueAccumulator / mass * dt;
}

void MyRigidbody::UpdatePosition(float dt) {
    const rt::Vec3 current = object().position();
    const rt::Vec3 moved = current + velocity * dt;
    // Freezing holds the coordinate only; the velocity on that axis is kept and acts again once
    // the axis is released.
    object().SetPosition({freezePositionX ? current.x : moved.x, freezePositionY ? current.y : moved.y,
                          freezePositionZ ? current.z : moved.z});
}

void MyRigidbody::UpdateRotation(float dt) {
    const rt::Quat current = object().rotation();
    // EulerToQuat is fed degrees, hence the conversion. Multiplying the turn on the left of the
    // current rotation applies it about the world axes.
    const rt::Quat turn = rt::EulerToQuat(angularVelocity * kDegreesPerRadian * dt);
    rt::Vec3 angles = rt::QuatToEuler(turn * current);
    const rt::Vec3 kept = rt::QuatToEuler(current);
    if (freezeRotationX) angles.x = kept.x;
    if (freezeRotationY) angles.y = kept.y;
    if (freezeRotationZ) angles.z = kept.z;
    object().SetRotation(rt::EulerToQuat(angles));
}

void MyRigidbody::OnContact(const rt::Contact& contact) {
    rt::Log::Info("Collision detected with: " + contact.otherName);
    rt::PhysicsBody* other = contact.otherBody.get();
    // Without a body there is no other mass to share an impulse with, so such a contact is only
    // logged.
    if (!other) return;
    const float dt = rt::Time::PhysicsStep();
    // Points are answered in turn, each starting from the velocity the previous one left, so the
    // order and number of points affect the result.
    for (const rt::ContactPoint& point : contact.points) {
        const rt::Vec3 relative = velocity - contact.relativeVelocity;
        const rt::Vec3& normal = point.normal;
        const float impulse =
            (1.0f + restitution) * glm::dot(relative, normal) / (1.0f / mass + 1.0f / other->mass);
        velocity -= normal * impulse / mass;
        other->AddForce(normal * impulse, rt::PushMode::Impulse);
        velocity -= relative * friction * dt;
    }
}
