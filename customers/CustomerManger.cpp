#include "customers/CustomerManger.h"

#include <cmath>
#include <utility>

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

// Customers within this distance (m, across) of a spawn point count as next to a customer coming in there.
constexpr float kLookNeighbourhood = 8.0f;

// A copy carries its template's name, and with it the template's look.
bool SameLook(const Customer& a, const Customer& b) {
    return a.object().name() == b.object().name();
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
    // A negative maxCustomers is raised to 0 first, since cast to an unsigned size it would become
    // a huge reservation.
    customers.reserve(static_cast<std::size_t>(std::max(maxCustomers, 0)));
    IntializeCustomers();
    StartReleasing();
}

void CustomerManger::StoreOpened(bool isOpened, StoreManger& manager) {
    storeManger = manager;
    isStoreOpen = isOpened;
}

void CustomerManger::CustomerDeActivate() {
    // Never goes below 0, because a negative count would let more than maxCustomers out at once.
    if (activeCustomers > 0) --activeCustomers;
}

void CustomerManger::IntializeCustomers() {
    rt::Runtime& runtime = object().runtime();
    // Templates are drawn at random without repeats until each has been used, so the pool holds as many
    // looks as it can.
    std::vector<rt::Ref<rt::SceneObject>> undrawn;
    for (int i = 0; i < maxCustomers; ++i) {
        if (undrawn.empty()) undrawn = customerTemplates;
        const rt::SceneObject* source = PickAtRandom(undrawn);
        if (!source) return;
        std::erase_if(undrawn,
                      [source](const rt::Ref<rt::SceneObject>& drawn) { return drawn.get() == source; });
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

// Endless by design. With the defaults, eight attempts 2 s apart take 16 s, then the loop rests 5
// s and begins again.
rt::Sequence CustomerManger::ManageCustomers() {
    const float delay = delayBetweenCustomers;
    const float refresh = refreshTime;
    while (true) {
        for (int i = 0; CanRelease() && i < maxCustomers; ++i) {
            if (TimeManager::dayEnd) break;
            // At the limit the pass skips ahead without waiting, so its remaining turns run out at
            // once and the refresh pause follows.
            if (!CanRelease() || activeCustomers >= maxCustomers) continue;
            if (Customer* customer = GetCustomer()) Release(*customer);
            co_await rt::WaitSeconds(delay);
        }
        // Outside the inner loop, so even a pass that releases nobody suspends here; without it a
        // closed store would spin forever within one frame.
        co_await rt::WaitSeconds(refresh);
    }
}

Customer& CustomerManger::LeastAlike(Customer& fallback, const rt::Vec3& spawn) const {
    // Per pool member: customers out in the store who look the same, those near the spawn point first.
    const auto lookalikes = [&](const Customer& candidate) {
        std::pair<int, int> count{0, 0};
        for (const rt::Ref<Customer>& out : customers) {
            if (!out || !out->object().activeSelf() || !SameLook(*out, candidate)) continue;
            const rt::Vec3 offset = out->object().position() - spawn;
            count.first += std::hypot(offset.x, offset.z) <= kLookNeighbourhood ? 1 : 0;
            ++count.second;
        }
        return count;
    };
    Customer* best = &fallback;
    std::pair<int, int> fewest = lookalikes(fallback);
    for (const rt::Ref<Customer>& candidate : customers) {
        if (!candidate || candidate->object().activeSelf()) continue;
        const std::pair<int, int> count = lookalikes(*candidate);
        if (count < fewest) {
            fewest = count;
            best = candidate.get();
        }
    }
    return *best;
}

void CustomerManger::Release(Customer& first) {
    Customer* customer = &first;
    if (const rt::SceneObject* spawn = PickAtRandom(customerSpawnPoints)) {
        customer = &LeastAlike(first, spawn->position());
        customer->object().SetPositionAndRotation(spawn->position(), spawn->rotation());
    }
    customer->ActivateCustomer(*storeManger);
    // Only a customer that found a shelf is out in the store; one that did not stays in the pool.
    if (customer->object().activeSelf()) ++activeCustomers;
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
    // The list and its count are cleared together so that they keep agreeing.
    counter->customers.clear();
    counter->customersInQueue = 0;
}

void CustomerManger::StartReleasing() {
    // One release sequence per manager, however many days go by.
    if (!IsSequenceRunning(releasing_)) releasing_ = StartSequence(ManageCustomers());
}
