/*
 * Hooks into the controller's targets pass on activation and writes weights and target objects
 * there, testing ikActive anew in each pass.
 */
#include "customers/IKController.h"

void IKController::OnActivated() {
    if (!animator) animator = object().Get<rt::AnimationController>();
    if (!animator) return;
    Listen(animator->targetsPass, [this](rt::AnimationController& controller) { ApplyTargets(controller); });
}

void IKController::ApplyTargets(rt::AnimationController& controller) const {
    if (!ikActive) {
        controller.SetTargetWeights(rt::BodyTarget::LeftHand, 0.0f, 0.0f);
        controller.SetTargetWeights(rt::BodyTarget::RightHand, 0.0f, 0.0f);
        controller.SetTargetWeights(rt::BodyTarget::Look, 0.0f);
        return;
    }
    Reach(controller, rt::BodyTarget::Look, lookObj);
    Reach(controller, rt::BodyTarget::RightHand, rightHandObj);
    Reach(controller, rt::BodyTarget::LeftHand, leftHandObj);
}

void IKController::Reach(rt::AnimationController& controller, rt::BodyTarget which,
                         const rt::Ref<rt::SceneObject>& target) {
    // Returns before touching the weights, so a hand already reaching stays out after its target
    // is reset; Customer::MoveToStartPos therefore also calls ClearTarget.
    if (!target) return;
    controller.SetTargetObject(which, target);
    controller.SetTargetWeights(which, 1.0f, which == rt::BodyTarget::Look ? 0.0f : 1.0f);
}
