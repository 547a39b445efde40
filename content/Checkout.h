#pragma once
// The checkout counter inside the store, to the right of the entrance. The cashier's side faces the front
// wall, the customers' side the aisles. Under the store tree, "Checkout" stands on the floor at the
// counter's centre:
//   Counter          the counter (CheckOutCounter, layer "Interactable"; an obstacle of the navigation
//                    mesh) with its top, the scanner and the crate scanned items drop into (CounterTop
//                    sets laid-out items down on its surface)
//   Register, CardTerminal  dressing on the top, drawn only
//   CounterCamera    the counter view, live only while the counter is held, looking down on the top from
//                    the cashier's side
//   ItemPositions    Position1..6 on the top, where a customer lays its items out (Position1 first, in
//                    the middle)
//   ScannedItems     where scanned items hop to, in the crate
//   Queue            Place1 (the counter spot, facing the counter) to Place4, along the customers' side
// Its controls and the payment screens are on their own canvas (CheckoutScreens).

#include "content/FreeModeLayout.h"
#include "content/Hud.h"
#include "runtime/core/Runtime.h"

namespace content {

class Checkout {
public:
    // Above the player's eye (depth 0), so the counter view shows while it is live.
    static constexpr int kCameraDepth = 10;

    // Builds the counter under the store tree's `root` and its screens; returns the counter.
    static rt::SceneObject& Build(rt::Runtime& runtime, rt::SceneObject& root, const StoreLayout& store,
                                  const GameHud& hud);
};

}  // namespace content
