/*
 * Finds boxes and judges the stock by scanning two lists from front to back, and turns the sign's
 * event into its own. The scans step over empty references, so a box or shelf that has gone does
 * no harm. Prices matter only when the templates are sorted, once, before the first frame.
 */
#include "store/StoreManger.h"

#include <algorithm>

#include "runtime/core/SceneObject.h"
#include "store/Items.h"
#include "store/Shelf.h"
#include "store/Store.h"
#include "store/StoreStatus.h"

namespace {

// A missing template sorts as the cheapest box.
float BoxPriceOf(const rt::Ref<Collectable>& box) {
    return box ? StoreManger::BoxPrice(*box) : 0.0f;
}

}  // namespace

void StoreManger::ListFields(rt::FieldList& fields) const {
    fields("iSOpen", iSOpen);
    fields("boxTemplates", boxTemplates);
    fields("shelves", shelves);
}

void StoreManger::OnCreated() {
    Items::storeManger = *this;
    Store::storeManger = *this;
}

void StoreManger::OnActivated() {
    Listen(StoreStatus::changeStoreStatus, [this](bool isOpen) { OpenStore(isOpen); });
}

void StoreManger::OnFirstFrame() {
    // Cleared first, so shelves already in the list are not gathered twice.
    shelves.clear();
    for (Shelf* shelf : object().GetAllInChildren<Shelf>()) shelves.emplace_back(shelf);
    SortByBoxPrice();
}

void StoreManger::SortByBoxPrice() {
    std::ranges::stable_sort(boxTemplates, std::less{}, BoxPriceOf);
}

float StoreManger::BoxPrice(const Collectable& box) {
    // A unit price of 2.5 with 12 objects inside gives 30; a box with nothing inside costs 0.
    return box.itemInfo.price * static_cast<float>(box.insideObjects.size());
}

void StoreManger::OpenStore(bool isOpen) {
    // Stored before the event is raised, so a listener that reads iSOpen from the registry sees
    // the new state.
    iSOpen = isOpen;
    storeOpened.Raise(isOpen, *this);
}

bool StoreManger::IsStoreEmpty() const {
    return std::ranges::all_of(shelves,
                               [](const rt::Ref<Shelf>& shelf) { return !shelf || shelf->IsEmpty(); });
}

Collectable* StoreManger::GetCollectable(int ID) const {
    for (const rt::Ref<Collectable>& box : boxTemplates) {
        if (box && box->itemInfo.ID == ID) return box.get();
    }
    return nullptr;
}

Collectable* StoreManger::GetCollectableByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(boxTemplates.size())) return nullptr;
    return boxTemplates[index].get();
}
