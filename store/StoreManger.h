#pragma once
// The store's registry, on the root of the store tree: the box templates the store can stock (one per
// product), the shelves of the store, and the open state the customer side follows. It registers itself
// as Store::storeManger and Items::storeManger when created, follows the sign while live, and before its
// first frame gathers the shelves below it and orders the templates by box price, cheapest first (equal
// prices keep their configured order), which is the catalogue order from then on.

#include <vector>

#include "interaction/Collectable.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

class Shelf;
class StoreManger;

// Raised with the new open state and the registry that took it.
using StoreOpened = rt::Event<void(bool isOpened, StoreManger& storeManager)>;

class StoreManger : public rt::Component {
    COMPONENT_TYPE(StoreManger)

    static inline StoreOpened storeOpened;

    // The last open state received.
    bool iSOpen = false;
    std::vector<rt::Ref<Collectable>> boxTemplates;
    // The shelves below this object (active ones, in tree order), gathered before the first frame.
    std::vector<rt::Ref<Shelf>> shelves;

    // Defined with the rest: listing `shelves` needs the Shelf type.
    void ListFields(rt::FieldList& fields) const override;

    void OnCreated() override;
    void OnActivated() override;
    void OnFirstFrame() override;

    // Takes the new open state and passes it on through storeOpened.
    void OpenStore(bool isOpen);
    // True when no shelf holds an item, and when there are no shelves.
    bool IsStoreEmpty() const;
    // The first template with this product ID, or null.
    Collectable* GetCollectable(int ID) const;
    // The template at `index`, or null out of range.
    Collectable* GetCollectableByIndex(int index) const;

    // The coins one box of `box` costs: the price of one unit times the units packed in it.
    static float BoxPrice(const Collectable& box);

private:
    void SortByBoxPrice();
};
