#include "customers/FigureMotion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "runtime/core/Time.h"

namespace {

const rt::Vec3 kHanging{0.0f, -1.0f, 0.0f};
// A move longer than this in one frame (m) is a figure put somewhere by code, not a walk.
constexpr float kJumpDistance = 0.5f;
// Faster than this (m/s) is no walk either: a figure nudged onto its spot.
constexpr float kFastestWalk = 2.5f;
// The measured speed settles over about 1 / kSpeedSmoothing seconds, riding out the crowd's jitter.
constexpr float kSpeedSmoothing = 12.0f;
// Standing, a talking hand lifts for kGestureSeconds once every kGestureEvery seconds, the sides taking
// turns; the forearm rises and the hand beats a little.
constexpr float kGestureEvery = 4.0f;
constexpr float kGestureSeconds = 1.8f;
constexpr float kGestureShoulder = 28.0f;
constexpr float kGestureElbow = 70.0f;
constexpr float kGestureBeat = 9.0f;
constexpr float kGestureBeatsPerSecond = 2.5f;

float Approach(float value, float goal, float step) {
    return value < goal ? std::min(goal, value + step) : std::max(goal, value - step);
}

float HeadingOf(const rt::Vec3& forward) {
    return glm::degrees(std::atan2(-forward.x, -forward.z));
}

}  // namespace

void FigureMotion::OnActivated() {
    gait_ = rt::Gait(legLength);
    turn_.Reset(HeadingOf(object().forward()));
    lastPosition_ = object().position();
    groundSpeed_ = 0.0f;
    posedAtRest_ = false;
    if (!animation) animation = object().Get<rt::AnimationController>();
    if (!animation) return;
    Listen(animation->targetsPass, [this](rt::AnimationController& controller) { Pose(controller); });
}

void FigureMotion::Pose(const rt::AnimationController& controller) {
    const float delta = rt::Time::Delta();
    if (delta <= 0.0f) return;
    MeasureGroundSpeed(delta);
    gait_.Advance(groundSpeed_ / BodyScale(), delta);
    rt::StridePose pose = gait_.Pose();
    if (gestures) Gesture(pose, delta);
    // A figure standing at rest keeps the pose it was last given.
    const bool atRest = gait_.stride() == 0.0f && reach_ == 0.0f && !gestures;
    if (!atRest || !posedAtRest_) joints.Apply(pose);
    posedAtRest_ = atRest;
    ReachRightHand(controller, pose, delta);
    TurnBody(delta);
}

float FigureMotion::BodyScale() const {
    return body && body->localScale().y > 0.0f ? body->localScale().y : 1.0f;
}

void FigureMotion::MeasureGroundSpeed(float delta) {
    const rt::Vec3 position = object().position();
    const rt::Vec2 moved{position.x - lastPosition_.x, position.z - lastPosition_.z};
    lastPosition_ = position;
    const float distance = glm::length(moved);
    if (distance > kJumpDistance) {
        groundSpeed_ = 0.0f;
        turn_.Reset(HeadingOf(object().forward()));
        return;
    }
    const float measured = std::min(kFastestWalk, distance / delta);
    groundSpeed_ += (measured - groundSpeed_) * std::min(1.0f, kSpeedSmoothing * delta);
}

void FigureMotion::TurnBody(float delta) {
    if (!body) return;
    const float heading = HeadingOf(object().forward());
    turn_.maxDegreesPerSecond = turnDegreesPerSecond;
    const float shown = turn_.Step(heading, delta);
    // Once facing the heading, the body stays as it is.
    if (shown == heading && body->localRotation() == rt::IdentityQuat()) return;
    body->SetLocalRotation(glm::angleAxis(glm::radians(shown - heading), rt::kUp));
}

void FigureMotion::Gesture(rt::StridePose& pose, float delta) {
    const float standing = 1.0f - gait_.stride();
    gestureClock_ = std::fmod(gestureClock_ + delta, 2.0f * kGestureEvery);
    const int side = gestureClock_ < kGestureEvery ? 1 : 0;
    const float into = std::fmod(gestureClock_, kGestureEvery);
    if (into >= kGestureSeconds) return;
    const float lift = std::pow(std::sin(glm::pi<float>() * into / kGestureSeconds), 2.0f) * standing;
    const float beat = kGestureBeat * std::sin(glm::two_pi<float>() * kGestureBeatsPerSecond * into);
    pose.shoulders[side] += kGestureShoulder * lift;
    pose.elbows[side] += (kGestureElbow + beat) * lift;
}

void FigureMotion::ReachRightHand(const rt::AnimationController& controller, rt::StridePose& pose,
                                  float delta) {
    const rt::ReachTarget& hand = controller.target(rt::BodyTarget::RightHand);
    const bool reaching = hand.IsSet() && hand.positionWeight > 0.0f;
    reach_ = Approach(reach_, reaching ? hand.positionWeight : 0.0f, blendRate * delta);
    const rt::Ref<rt::SceneObject>& arm = joints.arms[1];
    if (!arm || reach_ <= 0.0f) return;
    // A target let go of keeps its last direction while the arm comes down.
    if (reaching) pointing_ = PointAt(*arm, hand.WorldPosition());
    arm->SetLocalRotation(glm::slerp(rt::JointSwing(pose.shoulders[1]), pointing_, reach_));
    if (joints.elbows[1])
        joints.elbows[1]->SetLocalRotation(rt::JointSwing((1.0f - reach_) * pose.elbows[1]));
}

rt::Quat FigureMotion::PointAt(const rt::SceneObject& arm, const rt::Vec3& worldTarget) const {
    const rt::SceneObject* parent = arm.parent();
    const rt::Vec3 local = parent ? parent->InverseTransformPoint(worldTarget) : worldTarget;
    const rt::Vec3 offset = local - arm.localPosition();
    if (glm::length(offset) < 1e-4f) return arm.localRotation();
    const rt::Vec3 toward = glm::normalize(offset);
    const float along = glm::dot(kHanging, toward);
    if (along < -0.9999f) return glm::angleAxis(glm::pi<float>(), rt::kRight);
    const rt::Vec3 axis = glm::cross(kHanging, toward);
    // Half-way quaternion between the hanging direction and the direction of the target.
    return glm::normalize(rt::Quat(1.0f + along, axis.x, axis.y, axis.z));
}
