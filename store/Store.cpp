/*
 * Each call checks its reference before forwarding and keeps no state of its own, so callers may
 * use it with objects missing.
 */
#include "store/Store.h"

#include "store/Doors.h"
#include "store/StoreManger.h"
#include "store/StoreStatus.h"

bool Store::GetStoreStatus() {
    return storeStatus && storeStatus->openTag && storeStatus->openTag->activeSelf();
}

void Store::CloseStore() {
    if (storeStatus) storeStatus->CloseStore();
}

bool Store::IsStoreEmpty() {
    return !storeManger || storeManger->IsStoreEmpty();
}

void Store::CloseDoor() {
    if (doors) doors->CloseDoor();
}
