/*
 * Keeps a character's named flags and its three reach targets, and enters the controller in the
 * animation service while it is live. Flags sit in a vector searched by name, which preserves the
 * order they were first set; targets sit in an array indexed by BodyTarget. A target follows
 * either an object or a fixed pose, and each setter switches the other off.
 */
#include "runtime/anim/AnimationController.h"

#include <algorithm>

#include "runtime/anim/AnimationService.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/SceneObject.h"

namespace rt {

bool ReachTarget::IsSet() const {
    return object || hasPose;
}

Vec3 ReachTarget::WorldPosition() const {
    // Without an object this returns the stored position even if no pose was set, so check IsSet
    // first.
    return object ? object->position() : position;
}

Quat ReachTarget::WorldRotation() const {
    return object ? object->rotation() : rotation;
}

// Members are copied by name, so a new field must be added here or copies will start with its
// default.
AnimationController::AnimationController(const AnimationController& other)
    : Component(other), flags_(other.flags_), targets_(other.targets_) {}

// The pointer leads into the vector and is good only until SetBool adds another flag.
const AnimationController::Flag* AnimationController::Find(std::string_view name) const {
    const auto it = std::find_if(flags_.entries.begin(), flags_.entries.end(),
                                 [name](const Flag& flag) { return flag.name == name; });
    return it == flags_.entries.end() ? nullptr : &*it;
}

void AnimationController::SetBool(std::string_view name, bool value) {
    auto& entries = flags_.entries;
    const auto it =
        std::find_if(entries.begin(), entries.end(), [name](const Flag& flag) { return flag.name == name; });
    if (it != entries.end()) {
        it->value = value;
    } else {
        entries.push_back({std::string(name), value});
    }
}

bool AnimationController::GetBool(std::string_view name) const {
    const Flag* flag = Find(name);
    return flag && flag->value;
}

bool AnimationController::HasBool(std::string_view name) const {
    return Find(name) != nullptr;
}

void AnimationController::SetTargetObject(BodyTarget which, Ref<SceneObject> object) {
    ReachTarget& target = targets_[Index(which)];
    target.object = std::move(object);
    // Otherwise an older fixed pose would take over again once the followed object is gone. The
    // weights stay as they were, here and in SetTargetPose.
    target.hasPose = false;
}

void AnimationController::SetTargetPose(BodyTarget which, const Vec3& position, const Quat& rotation) {
    ReachTarget& target = targets_[Index(which)];
    target.object.Reset();
    target.position = position;
    target.rotation = rotation;
    target.hasPose = true;
}

void AnimationController::SetTargetWeights(BodyTarget which, float positionWeight, float rotationWeight) {
    ReachTarget& target = targets_[Index(which)];
    target.positionWeight = std::clamp(positionWeight, 0.0f, 1.0f);
    target.rotationWeight = std::clamp(rotationWeight, 0.0f, 1.0f);
}

void AnimationController::ClearTarget(BodyTarget which) {
    targets_[Index(which)] = ReachTarget{};
}

void AnimationController::OnActivated() {
    AnimationService::Of(object().runtime()).Register(*this);
}

void AnimationController::OnDeactivated() {
    // Looks the service up without Of, which would add a new one just to leave it.
    if (auto* service = object().runtime().GetService<AnimationService>()) service->Unregister(*this);
}

void AnimationController::ListFields(FieldList& fields) const {
    fields("flags", flags_);
    fields("leftHand", target(BodyTarget::LeftHand));
    fields("rightHand", target(BodyTarget::RightHand));
    fields("look", target(BodyTarget::Look));
}

}  // namespace rt
