#pragma once
// The street around the store, under the root "Town": the ground, walkable slabs (pavement, kerbs, road,
// parking), grass verges, the paint on the road, the neighbouring blocks with their windows (tagged
// a NightLight) and shop fronts, trees, planters, street lamps and parked cars (StreetProps).

#include "content/FreeModeLayout.h"
#include "runtime/core/Runtime.h"

namespace content {

class Street {
public:
    static rt::SceneObject& Build(rt::Runtime& runtime, const FreeModeLayout& layout);
};

}  // namespace content
