#pragma once
// The laptop's screens on the HUD's popups, all closed, bound to the laptop's OnlineStoreManager:
//   OnlineStore          the store: a dimmed backdrop with its dialog:
//     Title, Close
//     List               the scrolling list (rt::ScrollList) the laptop fills with one row per box
//                        template, each named after it: Picture, Name, the box price "UnitPrice", the
//                        units in the box "Units" and the cost of one "UnitCost", "Minus", "Quantity",
//                        "Plus", the row's "Total" and "Add"
//     Cart               "Total" of the cart, "Buy" and "Clear"
//     RowTemplate        the row the laptop copies, inactive
//   NoCoinsForOrder      the not-enough-coins popup of a purchase
//   Welcome              the welcome of a new store owner; its "Ok" starts the laptop tutorial
// Laid out in reference pixels of the 1920 x 1080 canvas.

#include "content/Hud.h"
#include "runtime/core/Runtime.h"

class OnlineStoreManager;

namespace content {

class OnlineStorePanel {
public:
    static constexpr const char* kPanelName = "OnlineStore";
    static constexpr const char* kWelcomeName = "Welcome";

    // Builds the screens for `laptop`; answers the welcome panel (null without a popups canvas).
    static rt::SceneObject* Build(rt::Runtime& runtime, const GameHud& hud, OnlineStoreManager& laptop);
};

}  // namespace content
