#pragma once
// A customer template: a figure of low-poly blocks (legs, body, arms, head with hair and eyes) with its
// feet at the object's origin, facing -Z, and the parts a customer needs: the navigation agent, the
// animation controller with its flags, the hand-target driver, the Customer with its cash and card in the
// right hand, its hold point and the spot the hand reaches for while paying, and the FigureMotion that
// walks the legs and arms.
//
//   <name>            NavAgent, AnimationController, IKController, Customer, FigureMotion
//     Body, Neck, Head (Hair, LeftEye, RightEye)
//     LeftArm, RightArm    shoulder pivots: Sleeve, Forearm, Hand; RightArm/Hand holds Cash and Card
//     LeftLeg, RightLeg    hip pivots: Trousers, Shoe
//     HoldPoint, HandTarget

#include <string_view>

#include "runtime/core/Runtime.h"

namespace content {

// How one customer looks and walks. Colours are palette names.
struct FigureLook {
    std::string_view name;
    // From the soles to the top of the head, metres.
    float height = 1.7f;
    // Width of the body and limbs against an average build.
    float build = 1.0f;
    // Walking speed, m/s.
    float speed = 1.4f;
    std::string_view skin, hair, shirt, trousers, shoes;
};

class CustomerFigure {
public:
    static constexpr float kStoppingDistance = 0.15f;
    static constexpr float kAgentRadius = 0.3f;

    // Builds the template under `parent`; the caller decides whether it stays inactive.
    static rt::SceneObject& Make(rt::Runtime& runtime, rt::SceneObject& parent, const FigureLook& look);
};

}  // namespace content
