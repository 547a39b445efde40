#pragma once
// Static access to the store: its entrance doors, its open/closed sign and its registry. Each reference is
// filled in by the object itself and reads empty while that object is missing; every operation copes.

#include "runtime/core/Ref.h"

class Doors;
class StoreStatus;
class StoreManger;

class Store {
public:
    Store() = delete;

    // Set before the doors' first frame.
    static inline rt::Ref<Doors> doors;
    // Set before the sign's first frame.
    static inline rt::Ref<StoreStatus> storeStatus;
    // Set when the registry is created.
    static inline rt::Ref<StoreManger> storeManger;

    // True only when the sign and its open face exist and the face's own active flag is on.
    static bool GetStoreStatus();
    // Closes the store through the sign; nothing without a sign.
    static void CloseStore();
    // The registry's answer; true without a registry.
    static bool IsStoreEmpty();
    // Closes the entrance doors; nothing without doors.
    static void CloseDoor();
};
