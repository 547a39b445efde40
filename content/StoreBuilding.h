#pragma once
// The store building's shell: a tiled floor slab, plastered walls with the brick shop front (two windows
// under striped awnings, their panes solid but see-through, the door opening with the double entrance
// doors, Doors), the sign with the store's name in block letters (with a NightLight, lit at night), cornice
// and roof; inside, its fittings (StoreFittings); behind the left wall, the back room with its single
// door (Door). Both doors show `interactButton` (the HUD's) while focused. The root "Store" carries a
// minimap marker; what the store holds is built under it by StoreInterior.

#include "content/FreeModeLayout.h"
#include "runtime/core/Runtime.h"

namespace content {

class StoreBuilding {
public:
    static rt::SceneObject& Build(rt::Runtime& runtime, const StoreLayout& store,
                                  rt::SceneObject* interactButton);
};

}  // namespace content
