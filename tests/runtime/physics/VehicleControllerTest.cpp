/*
 * Drives a car on a wide flat road and checks its rest height, speed, direction and heading. The
 * fixture builds the road and the car and lets the springs settle, so each test starts from a car
 * at rest with its engine off. The controls are plain fields that keep their value until a test
 * changes them, and RunFor then advances the simulation.
 */
#include <gtest/gtest.h>

#include "runtime/physics/VehicleController.h"
#include "tests/support/PhysicsFixture.h"

namespace rt::testing {
namespace {

class VehicleControllerTest : public PhysicsFixture {
protected:
    VehicleControllerTest() {
        SceneObject& ground = Box("Road", {0, -0.5f, 0}, {400, 1, 400});
        ground.SetLayer(Layers::NameToLayer("Floor"));
        // The chassis is 0.6 tall, so its underside starts 0.5 above the road and drops onto the
        // springs.
        SceneObject& body = Box("Car", {0, 0.8f, 0}, {1.7f, 0.6f, 4.0f}, 900.0f);
        car = &body.Add<VehicleController>();
        RunFor(1.0f);  // settle on the springs
    }

    float Heading() const { return car->object().eulerAngles().y; }

    VehicleController* car = nullptr;
};

TEST_F(VehicleControllerTest, RestsOnItsWheels) {
    EXPECT_EQ(car->wheelsOnGround(), 4);
    EXPECT_NEAR(car->speedKmh(), 0.0f, 0.5f);
    const float height = car->object().position().y;
    EXPECT_GT(height, 0.35f) << "the chassis clears the ground";
    // With half the chassis being 0.3, the two limits put its underside between 0.05 and 0.35
    // above the road.
    EXPECT_LT(height, 0.65f) << "the springs carry the weight";
}

TEST_F(VehicleControllerTest, DrivesOnlyWithTheEngineRunningAndBrakesToAStop) {
    car->throttle = 1.0f;
    RunFor(2.0f);
    EXPECT_NEAR(car->speedKmh(), 0.0f, 0.5f) << "engine off";

    // The throttle is still fully open from the first part, so starting the engine is the one
    // change.
    car->StartEngine();
    RunFor(4.0f);
    const float speed = car->speedKmh();
    EXPECT_GT(speed, 20.0f);
    EXPECT_LT(speed, 120.0f);
    EXPECT_LT(car->object().position().z, -10.0f) << "forward is -Z";
    EXPECT_NEAR(car->object().position().x, 0.0f, 0.5f) << "straight ahead";

    car->throttle = 0.0f;
    car->brake = 1.0f;
    RunFor(3.0f);
    EXPECT_NEAR(car->speedKmh(), 0.0f, 1.0f);

    car->brake = 0.0f;
    car->throttle = -1.0f;
    RunFor(2.0f);
    // Speed is signed: driving backwards reads below zero.
    EXPECT_LT(car->speedKmh(), -5.0f) << "reverse";
}

TEST_F(VehicleControllerTest, SteeringTurnsTheCar) {
    car->StartEngine();
    car->throttle = 0.6f;
    RunFor(2.0f);
    const float before = Heading();
    car->steering = 1.0f;
    RunFor(2.0f);
    // Turning right lowers the yaw (positive yaw turns left).
    const float turned = std::fmod(before - Heading() + 360.0f, 360.0f);
    // The added 360 and the fmod keep the difference in range: going from 0 to -90 gives 450, then
    // 90. A slight left turn to 10 gives 350, which the upper limit rejects.
    EXPECT_GT(turned, 45.0f);
    EXPECT_LT(turned, 330.0f);
    EXPECT_GT(car->object().position().x, 1.0f) << "went right";
    EXPECT_EQ(car->wheelsOnGround(), 4) << "did not roll over";
}

TEST_F(VehicleControllerTest, AParkedKinematicCarStaysAndDrivesAgainWhenFreed) {
    car->StartEngine();
    car->throttle = 1.0f;
    RunFor(1.0f);
    PhysicsBody& body = *car->object().Get<PhysicsBody>();
    body.isKinematic = true;
    car->KillEngine();
    // Taken after the switch to kinematic, while the car was still rolling a moment before, so any
    // leftover motion would show as a drift from here.
    const Vec3 parked = car->object().position();
    RunFor(1.0f);
    ExpectNear(car->object().position(), parked, 1e-4f, "parked");
    body.isKinematic = false;
    // The throttle was never released, so the freed car pulls away as soon as the engine runs.
    car->StartEngine();
    RunFor(2.0f);
    EXPECT_GT(car->speedKmh(), 10.0f);
}

}  // namespace
}  // namespace rt::testing
