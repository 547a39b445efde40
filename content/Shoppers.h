#pragma once
// The customers of the free-mode store.

#include "content/FreeModeLayout.h"
#include "runtime/core/Runtime.h"

namespace content {

class Shoppers {
public:
    // Builds the customers' side of the scene; `store` is the store tree (StoreInterior).
    static void Build(rt::Runtime& runtime, const FreeModeLayout& layout, rt::SceneObject& store);
};

}  // namespace content
