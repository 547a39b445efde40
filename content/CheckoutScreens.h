#pragma once
// The checkout's screens, on the canvas "Checkout" between the HUD and the popups:
//   LeaveCounter      shown while the counter is held, when it takes the stick, the look area and the
//                     aiming mark off the screen: the "Interact" control that leaves the counter, and
//                     "Total" with the running total of the sale
//   Payment           the PaymentManager, its sounds and its screens, all closed:
//     ChangeScreen      cash received, change due and change given
//     ChangePanel       a money button per value of kMoney ("Money50" ... "Money0.01"), "Clear" and "Give"
//     CardPanel         the card terminal: its display, keys "Key0" to "Key9", "KeyDot", the delete key
//                       "KeyX" and "KeyOk"
//     IncorrectAmount   the error popup with its "Ok" button
// Laid out in reference pixels of the 1920 x 1080 canvas, clear of the guidance line, the coins and the
// minimap; the payment screens stand in a column right of the middle, clear of the items lying on the
// counter in the counter's view.

#include "content/Hud.h"
#include "runtime/core/Runtime.h"
#include "runtime/ui/Text.h"

class PaymentManager;

namespace content {

class CheckoutScreens {
public:
    static constexpr const char* kCanvasName = "Checkout";
    static constexpr int kSortOrder = 5;
    // The money buttons' values, largest first.
    static constexpr float kMoney[] = {50.0f, 20.0f, 10.0f, 5.0f,  2.0f, 1.0f,
                                       0.5f,  0.25f, 0.1f,  0.05f, 0.01f};

    struct Parts {
        rt::SceneObject* leaveCounter = nullptr;
        // The running total; the payment screens reset it after each sale.
        rt::Text* total = nullptr;
        PaymentManager* payment = nullptr;
    };

    static Parts Build(rt::Runtime& runtime, const GameHud& hud);
};

}  // namespace content
