#pragma once
// The player's forearms and hands in the first-person view (rt::ViewHands): sleeved forearms with bare
// hands under the eye, low in the bottom corners, coming up under whatever rides at the hold point.
//
//   <eye>/Hands       ViewHands
//     LeftHand, RightHand   wrist: hand; Sleeve (the forearm)

#include "runtime/core/Runtime.h"

namespace content {

class PlayerHands {
public:
    // Builds the hands under `eye` on its layer; `holdPoint` is where carried things ride and `walker` the
    // rig whose walk bobs them.
    static rt::SceneObject& Make(rt::Runtime& runtime, rt::SceneObject& eye, rt::SceneObject& holdPoint,
                                 rt::SceneObject& walker);
};

}  // namespace content
