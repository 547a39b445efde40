#pragma once
// A body that moves its object through the physics world. The colliders on its object and on descendants
// without a body of their own form its shape; its centre of mass is the object's origin.
//
// Dynamic bodies fall under gravity, are pushed by contacts and write their pose back to their object
// after every physics step. A kinematic body stays where it is and follows its object when code moves it;
// making a body kinematic stops it where it is. Moving the object of a dynamic body by code puts the body
// there, keeping its velocity. Destroying the component leaves the colliders static.
//
// Fields take effect at the next physics step, or at once when the body is pushed or its velocity is read
// or set.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {

class PhysicsWorld;

// How AddForce and AddTorque treat their vector. Force and Acceleration act over the next physics step;
// Impulse and VelocityChange change the velocity at once.
enum class PushMode {
    Force = 0,           // newtons (newton-metres for torque)
    Impulse = 1,         // newton-seconds: velocity changes by impulse / mass
    VelocityChange = 2,  // m/s (rad/s), whatever the mass
    Acceleration = 5,    // m/s² (rad/s²), whatever the mass
};

class PhysicsBody : public Component {
    COMPONENT_TYPE(PhysicsBody)

    PhysicsBody() = default;
    // Copies the settings; a copy starts at rest.
    PhysicsBody(const PhysicsBody& other);

    float mass = 1.0f;  // kilograms; zero or less counts as 1 with an error line
    bool isKinematic = false;
    bool useGravity = true;
    // Off: the body still reports contacts and triggers, but nothing pushes it and it pushes nothing (for
    // objects that answer their contacts themselves).
    bool contactResponse = true;

    // Linear velocity in m/s and angular velocity in rad/s about the world axes. A kinematic body reports
    // the motion its object made in the last step; setting its velocity does nothing.
    Vec3 velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);

    // Pushes a dynamic body at its centre of mass; kinematic bodies ignore pushes, as do unknown modes.
    void AddForce(const Vec3& force, PushMode mode = PushMode::Force);
    void AddTorque(const Vec3& torque, PushMode mode = PushMode::Force);

    void OnActivated() override;
    void OnDeactivated() override;
    void ListFields(FieldList& fields) const override {
        fields("mass", mass);
        fields("isKinematic", isKinematic);
        fields("useGravity", useGravity);
        fields("contactResponse", contactResponse);
    }

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;  // while live
    // The motion kept while the body is out of the world.
    Vec3 heldVelocity_{0.0f};
    Vec3 heldAngularVelocity_{0.0f};
};

}  // namespace rt
