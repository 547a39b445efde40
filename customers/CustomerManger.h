#pragma once
// The store's customers: a fixed pool of copies of the customer templates, all inactive at first, and one
// release sequence that sends them in one at a time, each at a random spawn point, while the store is open
// and stocked, pausing during the day-end break; the customer sent in looks unlike those out in the store,
// those near its spawn point first, as far as the pool's looks go round. A day change sends the customers
// home with what they hold, throws the pool away, empties the checkout queue and builds a fresh pool; the
// release sequence goes on.
#include <vector>

#include "customers/Customer.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Sequence.h"

class StoreManger;

class CustomerManger : public rt::Component {
    COMPONENT_TYPE(CustomerManger)
    // Pool size and the limit on the customers in the store at once.
    int maxCustomers = 8;
    int maxCustomersPool = 16;
    std::vector<rt::Ref<rt::SceneObject>> customerTemplates;
    std::vector<rt::Ref<rt::SceneObject>> customerSpawnPoints;
    // Pause between release cycles (s); read once when the release sequence starts.
    float refreshTime = 5;
    // Pause after each release attempt (s); read once when the release sequence starts.
    float delayBetweenCustomers = 2;
    bool isStoreOpen = false;
    std::vector<rt::Ref<Customer>> customers;
    rt::Ref<StoreManger> storeManger;
    // Customers released and not yet back in the pool.
    int activeCustomers = 0;
    // Defined with the rest: listing the registry needs its type.
    void ListFields(rt::FieldList& fields) const override;

    void OnActivated() override;
    void OnFirstFrame() override;

    void StoreOpened(bool isOpened, StoreManger& manager);
    void CustomerDeActivate();
    // Empties the checkout queue, sends the customers home with what they hold (their shelves save at once),
    // destroys the pool and builds a new one.
    void ResetCustomers();

private:
    void IntializeCustomers();
    // The first pool member whose object is inactive; null when all are out.
    Customer* GetCustomer() const;
    rt::Sequence ManageCustomers();
    bool CanRelease() const;
    // Sends in `first` (the first inactive pool member) or, when it looks like customers already out, the
    // inactive member that looks like the fewest of them (see LeastAlike).
    void Release(Customer& first);
    // Of the inactive members, the first that looks like the fewest customers near `spawn`, then like the
    // fewest in the store; `fallback` when none does better.
    Customer& LeastAlike(Customer& fallback, const rt::Vec3& spawn) const;
    void EmptyCheckOutQueue() const;
    void StartReleasing();

    rt::SequenceId releasing_ = 0;
};
