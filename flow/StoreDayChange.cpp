/*
 * Passes each step of the day change to a static function and keeps no state, so the order of the
 * steps is the caller's to keep.
 */
#include "flow/StoreDayChange.h"

#include "customers/CustomerReset.h"
#include "interaction/Instruction.h"
#include "store/Store.h"

void StoreDayChange::CloseStore() {
    Store::CloseStore();
}

void StoreDayChange::ShowDayEndGuidance() {
    Instruction::ShowInst(Instruction::kDealCustomersAndEndDay);
}

void StoreDayChange::CloseDoors() {
    Store::CloseDoor();
}

void StoreDayChange::ResetCustomers() {
    CustomerReset::ResetCustomers();
}

void StoreDayChange::HideGuidance() {
    Instruction::DisableInstruction();
}
