#pragma once
// Poses a jointed figure (the customers, the dealer) once a frame, in its animation controller's targets
// pass, after navigation has moved it:
// - the legs and arms walk a stride cycle (rt::Gait) that runs with the figure's own ground speed, so the
//   feet keep pace with the ground and the figure stands still when it stops;
// - the visible body turns toward the object's heading at a limited, easing rate, so a turn by the
//   navigation agent or by code is never a snap;
// - while the right-hand target is weighted in, the right arm straightens and turns from its swing to
//   point at the target, so the hand holding the cash or the card reaches out; it blends in and out;
// - with `gestures` on, a figure standing still now and then lifts a hand as it talks.
//
// The joints are pivots at the hips, knees, shoulders and elbows whose children hang along -Y; the pose
// only turns them and lowers the hips.

#include "runtime/anim/AnimationController.h"
#include "runtime/character/Gait.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

class FigureMotion : public rt::Component {
    COMPONENT_TYPE(FigureMotion)

    rt::Ref<rt::AnimationController> animation;
    // The visible figure under the object, turned by the eased heading.
    rt::Ref<rt::SceneObject> body;
    rt::FigureJoints joints;
    // From the hip joint to the sole, metres in the body's space: sets the stride.
    float legLength = 0.86f;
    // The turn of the body (degrees per second at most).
    float turnDegreesPerSecond = 300.0f;
    // How fast the reach blends in and out (full change per second).
    float blendRate = 5.0f;
    // Talking hand movements while standing.
    bool gestures = false;

    void ListFields(rt::FieldList& fields) const override {
        fields("animation", animation);
        fields("body", body);
        fields("joints", joints);
        fields("legLength", legLength);
        fields("turnDegreesPerSecond", turnDegreesPerSecond);
        fields("blendRate", blendRate);
        fields("gestures", gestures);
    }

    // Takes the controller on the same object and follows its targets passes. Add it after the
    // IKController, so that the pass sees this frame's hand target.
    void OnActivated() override;

    // 0 standing, 1 in full stride.
    float stride() const { return gait_.stride(); }
    const rt::Gait& gait() const { return gait_; }
    // Metres a second over the ground, as last measured.
    float groundSpeed() const { return groundSpeed_; }
    // 0 arm hanging or swinging, 1 pointing at the right-hand target.
    float reach() const { return reach_; }

private:
    void Pose(const rt::AnimationController& controller);
    void MeasureGroundSpeed(float delta);
    // The body's scale: the gait runs in its space.
    float BodyScale() const;
    void TurnBody(float delta);
    void Gesture(rt::StridePose& pose, float delta);
    void ReachRightHand(const rt::AnimationController& controller, rt::StridePose& pose, float delta);
    // The right arm's turn toward the target, in its parent's space.
    rt::Quat PointAt(const rt::SceneObject& arm, const rt::Vec3& worldTarget) const;

    rt::Gait gait_;
    rt::TurnEase turn_;
    rt::Vec3 lastPosition_{0.0f};
    float groundSpeed_ = 0.0f;
    float gestureClock_ = 0.0f;
    float reach_ = 0.0f;
    bool posedAtRest_ = false;
    rt::Quat pointing_ = rt::IdentityQuat();
};
