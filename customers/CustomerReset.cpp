/*
 * Passes a reset on to the registered manager, and logs only when there is one.
 */
#include "customers/CustomerReset.h"

#include "customers/CustomerManger.h"
#include "runtime/core/Log.h"

void CustomerReset::ResetCustomers() {
    if (!customerManger) return;
    customerManger->ResetCustomers();
    rt::Log::Info("Dorvin: Custoners Reset!");
}
