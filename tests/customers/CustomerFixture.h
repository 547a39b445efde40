#pragma once
// Customer tests: a 20 x 20 m floor, the registry "Store" with shelves standing on it (obstacles of the
// navigation mesh, each with its customer spot 1 m in front), spawn points, and an inactive customer
// template (agent, animation controller, hand targets). The checkout counter is played by a subscriber to
// Customer::updateCustomers that records the joins and leaves and answers with no counter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "customers/Customer.h"
#include "customers/IKController.h"
#include "interaction/Collectable.h"
#include "runtime/anim/AnimationController.h"
#include "runtime/core/Log.h"
#include "runtime/nav/NavAgent.h"
#include "runtime/nav/NavigationWorld.h"
#include "runtime/physics/Collider.h"
#include "runtime/storage/SettingsStore.h"
#include "state/TimeManager.h"
#include "store/Shelf.h"
#include "store/StoreManger.h"
#include "tests/support/GameFixture.h"

namespace rt::testing {

struct QueueCall {
    Customer* customer;
    bool addCustomer;
};

class CustomerFixture : public GameFixture {
protected:
    CustomerFixture() {
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Log::SetEchoToStderr(false);
        queueSubscription = Customer::updateCustomers.Subscribe([this](Customer& customer, bool add) {
            queueCalls.push_back({&customer, add});
            return Ref<CheckOutCounter>();
        });
        deactivatedSubscription = Customer::customerDeActivated.Subscribe([this] { ++deactivations; });
        Build();
    }
    ~CustomerFixture() override {
        Customer::updateCustomers.Unsubscribe(queueSubscription);
        Customer::customerDeActivated.Unsubscribe(deactivatedSubscription);
        Log::SetEchoToStderr(true);
        SettingsStore::SetCurrent(nullptr);
    }

    // A shelf at x on the far side of the floor; stock it with Stock() once the scene has run a frame.
    Shelf& AddShelf(const std::string& name, float x, float price) {
        Runtime::Construction build(runtime);
        SceneObject& object = runtime.CreateObject(name, store);
        object.SetPosition({x, 0, -4});
        auto& box = object.Add<BoxCollider>();
        box.center = {0, 1, 0};
        box.size = {2, 2, 1};
        box.navRole = NavRole::Obstacle;
        auto& shelf = object.Add<Shelf>();
        shelf.itemInfo = {1, name + "Item", "Shoes", price};
        SceneObject& spot = runtime.CreateObject("CustomerSpot", &object);
        spot.SetLocalPosition({0, 0, 1.5f});
        shelf.customerPosition = spot;
        return shelf;
    }
    // Puts `count` plain units (or, with wholeUnit, one whole unit at the bottom) onto the shelf.
    static void Stock(Shelf& shelf, int count, bool wholeUnit = false) {
        Runtime& runtime = shelf.object().runtime();
        if (wholeUnit) {
            SceneObject& unit = runtime.CreateObject(shelf.object().name() + "Laptop", &shelf.object());
            unit.Add<Collectable>();
            shelf.placedItems.emplace_back(unit);
        }
        for (int i = 0; i < count; ++i) {
            SceneObject& unit =
                runtime.CreateObject(shelf.object().name() + "Unit" + std::to_string(i), &shelf.object());
            shelf.placedItems.emplace_back(unit);
        }
    }
    // The shelves are gathered and the mesh is built from the floor and the shelves.
    void Start() {
        Frames(1);
        const Status built = NavigationWorld::Of(runtime).Build();
        ASSERT_TRUE(built.ok()) << built.error();
    }
    // A pool member of our own: a copy of the template at `spawn`.
    Customer& CopyCustomer(SceneObject& spawn) {
        SceneObject& copy = runtime.Copy(*customerTemplate);
        copy.SetPositionAndRotation(spawn.position(), spawn.rotation());
        return *copy.Get<Customer>();
    }
    // Runs frames until `done` holds, for at most `seconds` of game time; answers whether it did.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (float elapsed = 0.0f; elapsed < seconds; elapsed += kFrame) {
            Frames(1);
            if (done()) return true;
        }
        return false;
    }
    int Joins() const {
        int joins = 0;
        for (const QueueCall& call : queueCalls) joins += call.addCustomer ? 1 : 0;
        return joins;
    }
    int Leaves() const { return static_cast<int>(queueCalls.size()) - Joins(); }
    // Scans every item of `customer` the way the counter does: removes it and destroys it.
    float ScanAll(Customer& customer) {
        float total = 0;
        while (!customer.pickedItems.empty()) {
            SceneObject& item = *customer.pickedItems.back().item;
            float price = 0;
            EXPECT_TRUE(customer.TakePickedItem(item, price));
            total += price;
            runtime.Destroy(item);
        }
        return total;
    }

    StoreManger* registry = nullptr;
    SceneObject* store = nullptr;
    SceneObject* spawnA = nullptr;
    SceneObject* spawnB = nullptr;
    SceneObject* counterSpot = nullptr;
    SceneObject* customerTemplate = nullptr;
    std::vector<QueueCall> queueCalls;
    int deactivations = 0;

private:
    void Build() {
        Runtime::Construction build(runtime);
        SceneObject& floor = runtime.CreateObject("Floor");
        floor.SetPosition({0, -0.1f, 0});
        auto& ground = floor.Add<BoxCollider>();
        ground.size = {20, 0.2f, 20};
        ground.navRole = NavRole::Walkable;
        store = &runtime.CreateObject("Store");
        registry = &store->Add<StoreManger>();
        spawnA = &runtime.CreateObject("SpawnA");
        spawnA->SetPosition({-3, 0, 5});
        spawnB = &runtime.CreateObject("SpawnB");
        spawnB->SetPosition({3, 0, 5});
        counterSpot = &runtime.CreateObject("CounterSpot");
        counterSpot->SetPosition({6, 0, 1});
        BuildTemplate();
    }
    void BuildTemplate() {
        customerTemplate = &runtime.CreateObject("Shopper");
        auto& agent = customerTemplate->Add<NavAgent>();
        agent.stoppingDistance = 0.3f;
        customerTemplate->Add<AnimationController>();
        auto& ik = customerTemplate->Add<IKController>();
        ik.ikActive = true;
        auto& customer = customerTemplate->Add<Customer>();
        customer.itemsPosition = runtime.CreateObject("HoldPoint", customerTemplate);
        customer.itemsPosition->SetLocalPosition({0, 1, -0.4f});
        customer.cashPayment = runtime.CreateObject("Cash", customerTemplate);
        customer.cardPayment = runtime.CreateObject("Card", customerTemplate);
        customer.rightHandObject = runtime.CreateObject("HandTarget", customerTemplate);
        customer.cashPayment->SetActive(false);
        customer.cardPayment->SetActive(false);
        customerTemplate->SetActive(false);
    }

    SubscriptionId queueSubscription = 0;
    SubscriptionId deactivatedSubscription = 0;
};

}  // namespace rt::testing
