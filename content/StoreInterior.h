#pragma once
// What the store holds once it is bought. Under the shell's root, the tree "ElectronicStore" carries the
// registry (StoreManger, stocking the catalogue's box templates) and stays inactive until the dealer sells
// the store: the open/closed sign beside the entrance, the shelves in rows from the back wall (one per shelf
// type of the catalogue, the first types again up to the layout's least count), each with its slots, the
// spot a customer stands on and its price label; the counter (Checkout) and the dust bin. Outside, the
// dealer (SaleStore) waits by the entrance, with the cut scene of the sale: a tour
// around the store (StoreTour). On the "Popups" canvas: the dealer's offer and the price panel
// (UIManager), both closed.

#include "content/BoxTemplates.h"
#include "content/Catalogue.h"
#include "content/FreeModeLayout.h"
#include "content/Hud.h"
#include "runtime/core/Runtime.h"

namespace content {

class StoreInterior {
public:
    static constexpr const char* kRootName = "ElectronicStore";
    static constexpr int kStorePrice = 150;

    // Builds the tree under `shell` (the store building's root) and returns it, inactive. The cut scene
    // hides `player` while it plays.
    static rt::SceneObject& Build(rt::Runtime& runtime, rt::SceneObject& shell, const StoreLayout& store,
                                  const Catalogue& catalogue, const BoxTemplates& templates,
                                  const GameHud& hud, rt::SceneObject& player);
};

}  // namespace content
