/*
 * Drives a pool of three customers through opening, closing and day changes and measures when they
 * come out. Setup stocks one of the two shelves, and the tests then run frames while comparing two
 * separate tallies: the active objects in the pool and the manager's own activeCustomers.
 * Customers come out through the release sequence and go back through ResetCustomer, which lowers
 * activeCustomers and adds to the fixture's deactivations. TimeManager::dayEnd is static, so the
 * test that sets it has to put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "customers/CustomerManger.h"
#include "customers/CustomerReset.h"
#include "state/TimeManager.h"
#include "tests/customers/CustomerFixture.h"

namespace rt::testing {
namespace {

class CustomerMangerTest : public CustomerFixture {
protected:
    void SetUp() override {
        shelf = &AddShelf("ShelfA", -3, 12.5f);
        AddShelf("ShelfB", 3, 8.0f);
        {
            // The pool size, template and spawn points are set before Start() runs, because the
            // tests expect a finished pool of three when they begin.
            Runtime::Construction build(runtime);
            SceneObject& object = runtime.CreateObject("Customers");
            manager = &object.Add<CustomerManger>();
            manager->maxCustomers = 3;
            manager->customerTemplates = {Ref<SceneObject>(customerTemplate)};
            manager->customerSpawnPoints = {Ref<SceneObject>(spawnA), Ref<SceneObject>(spawnB)};
        }
        Start();
        Stock(*shelf, 30);
    }
    int Active() const {
        int active = 0;
        for (const auto& customer : manager->customers) active += customer->object().activeSelf() ? 1 : 0;
        return active;
    }
    // Game times at which a customer came out of the pool, over `seconds`.
    std::vector<double> Releases(float seconds) {
        std::vector<double> times;
        int before = Active();
        for (float elapsed = 0; elapsed < seconds; elapsed += kFrame) {
            Frames(1);
            const int now = Active();
            // Only a rise between two frames counts. Two releases in one frame would give a single
            // entry, and a release in the same frame as a return would give none. Counts of 1, 1,
            // 2 record one time, at the third frame.
            if (now > before) times.push_back(runtime.clock().gameTime);
            before = now;
        }
        return times;
    }

    Shelf* shelf = nullptr;
    CustomerManger* manager = nullptr;
};

TEST_F(CustomerMangerTest, BuildsAnInactivePoolAndRegisters) {
    ASSERT_EQ(manager->customers.size(), 3u);
    EXPECT_EQ(Active(), 0);
    EXPECT_EQ(CustomerReset::customerManger.get(), manager);
    EXPECT_EQ(deactivations, 0) << "building the pool resets nobody";
}

TEST_F(CustomerMangerTest, ReleasesNobodyWhileClosed) {
    EXPECT_TRUE(Releases(30).empty());
}

TEST_F(CustomerMangerTest, ReleasesNobodyWhenTheShelvesAreEmpty) {
    // Shelf B was never stocked, so clearing shelf A leaves nothing to buy on either shelf.
    shelf->placedItems.clear();
    registry->OpenStore(true);
    EXPECT_TRUE(Releases(30).empty());
}

TEST_F(CustomerMangerTest, ReleasesOneAtATimeWhileOpenAndStopsWhenClosed) {
    const double opened = runtime.clock().gameTime;
    registry->OpenStore(true);
    const std::vector<double> times = Releases(12);
    ASSERT_EQ(times.size(), 3u) << "the whole pool, no more";
    // The store may open just after the sequence has looked, so the first customer can take a
    // whole refreshTime plus the frame in which the release is noticed.
    EXPECT_LE(times[0] - opened, manager->refreshTime + kFrame);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], manager->delayBetweenCustomers - 1e-3);
    }
    EXPECT_EQ(manager->activeCustomers, 3);

    registry->OpenStore(false);
    // Sends the three back by hand. With a full pool waiting, the empty result below can come only
    // from the closed store, not from a lack of customers.
    for (const auto& customer : manager->customers) customer->ResetCustomer();
    EXPECT_EQ(manager->activeCustomers, 0);
    EXPECT_TRUE(Releases(30).empty());
}

TEST_F(CustomerMangerTest, NoTwoCustomersOutLookAlikeWhileThePoolHasOtherLooks) {
    SceneObject& other = runtime.Copy(*customerTemplate);
    other.SetName("OtherShopper");
    manager->customerTemplates.emplace_back(other);
    manager->maxCustomers = 4;
    // The second look and the size of four take effect here, where the pool is built anew.
    CustomerReset::ResetCustomers();
    std::multiset<std::string> pool;
    for (const auto& member : manager->customers) pool.insert(member->object().name());
    ASSERT_TRUE(pool.count("Shopper") >= 2 && pool.count("OtherShopper") >= 1) << "seed 1 draws both looks";
    // Two alike first in the pool: the first one out must not be followed by its double.
    std::ranges::sort(manager->customers, {},
                      [](const Ref<Customer>& member) { return member->object().name(); });

    registry->OpenStore(true);
    // Stops at the frame in which the second customer is out, so that a third cannot blur the
    // comparison of the first two.
    ASSERT_TRUE(RunUntil([&] { return Active() == 2; }, 10));
    std::set<std::string> out;
    for (const auto& member : manager->customers) {
        if (member->object().activeSelf()) out.insert(member->object().name());
    }
    EXPECT_EQ(out.size(), 2u) << "two customers out, two looks";
}

TEST_F(CustomerMangerTest, PausesDuringTheDayEndBreak) {
    TimeManager::dayEnd = true;
    registry->OpenStore(true);
    EXPECT_TRUE(Releases(20).empty());
    // The flag is static and outlives this test. The check above is an EXPECT, so this line runs
    // even when it fails.
    TimeManager::dayEnd = false;
}

TEST_F(CustomerMangerTest, ActiveCountFallsByOnePerCustomerAndNeverBelowZero) {
    registry->OpenStore(true);
    ASSERT_TRUE(RunUntil([&] { return manager->activeCustomers == 1; }, 10));
    Customer* customer = nullptr;
    for (const auto& member : manager->customers) {
        if (member->object().activeSelf()) customer = member.get();
    }
    ASSERT_NE(customer, nullptr);
    // Closing now keeps a second customer from coming out, while the one already out goes on
    // shopping and joins the queue.
    registry->OpenStore(false);
    ASSERT_TRUE(RunUntil([&] { return customer->waitingInCheckOutQueue; }, 60));
    ScanAll(*customer);
    customer->MoveToStartPos();
    ASSERT_TRUE(RunUntil([&] { return !customer->object().activeSelf(); }, 30));
    EXPECT_EQ(manager->activeCustomers, 0);
    EXPECT_EQ(deactivations, 1);
    // The count is already 0 here. Neither a second reset of the same customer nor a bare notice
    // may take it to -1.
    customer->ResetCustomer();
    manager->CustomerDeActivate();
    EXPECT_EQ(manager->activeCustomers, 0);
}

TEST_F(CustomerMangerTest, DayChangesKeepOneReleaseSequence) {
    registry->OpenStore(true);
    ASSERT_TRUE(RunUntil([&] { return manager->activeCustomers == 1; }, 10));
    for (int day = 0; day < 3; ++day) {
        CustomerReset::ResetCustomers();
        Frames(1);
        EXPECT_EQ(manager->activeCustomers, 0);
        EXPECT_EQ(Active(), 0);
        EXPECT_EQ(manager->customers.size(), 3u);
    }
    EXPECT_EQ(deactivations, 0) << "a destroyed pool is not counted down";
    // Read while nobody is out. If each of the three resets left its old sequence running, this
    // would be 4 and the releases below would crowd together.
    EXPECT_EQ(runtime.sequences().RunningCount(), 1u) << "the release sequence, nothing beside it";
    const std::vector<double> times = Releases(12);
    ASSERT_GE(times.size(), 2u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], manager->delayBetweenCustomers - 1e-3);
    }
}

}  // namespace
}  // namespace rt::testing
