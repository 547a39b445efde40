#pragma once
// Poses a block figure (the customers) from its animation controller, once a frame in the controller's
// targets pass: while "isWalking" is on, the legs and arms swing in a walk cycle; while the right-hand
// target is weighted in, the right arm turns from its swing to point at the target, so the hand holding
// the cash or the card reaches out. Both blend in and out over a fraction of a second.
//
// The limbs are pivots at the hips and shoulders whose children hang along -Y; the pose only turns them.

#include "runtime/anim/AnimationController.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

class FigureMotion : public rt::Component {
    COMPONENT_TYPE(FigureMotion)

    rt::Ref<rt::AnimationController> animation;
    rt::Ref<rt::SceneObject> leftArm;
    rt::Ref<rt::SceneObject> rightArm;
    rt::Ref<rt::SceneObject> leftLeg;
    rt::Ref<rt::SceneObject> rightLeg;
    // Swing of a leg at full stride (degrees); the arms swing a little less.
    float swingDegrees = 28.0f;
    // Full walk cycles (a step with each foot) a second.
    float cyclesPerSecond = 0.9f;
    // How fast the walk and the reach blend in and out (full change per second).
    float blendRate = 5.0f;

    void ListFields(rt::FieldList& fields) const override {
        fields("animation", animation);
        fields("leftArm", leftArm);
        fields("rightArm", rightArm);
        fields("leftLeg", leftLeg);
        fields("rightLeg", rightLeg);
        fields("swingDegrees", swingDegrees);
        fields("cyclesPerSecond", cyclesPerSecond);
        fields("blendRate", blendRate);
    }

    // Takes the controller on the same object and follows its targets passes. Add it after the
    // IKController, so that the pass sees this frame's hand target.
    void OnActivated() override;

    // 0 standing, 1 in full stride.
    float stride() const { return stride_; }
    // 0 arm hanging or swinging, 1 pointing at the right-hand target.
    float reach() const { return reach_; }

private:
    void Pose(const rt::AnimationController& controller);
    // The right arm's turn toward the target, in the figure's own space.
    rt::Quat PointAt(const rt::SceneObject& arm, const rt::Vec3& worldTarget) const;

    float phase_ = 0.0f;
    float stride_ = 0.0f;
    float reach_ = 0.0f;
    rt::Quat pointing_ = rt::IdentityQuat();
};
