#pragma once
// The delivery spot on the pavement outside the entrance. The root "Deliveries" carries the ManageDelivery
// and is the point the boxes are set down around: the waiting boxes, side by side along its right axis, are
// its only children, each named after its product's box template ("RunnerSneakersBox", then
// "RunnerSneakersBox2"). The root "DeliveryBay" is the painted bay around them with its sign. On the HUD:
// "DeliveryPanel" (the countdown "Timer" and the instant-delivery button "Pay" with its price "Charges")
// and "DeliveryNotice", which closes itself; on the popups "NoCoinsForDelivery". All closed.

#include "content/FreeModeLayout.h"
#include "content/Hud.h"
#include "runtime/core/Runtime.h"

class ManageDelivery;

namespace content {

class DeliverySpot {
public:
    static constexpr const char* kRootName = "Deliveries";
    static constexpr float kNoticeSeconds = 4.0f;

    static ManageDelivery& Build(rt::Runtime& runtime, const DeliverySpotLayout& layout, const GameHud& hud);
};

}  // namespace content
