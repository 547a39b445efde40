#pragma once
// The player's own forearms and hands in the first-person view, children of the eye. At rest they sit low
// in the bottom corners of the view, reaching forward; while something rides at the hold point they come
// up and in under it, as if carrying it, and go back once it is gone. They bob gently with the walk of
// `walker` (the rig's root). Being children of the eye, they go out of view with the rig whenever it is
// switched off (at the counter, behind a panel).
//
// Each hand object's origin is its wrist; its forearm runs back along +Z. Poses are for the right hand in
// the eye's space; the left one mirrors them.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

namespace rt {

class ViewHands : public Component {
    COMPONENT_TYPE(ViewHands)

    Ref<SceneObject> leftHand;
    Ref<SceneObject> rightHand;
    Ref<SceneObject> holdPoint;
    Ref<SceneObject> walker;
    // Wrist positions (eye space, metres) and turns (Euler degrees) at rest and carrying.
    Vec3 restPosition{0.34f, -0.29f, -0.58f};
    Vec3 restDegrees{6.0f, 16.0f, 10.0f};
    Vec3 carryPosition{0.27f, -0.42f, -0.84f};
    Vec3 carryDegrees{4.0f, 4.0f, 60.0f};
    // Full change between the poses per second.
    float blendRate = 4.0f;
    // Height of the bob (m) and metres walked per bob.
    float bobHeight = 0.012f;
    float bobEvery = 0.75f;

    void ListFields(FieldList& fields) const override {
        fields("leftHand", leftHand);
        fields("rightHand", rightHand);
        fields("holdPoint", holdPoint);
        fields("walker", walker);
        fields("restPosition", restPosition);
        fields("restDegrees", restDegrees);
        fields("carryPosition", carryPosition);
        fields("carryDegrees", carryDegrees);
        fields("blendRate", blendRate);
        fields("bobHeight", bobHeight);
        fields("bobEvery", bobEvery);
    }

    void OnActivated() override;
    void OnFrame() override;

    // 0 at rest, 1 carrying.
    float carry() const { return carry_; }
    bool IsCarrying() const;

private:
    void Place(SceneObject& hand, float side) const;

    float carry_ = 0.0f;
    float walked_ = 0.0f;
    Vec3 lastWalkerPosition_{0.0f};
};

}  // namespace rt
