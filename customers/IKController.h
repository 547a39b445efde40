#pragma once
// Drives a character's hand and look targets from scene objects, in each animation targets pass of the
// controller on the same object. With `ikActive` off every weight drops to 0; otherwise each target that
// is set pulls its limb fully onto it, and one that is not set is left as it is.
#include "runtime/anim/AnimationController.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

class IKController : public rt::Component {
    COMPONENT_TYPE(IKController)
    rt::Ref<rt::AnimationController> animator;
    bool ikActive = false;
    rt::Ref<rt::SceneObject> rightHandObj;
    rt::Ref<rt::SceneObject> leftHandObj;
    rt::Ref<rt::SceneObject> lookObj;
    void ListFields(rt::FieldList& fields) const override {
        fields("animator", animator);
        fields("ikActive", ikActive);
        fields("rightHandObj", rightHandObj);
        fields("leftHandObj", leftHandObj);
        fields("lookObj", lookObj);
    }

    // Takes the animation controller and follows its targets passes.
    void OnActivated() override;
    // Sets the weights and targets for this pass.
    void ApplyTargets(rt::AnimationController& controller) const;

private:
    static void Reach(rt::AnimationController& controller, rt::BodyTarget which,
                      const rt::Ref<rt::SceneObject>& target);
};
