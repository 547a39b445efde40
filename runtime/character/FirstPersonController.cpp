/*
 * Turns look and stick input into rotation and motion once per frame. Looking comes first, so the
 * walk already follows the new heading; the CharacterMotor then makes the move, and its result
 * corrects the vertical speed carried into the next frame.
 */
#include "runtime/character/FirstPersonController.h"

#include <algorithm>

#include "runtime/character/CharacterMotor.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/SceneObject.h"
#include "runtime/input/Input.h"
#include "runtime/physics/PhysicsWorld.h"

namespace rt {
namespace {

// An angle in [0, 360) as one in [-180, 180).
float Signed(float degrees) {
    // Without this, a pitch of 350 would be clamped to the upper limit instead of being taken as
    // -10.
    return degrees >= 180.0f ? degrees - 360.0f : degrees;
}

Vec3 LevelDirection(const Vec3& v) {
    const Vec3 level = v - kUp * glm::dot(v, kUp);
    const float length = glm::length(level);
    // A nearly vertical axis has no level heading; zero avoids dividing by a vanishing length.
    return length > 1e-6f ? level / length : Vec3(0.0f);
}

}  // namespace

float FirstPersonController::yaw() const {
    return Signed(object().eulerAngles().y);
}

float FirstPersonController::pitch() const {
    return camera ? Signed(camera->localEulerAngles().x) : 0.0f;
}

void FirstPersonController::SetLook(float yawDegrees, float pitchDegrees) {
    // Sets the whole rotation from the yaw, so any tilt or roll of the object is dropped.
    object().SetRotation(EulerToQuat({0.0f, yawDegrees, 0.0f}));
    if (camera) camera->SetLocalEulerAngles({std::clamp(pitchDegrees, -pitchLimit, pitchLimit), 0.0f, 0.0f});
}

void FirstPersonController::OnActivated() {
    verticalSpeed_ = 0.0f;
    if (auto* motor = object().Get<CharacterMotor>()) {
        motor->ClearGround();
    } else {
        Log::Error("the first-person controller on \"" + object().name() + "\" has no CharacterMotor");
    }
}

void FirstPersonController::OnFrame() {
    Look(Input::LookDelta());
    if (camera && camera->localPosition() != Vec3(0.0f, eyeHeight, 0.0f)) {
        camera->SetLocalPosition({0.0f, eyeHeight, 0.0f});
    }
    if (auto* motor = object().Get<CharacterMotor>()) {
        Walk(*motor, Input::Joystick(), object().runtime().clock().delta);
    }
}

void FirstPersonController::Look(const Vec2& pixels) {
    if (pixels == Vec2(0.0f)) return;
    // Right turns clockwise seen from above (negative yaw); down on the screen tilts the view down.
    SetLook(yaw() - pixels.x * lookSensitivity, pitch() - pixels.y * lookSensitivity);
}

void FirstPersonController::Walk(CharacterMotor& motor, const Vec2& stick, float delta) {
    // Also turns away NaN, and guards the division by delta at the end.
    if (!(delta > 0.0f)) return;
    // The stick is at most 1 long, so diagonals are no faster.
    const Vec3 heading =
        LevelDirection(object().right()) * stick.x + LevelDirection(object().forward()) * stick.y;
    const float gravity = glm::dot(PhysicsWorld::Of(object().runtime()).gravity(), kUp);
    if (motor.grounded()) verticalSpeed_ = 0.0f;
    // Gravity is added even on the ground: the small downward motion makes the motor look for the
    // floor again on each move.
    verticalSpeed_ += gravity * delta;
    const MotorMove moved = motor.Move(heading * (walkSpeed * delta) + kUp * (verticalSpeed_ * delta));
    if (moved.grounded || (moved.blockedAbove && verticalSpeed_ > 0.0f)) {
        verticalSpeed_ = 0.0f;
    } else if (verticalSpeed_ < 0.0f) {
        // Held up by something steep: fall no faster than it let the capsule.
        verticalSpeed_ = std::min(0.0f, std::max(verticalSpeed_, glm::dot(moved.moved, kUp) / delta));
    }
}

}  // namespace rt
