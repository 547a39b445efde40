#include "runtime/character/Gait.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace rt {
namespace {

// How far the knee folds mid-swing, lifting the foot clear of the ground (degrees at full stride).
constexpr float kKneeFold = 55.0f;
// The arms swing with the opposite leg, a little less far, the elbows a little bent.
constexpr float kArmShare = 0.75f;
constexpr float kElbowRest = 10.0f;
constexpr float kElbowShare = 0.6f;

float ApproachValue(float value, float goal, float step) {
    return value < goal ? std::min(goal, value + step) : std::max(goal, value - step);
}

}  // namespace

Quat JointSwing(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kRight);
}

Gait::Gait(float legLength) : legLength_(legLength) {}

void Gait::Advance(float groundSpeed, float delta) {
    const float speed = std::max(0.0f, groundSpeed);
    phase_ = std::fmod(phase_ + speed * delta / cycleLength(), 1.0f);
    stride_ = ApproachValue(stride_, std::min(1.0f, speed / kFullStepSpeed), kStepBlendRate * delta);
}

void Gait::PoseLeg(float phase, float& hip, float& knee, float& dip) const {
    const float reach = 0.5f * kStepShare * legLength_ * stride_;
    // On the ground for the first half, the foot travels back at an even pace under the hip; in the air
    // for the second, it swings forward again with the knee folded.
    const bool planted = phase < 0.5f;
    const float ahead =
        planted ? reach * (1.0f - 4.0f * phase) : -reach * std::cos(glm::two_pi<float>() * (phase - 0.5f));
    const float angle = std::asin(std::clamp(ahead / legLength_, -1.0f, 1.0f));
    hip = glm::degrees(angle);
    knee = planted ? 0.0f : -kKneeFold * stride_ * std::sin(glm::two_pi<float>() * (phase - 0.5f));
    if (planted) dip = legLength_ * (1.0f - std::cos(angle));
}

StridePose Gait::Pose() const {
    StridePose pose;
    for (int side = 0; side < 2; ++side) {
        PoseLeg(std::fmod(phase_ + 0.5f * static_cast<float>(side), 1.0f), pose.hips[side], pose.knees[side],
                pose.dip);
    }
    for (int side = 0; side < 2; ++side) {
        pose.shoulders[side] = kArmShare * pose.hips[1 - side];
        pose.elbows[side] = stride_ * kElbowRest + kElbowShare * std::max(0.0f, pose.shoulders[side]);
    }
    return pose;
}

void TurnEase::Reset(float heading) {
    heading_ = heading;
    rate_ = 0.0f;
}

float TurnEase::Step(float wanted, float delta) {
    const float left = std::remainder(wanted - heading_, 360.0f);
    // The fastest rate that can still brake to a stop on the heading.
    const float braking = std::sqrt(2.0f * degreesPerSecondSquared * std::abs(left));
    const float goal = std::copysign(std::min(maxDegreesPerSecond, braking), left);
    rate_ = ApproachValue(rate_, goal, degreesPerSecondSquared * delta);
    const float turn = rate_ * delta;
    if (std::abs(turn) >= std::abs(left) && turn * left >= 0.0f) {
        heading_ = wanted;
        rate_ = 0.0f;
    } else {
        heading_ = std::remainder(heading_ + turn, 360.0f);
    }
    return heading_;
}

void FigureJoints::Apply(const StridePose& pose) const {
    if (hips)
        hips->SetLocalPosition({hips->localPosition().x, hipHeight - pose.dip, hips->localPosition().z});
    for (int side = 0; side < 2; ++side) {
        if (legs[side]) legs[side]->SetLocalRotation(JointSwing(pose.hips[side]));
        if (knees[side]) knees[side]->SetLocalRotation(JointSwing(pose.knees[side]));
        if (arms[side]) arms[side]->SetLocalRotation(JointSwing(pose.shoulders[side]));
        if (elbows[side]) elbows[side]->SetLocalRotation(JointSwing(pose.elbows[side]));
    }
}

}  // namespace rt
