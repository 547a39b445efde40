#pragma once
// The day clock's way to the scene's customer spawner.
#include "runtime/core/Ref.h"

class CustomerManger;

class CustomerReset {
public:
    CustomerReset() = delete;
    // Set before the spawner's first frame.
    static inline rt::Ref<CustomerManger> customerManger;
    // Rebuilds the spawner's pool and empties the checkout queue; nothing without a spawner.
    static void ResetCustomers();
};
