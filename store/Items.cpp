/*
 * Looks up box templates through the shared registry reference, testing it on each call, so early
 * callers get null or zero.
 */
#include "store/Items.h"

#include "store/StoreManger.h"

Collectable* Items::GetCollectable(int ID) {
    return storeManger ? storeManger->GetCollectable(ID) : nullptr;
}

Collectable* Items::GetCollectableByIndex(int index) {
    return storeManger ? storeManger->GetCollectableByIndex(index) : nullptr;
}

int Items::GetItemCount() {
    return storeManger ? static_cast<int>(storeManger->boxTemplates.size()) : 0;
}
