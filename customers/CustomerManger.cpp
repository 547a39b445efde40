#include "customers/CustomerManger.h"

#include "customers/CheckOutCounter.h"
#include "customers/CustomerReset.h"
#include "runtime/core/Random.h"
#include "runtime/core/Runtime.h"
#include "state/TimeManager.h"
#include "store/StoreManger.h"

namespace {
template <class T>
T* PickAtRandom(const std::vector<rt::Ref<T>>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(rt::Random::Range(0, static_cast<int>(list.size())))].get();
}
}  // namespace

void CustomerManger::ListFields(rt::FieldList& fields) const {
    fields("maxCustomers", maxCustomers);
    fields("maxCustomersPool", maxCustomersPool);
    fields("customerTemplates", customerTemplates);
    fields("customerSpawnPoints", customerSpawnPoints);
    fields("refreshTime", refreshTime);
    fields("delayBetweenCustomers", delayBetweenCustomers);
    fields("isStoreOpen", isStoreOpen);
    fields("customers", customers);
    fields("storeManger", storeManger);
    fields("activeCustomers", activeCustomers);
}

void CustomerManger::OnActivated() {
    Listen(StoreManger::storeOpened,
           [this](bool isOpened, StoreManger& manager) { StoreOpened(isOpened, manager); });
    Listen(Customer::customerDeActivated, [this] { CustomerDeActivate(); });
}

void CustomerManger::OnFirstFrame() {
    CustomerReset::customerManger = *this;
    customers.clear();
    customers.reserve(static_cast<std::size_t>(std::max(maxCustomers, 0)));
    IntializeCustomers();
    StartReleasing();
}

void CustomerManger::StoreOpened(bool isOpened, StoreManger& manager) {
    storeManger = manager;
    isStoreOpen = isOpened;
}

void CustomerManger::CustomerDeActivate() {
    if (activeCustomers > 0) --activeCustomers;
}

void CustomerManger::IntializeCustomers() {
    rt::Runtime& runtime = object().runtime();
    for (int i = 0; i < maxCustomers; ++i) {
        const rt::SceneObject* source = PickAtRandom(customerTemplates);
        if (!source) return;
        // Built inactive: a pool member is live only once released.
        rt::Runtime::Construction build(runtime);
        rt::SceneObject& copy = runtime.Copy(*source, &object());
        copy.SetActive(false);
        if (Customer* customer = copy.Get<Customer>()) customers.emplace_back(customer);
    }
}

Customer* CustomerManger::GetCustomer() const {
    for (const rt::Ref<Customer>& customer : customers) {
        if (customer && !customer->object().activeSelf()) return customer.get();
    }
    return nullptr;
}

bool CustomerManger::CanRelease() const {
    return isStoreOpen && storeManger && !storeManger->IsStoreEmpty();
}

rt::Sequence CustomerManger::ManageCustomers() {
    const float delay = delayBetweenCustomers;
    const float refresh = refreshTime;
    while (true) {
        for (int i = 0; CanRelease() && i < maxCustomers; ++i) {
            if (TimeManager::dayEnd) break;
            if (!CanRelease() || activeCustomers >= maxCustomers) continue;
            if (Customer* customer = GetCustomer()) Release(*customer);
            co_await rt::WaitSeconds(delay);
        }
        co_await rt::WaitSeconds(refresh);
    }
}

void CustomerManger::Release(Customer& customer) {
    if (const rt::SceneObject* spawn = PickAtRandom(customerSpawnPoints)) {
        customer.object().SetPositionAndRotation(spawn->position(), spawn->rotation());
    }
    customer.ActivateCustomer(*storeManger);
    // Only a customer that found a shelf is out in the store; one that did not stays in the pool.
    if (customer.object().activeSelf()) ++activeCustomers;
}

void CustomerManger::ResetCustomers() {
    EmptyCheckOutQueue();
    for (auto it = customers.rbegin(); it != customers.rend(); ++it) {
        if (!*it) continue;
        // Before the pool goes: destroying a customer empties its references to the items it carries at
        // once, and its shelves would then never hear that their stock left the store.
        (*it)->TakeItemsHome();
        object().runtime().Destroy((*it)->object());
    }
    customers.clear();
    activeCustomers = 0;
    IntializeCustomers();
    StartReleasing();
}

void CustomerManger::EmptyCheckOutQueue() const {
    // The counter in the scene, whether or not a pool member has met it yet.
    CheckOutCounter* counter = object().runtime().FindComponent<CheckOutCounter>(rt::Visit::All);
    if (!counter) return;
    counter->customers.clear();
    counter->customersInQueue = 0;
}

void CustomerManger::StartReleasing() {
    // One release sequence per manager, however many days go by.
    if (!IsSequenceRunning(releasing_)) releasing_ = StartSequence(ManageCustomers());
}
