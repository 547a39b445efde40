#pragma once
// Static access to the registry's box templates: turns a product ID or a catalogue index back into its
// template. Without a registry there are no templates.

#include "runtime/core/Ref.h"

class Collectable;
class StoreManger;

class Items {
public:
    Items() = delete;

    // Set when the registry is created, with Store::storeManger.
    static inline rt::Ref<StoreManger> storeManger;

    // The first template with this product ID, or null.
    static Collectable* GetCollectable(int ID);
    // The template at `index` of the catalogue order (cheapest box first), or null out of range.
    static Collectable* GetCollectableByIndex(int index);
    // The number of box templates; 0 without a registry.
    static int GetItemCount();
};
