#pragma once
// The checkout counter inside the store, by the entrance.

#include "content/FreeModeLayout.h"
#include "content/Hud.h"
#include "runtime/core/Runtime.h"

namespace content {

class Checkout {
public:
    // Builds the counter under the store tree's `root`.
    static rt::SceneObject& Build(rt::Runtime& runtime, rt::SceneObject& root, const StoreLayout& store,
                                  const GameHud& hud);
};

}  // namespace content
