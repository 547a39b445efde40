#pragma once
// What the day clock asks of the store around it when the day ends and during the next-day transition.
// The clock stands below the store, its customers and the guidance line, so it asks through this small
// interface, which a component above them implements (flow/StoreDayChange); the clock keeps the order of
// the steps. Each step does nothing when the part of the store it reaches is missing.

#include "runtime/core/Component.h"

class DayChange : public rt::Component {
public:
    // At closing time: the store's sign closes the store.
    virtual void CloseStore() = 0;
    // At closing time, after the store closed: the guidance line asks to serve the rest and end the day.
    virtual void ShowDayEndGuidance() = 0;
    // At the start of the transition: the entrance doors close.
    virtual void CloseDoors() = 0;
    // Behind the fade: the customer pool is rebuilt and the checkout queue emptied.
    virtual void ResetCustomers() = 0;
    // Behind the fade, after the checkout panels closed: the guidance line is hidden.
    virtual void HideGuidance() = 0;
};
