#pragma once
// Moves its object by integrating its own motion: every physics step it applies its forces, torques,
// gravity and drag, moves and turns the object (keeping frozen axes), and empties the accumulated forces.
// It answers contacts with an impulse bounce plus a damping of the relative velocity, and pushes the
// other body by the same impulse.
//
// The object carries a non-convex mesh collider. Its physics body is made kinematic and without contact
// response: the body only follows the object and reports the contacts this component answers.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsBody.h"

class MyRigidbody : public rt::Component {
    COMPONENT_TYPE(MyRigidbody)

    rt::Vec3 velocity{0.0f};         // units per second, world space
    rt::Vec3 angularVelocity{0.0f};  // radians per second about the world axes
    float mass = 1.0f;               // also the rotational inertia about every axis; keep it positive
    bool useGravity = true;
    float drag = 0.1f;          // per second
    float angularDrag = 0.05f;  // per second
    bool isKinematic = false;   // no integration while set; pushes and contacts still change the velocities
    float restitution = 0.5f;
    float friction = 0.5f;  // per second, damping of the relative velocity at each contact point
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    rt::Vec3 centerOfMass{0.0f};  // kept for the scene's configuration; no step uses it
    rt::Ref<rt::MeshCollider> meshCollider;
    rt::Vec3 forceAccumulator{0.0f};
    rt::Vec3 torqueAccumulator{0.0f};

    void AddForce(const rt::Vec3& force);
    void AddForce(const rt::Vec3& force, rt::PushMode mode);
    void AddTorque(const rt::Vec3& torque);
    void AddTorque(const rt::Vec3& torque, rt::PushMode mode);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnContact(const rt::Contact& contact) override;

    void ListFields(rt::FieldList& fields) const override {
        fields("velocity", velocity);
        fields("angularVelocity", angularVelocity);
        fields("mass", mass);
        fields("useGravity", useGravity);
        fields("drag", drag);
        fields("angularDrag", angularDrag);
        fields("isKinematic", isKinematic);
        fields("restitution", restitution);
        fields("friction", friction);
        fields("freezePositionX", freezePositionX);
        fields("freezePositionY", freezePositionY);
        fields("freezePositionZ", freezePositionZ);
        fields("freezeRotationX", freezeRotationX);
        fields("freezeRotationY", freezeRotationY);
        fields("freezeRotationZ", freezeRotationZ);
        fields("centerOfMass", centerOfMass);
        fields("meshCollider", meshCollider);
        fields("forceAccumulator", forceAccumulator);
        fields("torqueAccumulator", torqueAccumulator);
    }

private:
    // The four push rules, shared by forces (on velocity) and torques (on angularVelocity).
    void Push(const rt::Vec3& amount, rt::PushMode mode, rt::Vec3& accumulator, rt::Vec3& speed);
    void ApplyForces(float dt);
    void ApplyTorques(float dt);
    void UpdatePosition(float dt);
    void UpdateRotation(float dt);
};
