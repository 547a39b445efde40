#pragma once
// The store building as it stands before it opens: its shell only. A floor slab, four walls with the
// shop front (two windows under striped awnings, a door opening closed by the door slab with its "CLOSED"
// plaque), the sign with the store's name in block letters, cornice and roof. The root "Store" carries a
// minimap marker.

#include "content/FreeModeLayout.h"
#include "runtime/core/Runtime.h"

namespace content {

class StoreBuilding {
public:
    static rt::SceneObject& Build(rt::Runtime& runtime, const StoreLayout& store);
};

}  // namespace content
