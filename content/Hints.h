#pragma once
// The store's one-time hints, on the canvas "Hints" between the checkout's screens and the popups: each
// a small panel by the stick along the bottom edge with its text and a "Got It" button, closed, under a
// holder with its ShowTutorial that HintMoments opens at the hint's moment:
//   PriceHint     a shelf holds stock: set your price at its label
//   DustBinHint   an emptied box is in the hands: the dust bin
//   SpeedHint     the store is open: the speed button
// The canvas goes while the counter is held, whose payment screens use the bottom of the screen, and
// comes back when it is left. Build it after the checkout.

#include "content/Hud.h"
#include "runtime/core/Runtime.h"

class Interactor;

namespace content {

class Hints {
public:
    static constexpr const char* kCanvasName = "Hints";
    static constexpr int kSortOrder = 6;

    static void Build(rt::Runtime& runtime, Interactor& interactor);
};

}  // namespace content
