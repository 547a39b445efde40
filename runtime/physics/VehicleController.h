#pragma once
// A car: the PhysicsBody on this object is the chassis, and each wheel is a ray from its mount down to
// the ground with a spring and a damper, driven, braked and steered by Bullet's raycast vehicle.
//
// Code sets the inputs (throttle, brake, steering) every frame; they are read at each physics step. With
// the engine off the throttle does nothing; the brake works either way. Braking takes over from the
// throttle. Air drag grows with the square of the speed so that full throttle tops out at `topSpeed`.
//
// Wheel mounts are in the object's space (unscaled), with the body's centre of mass at the object's origin;
// the chassis colliders should sit above the wheels' reach.

#include <memory>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {

class PhysicsWorld;

class VehicleController : public Component {
    COMPONENT_TYPE(VehicleController)

    struct Wheel {
        Vec3 mount{0.0f};  // top of the suspension, in the object's space
        bool steers = false;
        bool driven = false;
        template <class F>
        void Fields(F& fields) {
            fields("mount", mount);
            fields("steers", steers);
            fields("driven", driven);
        }
    };

    // A car about 4 m long and 1.6 m across: front wheels steer, rear wheels drive.
    std::vector<Wheel> wheels = {
        {{-0.8f, 0.0f, -1.3f}, true, false},
        {{0.8f, 0.0f, -1.3f}, true, false},
        {{-0.8f, 0.0f, 1.3f}, false, true},
        {{0.8f, 0.0f, 1.3f}, false, true},
    };
    float wheelRadius = 0.35f;
    float suspensionRestLength = 0.3f;  // metres from the mount to the wheel's centre, unloaded
    float suspensionStiffness = 25.0f;  // per unit of chassis mass: about 10 cm of sag under its weight
    float engineForce = 4000.0f;        // newtons at full throttle, shared by the driven wheels
    float brakeForce = 7000.0f;         // newtons at full brake, shared by all wheels
    float maxSteeringAngle = 30.0f;     // degrees
    float topSpeed = 120.0f;            // km/h at full throttle on the flat
    float gripFactor = 1.5f;            // tyre grip as a friction coefficient
    bool engineRunning = false;

    // Inputs, set by code: throttle in [-1, 1] (negative reverses), brake in [0, 1], steering in [-1, 1]
    // (positive turns right). Values outside are clamped.
    float throttle = 0.0f;
    float brake = 0.0f;
    float steering = 0.0f;

    VehicleController();
    VehicleController(const VehicleController& other);
    ~VehicleController() override;

    void StartEngine() { engineRunning = true; }
    void KillEngine() { engineRunning = false; }
    // Signed speed along the car's forward axis, km/h (negative when reversing).
    float speedKmh() const;
    // Wheels touching the ground at the last physics step.
    int wheelsOnGround() const;

    void OnPhysicsStep() override;
    void OnDeactivated() override;
    void ListFields(FieldList& fields) const override {
        fields("wheels", wheels);
        fields("wheelRadius", wheelRadius);
        fields("suspensionRestLength", suspensionRestLength);
        fields("suspensionStiffness", suspensionStiffness);
        fields("engineForce", engineForce);
        fields("brakeForce", brakeForce);
        fields("maxSteeringAngle", maxSteeringAngle);
        fields("topSpeed", topSpeed);
        fields("gripFactor", gripFactor);
        fields("engineRunning", engineRunning);
        fields("throttle", throttle);
        fields("brake", brake);
        fields("steering", steering);
    }

private:
    struct Rig;
    // Builds the Bullet vehicle on the chassis body when there is none or the body changed; false
    // while the object has no live body.
    bool Ready();
    void Release();
    void ApplyInputs();

    std::unique_ptr<Rig> rig_;
};

}  // namespace rt
