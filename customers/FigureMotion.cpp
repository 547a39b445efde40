#include "customers/FigureMotion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "runtime/core/Time.h"

namespace {

// The arms swing against the legs, a little less far.
constexpr float kArmShare = 0.8f;
const rt::Vec3 kHanging{0.0f, -1.0f, 0.0f};

float Approach(float value, float goal, float step) {
    return value < goal ? std::min(goal, value + step) : std::max(goal, value - step);
}

rt::Quat Swing(float degrees) {
    return glm::angleAxis(glm::radians(degrees), rt::kRight);
}

void Turn(const rt::Ref<rt::SceneObject>& limb, float degrees) {
    if (limb) limb->SetLocalRotation(Swing(degrees));
}

}  // namespace

void FigureMotion::OnActivated() {
    if (!animation) animation = object().Get<rt::AnimationController>();
    if (!animation) return;
    Listen(animation->targetsPass, [this](rt::AnimationController& controller) { Pose(controller); });
}

void FigureMotion::Pose(const rt::AnimationController& controller) {
    const float delta = rt::Time::Delta();
    stride_ = Approach(stride_, controller.GetBool("isWalking") ? 1.0f : 0.0f, blendRate * delta);
    phase_ = stride_ > 0.0f
                 ? std::fmod(phase_ + delta * cyclesPerSecond * glm::two_pi<float>(), glm::two_pi<float>())
                 : 0.0f;
    const float swing = std::sin(phase_) * swingDegrees * stride_;
    Turn(leftLeg, swing);
    Turn(rightLeg, -swing);
    Turn(leftArm, -kArmShare * swing);

    const rt::ReachTarget& hand = controller.target(rt::BodyTarget::RightHand);
    const bool reaching = hand.IsSet() && hand.positionWeight > 0.0f;
    reach_ = Approach(reach_, reaching ? hand.positionWeight : 0.0f, blendRate * delta);
    if (!rightArm) return;
    const rt::Quat swung = Swing(kArmShare * swing);
    // A target let go of keeps its last direction while the arm comes down.
    if (reaching) pointing_ = PointAt(*rightArm, hand.WorldPosition());
    rightArm->SetLocalRotation(reach_ > 0.0f ? glm::slerp(swung, pointing_, reach_) : swung);
}

rt::Quat FigureMotion::PointAt(const rt::SceneObject& arm, const rt::Vec3& worldTarget) const {
    const rt::SceneObject* body = arm.parent();
    const rt::Vec3 local = body ? body->InverseTransformPoint(worldTarget) : worldTarget;
    const rt::Vec3 offset = local - arm.localPosition();
    if (glm::length(offset) < 1e-4f) return arm.localRotation();
    const rt::Vec3 toward = glm::normalize(offset);
    const float along = glm::dot(kHanging, toward);
    if (along < -0.9999f) return glm::angleAxis(glm::pi<float>(), rt::kRight);
    const rt::Vec3 axis = glm::cross(kHanging, toward);
    // Half-way quaternion between the hanging direction and the direction of the target.
    return glm::normalize(rt::Quat(1.0f + along, axis.x, axis.y, axis.z));
}
