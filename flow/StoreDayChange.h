#pragma once
// The store's side of the day change: closing the store and its doors, resetting the customers and
// setting the guidance line, each through the store's static access points, when the day clock asks.

#include "state/DayChange.h"

class StoreDayChange : public DayChange {
    COMPONENT_TYPE(StoreDayChange)

    void CloseStore() override;
    void ShowDayEndGuidance() override;
    void CloseDoors() override;
    void ResetCustomers() override;
    void HideGuidance() override;
};
