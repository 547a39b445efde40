#pragma once
// The customers of the free-mode store. The root "Customers" carries the spawner (CustomerManger) with
// its pool; under it the inactive "Templates" (one block figure per look, see CustomerFigure) and the
// "SpawnPoints" on the pavement on both sides of the entrance, each facing it. The store tree gets the
// "Navigation" object that builds the navigation mesh over the pavement, the entrance and the aisles
// whenever the tree goes live; the rest of the street (grass, kerb, road, parking) is no walking ground
// for customers and takes no part in it.

#include <span>

#include "content/FigureBody.h"
#include "content/FreeModeLayout.h"
#include "runtime/core/Runtime.h"

namespace content {

class Shoppers {
public:
    static constexpr const char* kRootName = "Customers";
    // Along the pavement, metres from the entrance, and how far in from its store-side edge.
    static constexpr float kSpawnOffsets[] = {-13.0f, -8.0f, 8.0f, 13.0f};
    static constexpr float kSpawnInset = 1.6f;

    // Builds the customers' side of the scene; `store` is the store tree (StoreInterior). Fails when the
    // layout has no slab "Pavement" for the spawn points.
    static rt::Status Build(rt::Runtime& runtime, const FreeModeLayout& layout, rt::SceneObject& store);
    // The looks of the templates, in order.
    static std::span<const FigureLook> Looks();
};

}  // namespace content
