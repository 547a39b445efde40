#pragma once
// A customer template: a jointed figure (FigureBody) with its feet at the object's origin, facing -Z, and
// the parts a customer needs: the navigation agent, the animation controller with its flags, the
// hand-target driver, the Customer with its cash and card in the right hand, its hold point and the spot
// the hand reaches for while paying, the FigureMotion that walks and turns the body and its shadow.
//
//   <name>            NavAgent, AnimationController, IKController, Customer, FigureMotion, BlobShadow
//     Body            the figure; .../RightForearm/RightHand holds Cash and Card
//     HoldPoint, HandTarget

#include "content/FigureBody.h"
#include "runtime/core/Runtime.h"

namespace content {

class CustomerFigure {
public:
    static constexpr float kStoppingDistance = 0.15f;
    static constexpr float kAgentRadius = 0.3f;

    // Builds the template under `parent`; the caller decides whether it stays inactive.
    static rt::SceneObject& Make(rt::Runtime& runtime, rt::SceneObject& parent, const FigureLook& look);
};

}  // namespace content
