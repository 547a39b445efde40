#pragma once
// The animation state of a character, which the renderer reads to pose it (nothing here draws):
// - named on/off flags that choose what it plays; the game uses "isWalking" and "isIdle";
// - where its left hand and right hand reach and where its head looks, each blended in by weights.
//
// While the controller is live, the animation service raises targetsPass on it once a frame, in the
// navigation and animation stage: the moment to set the hand and look targets from where things are in
// this frame.
//
// Fields in the dump: "flags" (name: value, in the order first set) and "leftHand", "rightHand", "look",
// each {"object", "position", "rotation", "positionWeight", "rotationWeight"}.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"

namespace rt {

class SceneObject;

enum class BodyTarget { LeftHand, RightHand, Look };

// Where a hand reaches or the head looks.
struct ReachTarget {
    // Followed (its world position and rotation) when set; otherwise the fixed world pose below is used.
    Ref<SceneObject> object;
    Vec3 position{0.0f};
    Quat rotation = IdentityQuat();
    // 0 leaves the limb to the animation, 1 puts it fully on the target. The look uses the position
    // weight only.
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
    bool hasPose = false;

    // An object that still exists, or a fixed pose. A target that is not set is not driven.
    bool IsSet() const;
    // World position and rotation of the target (the fixed pose when no object is followed).
    Vec3 WorldPosition() const;
    Quat WorldRotation() const;

    template <class V>
    void Fields(V& v) {
        v("object", object);
        v("position", position);
        v("rotation", rotation);
        v("positionWeight", positionWeight);
        v("rotationWeight", rotationWeight);
    }
};

class AnimationController : public Component {
    COMPONENT_TYPE(AnimationController)

    AnimationController() = default;
    // Copies the flags and targets; subscribers to targetsPass stay with the original.
    AnimationController(const AnimationController& other);

    // Sets a flag, adding it the first time.
    void SetBool(std::string_view name, bool value);
    // A flag's value; false for a flag never set.
    bool GetBool(std::string_view name) const;
    bool HasBool(std::string_view name) const;

    const ReachTarget& target(BodyTarget which) const { return targets_[Index(which)]; }
    // Follows `object` (an empty one stops following and leaves the target unset).
    void SetTargetObject(BodyTarget which, Ref<SceneObject> object);
    // A fixed world pose; stops following an object.
    void SetTargetPose(BodyTarget which, const Vec3& position, const Quat& rotation = IdentityQuat());
    // Weights, each clamped to [0, 1].
    void SetTargetWeights(BodyTarget which, float positionWeight, float rotationWeight = 0.0f);
    // No object, no pose, weights 0.
    void ClearTarget(BodyTarget which);

    // Raised once a frame while live, after navigation has moved the characters (see above).
    Event<void(AnimationController&)> targetsPass;

    void OnActivated() override;
    void OnDeactivated() override;
    void ListFields(FieldList& fields) const override;

private:
    struct Flag {
        std::string name;
        bool value;
    };
    // The flags as one record of the dump.
    struct FlagList {
        std::vector<Flag> entries;
        template <class V>
        void Fields(V& v) {
            for (const Flag& flag : entries) v(flag.name, flag.value);
        }
    };

    static std::size_t Index(BodyTarget which) { return static_cast<std::size_t>(which); }
    const Flag* Find(std::string_view name) const;

    FlagList flags_;
    std::array<ReachTarget, 3> targets_;
};

}  // namespace rt
