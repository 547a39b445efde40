/*
 * Follows single customers from activation to their return to the pool. A test stocks the shelves,
 * copies a customer, activates it directly and runs frames until a flag such as
 * waitingInCheckOutQueue or itemsPlaced turns true. The later stages do not start by themselves
 * here: the test calls MoveNext, ScanAll, PayCash and MoveToStartPos in that order, in the place
 * of the counter. Calls to the queue and returns to the pool are read from the fixture's
 * queueCalls and deactivations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "customers/Customer.h"
#include "runtime/core/Random.h"
#include "tests/customers/CustomerFixture.h"

namespace rt::testing {
namespace {

class CustomerTest : public CustomerFixture {
protected:
    void SetUp() override {
        // Both shelves start empty. Each test stocks what it needs, so the stock decides which
        // shelf a customer can choose.
        shelfA = &AddShelf("ShelfA", -3, 12.5f);
        shelfB = &AddShelf("ShelfB", 3, 8.0f);
        Start();
    }
    bool Queued(const Customer& customer) const { return customer.waitingInCheckOutQueue; }
    // Distance on the floor; height is left out, so an offset in y between an object and its
    // marker does not matter.
    static float Across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

    Shelf* shelfA = nullptr;
    Shelf* shelfB = nullptr;
};

class CustomerSeedTest : public CustomerTest, public ::testing::WithParamInterface<int> {};

TEST_P(CustomerSeedTest, TakesTwoToFiveItemsAtTheirShelfPriceAndQueues) {
    Stock(*shelfA, 10);
    Stock(*shelfB, 10);
    // Seeding comes before the copy and the activation, so their random draws repeat for a given
    // seed.
    Random::Seed(static_cast<std::uint64_t>(GetParam()));
    Customer& customer = CopyCustomer(*spawnA);
    customer.ActivateCustomer(*registry);

    ASSERT_TRUE(RunUntil([&] { return Queued(customer); }, 60.0f));
    ASSERT_EQ(queueCalls.size(), 1u);
    EXPECT_EQ(queueCalls[0].customer, &customer);
    EXPECT_TRUE(queueCalls[0].addCustomer);
    EXPECT_GE(customer.pickedItems.size(), 2u);
    EXPECT_LE(customer.pickedItems.size(), 5u);
    for (const Customer::PickedItem& picked : customer.pickedItems) {
        ASSERT_TRUE(picked.item);
        // The item's name starts with the name of its shelf, which tells the expected price: 12.5
        // for shelf A, 8 for shelf B.
        const bool fromA = picked.item->name().starts_with("ShelfA");
        EXPECT_FLOAT_EQ(picked.price, fromA ? 12.5f : 8.0f) << picked.item->name();
        EXPECT_EQ(picked.item->parent(), &customer.object()) << "carried";
        EXPECT_FALSE(picked.item->activeSelf()) << "hidden while carried";
    }
    // No unit may be lost or doubled: of the 20 stocked, a customer who takes 4 must leave 16 on
    // the two shelves together.
    EXPECT_EQ(shelfA->ItemCount() + shelfB->ItemCount() + static_cast<int>(customer.pickedItems.size()), 20);
}

// The end of the range is excluded, so the seeds are 1 to 8.
INSTANTIATE_TEST_SUITE_P(Seeds, CustomerSeedTest, ::testing::Range(1, 9));

TEST_F(CustomerTest, SwitchesShelvesAtRandom) {
    // Eight customers with at most five items each take no more than 40, so neither shelf can run
    // dry early and force a switch.
    Stock(*shelfA, 40);
    Stock(*shelfB, 40);
    int switched = 0;
    for (int seed = 1; seed <= 8; ++seed) {
        Random::Seed(static_cast<std::uint64_t>(seed));
        Customer& customer = CopyCustomer(*spawnA);
        customer.ActivateCustomer(*registry);
        ASSERT_TRUE(RunUntil([&] { return Queued(customer); }, 60.0f)) << "seed " << seed;
        std::set<std::string> shelves;
        // The first six characters are "ShelfA" or "ShelfB", so the set holds two entries when the
        // customer took from both.
        for (const auto& picked : customer.pickedItems) shelves.insert(picked.item->name().substr(0, 6));
        switched += shelves.size() > 1 ? 1 : 0;
        // Sends this customer back before the next seed's customer is copied, so the trips do not
        // overlap.
        customer.ResetCustomer();
    }
    EXPECT_GT(switched, 0) << "some customer should try the other shelf";
    EXPECT_LT(switched, 8) << "some customer should stay at its shelf";
}

TEST_F(CustomerTest, WalksToTheStockedShelfOnly) {
    Stock(*shelfB, 10);
    Customer& customer = CopyCustomer(*spawnA);
    customer.ActivateCustomer(*registry);
    // The shelf is chosen within ActivateCustomer itself, so it can be checked before a frame has
    // run.
    EXPECT_EQ(customer.targetShelf.get(), shelfB);
    ASSERT_TRUE(RunUntil([&] { return customer.isItemPicked; }, 20.0f));
    EXPECT_LT(Across(customer.object().position(), shelfB->customerPosition->position()), 0.01f)
        << "snapped to the shelf's spot";
    EXPECT_TRUE(customer.animator->GetBool("isIdle"));
}

TEST_F(CustomerTest, TwoSentToTheSameSpotBothShopAndKeepApart) {
    Stock(*shelfB, 20);
    Customer& first = CopyCustomer(*spawnA);
    Customer& second = CopyCustomer(*spawnB);
    first.ActivateCustomer(*registry);
    second.ActivateCustomer(*registry);
    ASSERT_EQ(first.targetShelf.get(), second.targetShelf.get());

    float closest = std::numeric_limits<float>::infinity();
    float longestStanding = 0.0f;
    // Alone, each is at the shelf within 6 s and queues at most 5 s later; the one that came second used to
    // stand next to the first one's spot for good.
    const bool bothQueued = RunUntil(
        [&] {
            // The distance is sampled while the two walk, since an overlap on the way would no
            // longer show once both are queued.
            closest = std::min(closest, Across(first.object().position(), second.object().position()));
            longestStanding = std::max({longestStanding, first.standingSeconds(), second.standingSeconds()});
            return Queued(first) && Queued(second);
        },
        20.0f);
    EXPECT_TRUE(bothQueued) << "items " << first.pickedItems.size() << " and " << second.pickedItems.size();
    EXPECT_FALSE(first.pickedItems.empty());
    EXPECT_FALSE(second.pickedItems.empty());
    // Two radii of 0.3 make 0.6 between centres when they touch; the limit of 0.45 allows 0.15 of
    // overlap before the test fails.
    EXPECT_GT(closest, 0.45f) << "two agents of radius 0.3 overlapped";
    EXPECT_LE(longestStanding, 2.0f) << "stood still without picking";
}

TEST_F(CustomerTest, WithNoStockedShelfStaysInThePool) {
    Customer& customer = CopyCustomer(*spawnA);
    customer.ActivateCustomer(*registry);
    // With nothing to buy, activation leaves the object inactive instead of sending out a customer
    // without a target.
    EXPECT_FALSE(customer.object().activeSelf());
}

TEST_F(CustomerTest, WithEveryShelfEmptyAfterTheFirstPickQueuesWithOneItem) {
    // One unit is below the usual minimum of two items, so the customer must give up on the rest
    // and queue rather than wait for stock.
    Stock(*shelfA, 1);
    Customer& customer = CopyCustomer(*spawnA);
    customer.ActivateCustomer(*registry);
    ASSERT_TRUE(RunUntil([&] { return Queued(customer); }, 30.0f));
    EXPECT_EQ(customer.pickedItems.size(), 1u);
}

TEST_F(CustomerTest, AWholeUnitFirstIsTheOnlyItem) {
    Stock(*shelfA, 0, /*wholeUnit=*/true);
    Stock(*shelfB, 5);
    Customer& customer = CopyCustomer(*spawnA);
    customer.targetShelf = *shelfB;  // so that shelf A is chosen
    customer.ActivateCustomer(*registry);
    ASSERT_TRUE(RunUntil([&] { return Queued(customer); }, 30.0f));
    // Shelf B still holds five units, so the single item shows that a whole unit ends the
    // shopping, not a lack of stock.
    ASSERT_EQ(customer.pickedItems.size(), 1u);
    EXPECT_EQ(customer.pickedItems[0].item->name(), "ShelfALaptop");
}

TEST_F(CustomerTest, AWholeUnitAfterOtherItemsIsKeptAndPaidFor) {
    Stock(*shelfA, 1);
    Stock(*shelfB, 0, /*wholeUnit=*/true);
    Customer& customer = CopyCustomer(*spawnA);
    customer.targetShelf = *shelfB;  // so that shelf A is chosen first
    // The single unit on shelf A is gone after the first pick, which leaves the whole unit on
    // shelf B as the second.
    customer.ActivateCustomer(*registry);
    ASSERT_TRUE(RunUntil([&] { return Queued(customer); }, 30.0f));
    ASSERT_EQ(customer.pickedItems.size(), 2u) << "the unit the shelf gave up must not vanish";
    EXPECT_EQ(customer.pickedItems[1].item->name(), "ShelfBLaptop");
    EXPECT_FLOAT_EQ(customer.pickedItems[1].price, 8.0f);
    EXPECT_TRUE(shelfB->IsEmpty());
}

TEST_F(CustomerTest, PaysLeavesHomeAndResetsOnce) {
    Stock(*shelfA, 10);
    Customer& customer = CopyCustomer(*spawnA);
    customer.ActivateCustomer(*registry);
    ASSERT_TRUE(RunUntil([&] { return Queued(customer); }, 60.0f));

    SceneObject& queuePlace = runtime.CreateObject("QueuePlace");
    queuePlace.SetPosition({6, 0, 3});
    customer.MoveNext(*counterSpot, true);
    // The customer is already bound for the counter, marked by the true in the call before. A
    // queue place given afterwards must not pull it away.
    customer.MoveNext(queuePlace, false);
    EXPECT_EQ(customer.targetPos.get(), counterSpot) << "a later queue move is ignored";
    ASSERT_TRUE(RunUntil([&] { return customer.itemsPlaced; }, 20.0f));
    for (const auto& picked : customer.pickedItems) {
        // Undoes the carried state: while carried, an item is a hidden child of the customer; laid
        // out, it has no parent and is visible.
        EXPECT_EQ(picked.item->parent(), nullptr) << "laid out";
        EXPECT_TRUE(picked.item->activeSelf());
    }

    const float total = ScanAll(customer);
    EXPECT_GT(total, 0.0f);
    const bool cash = customer.PayCash();
    // The customer picks cash or card itself, so the test follows the returned value and checks
    // the matching object.
    EXPECT_EQ((cash ? customer.cashPayment : customer.cardPayment)->activeSelf(), true);
    EXPECT_EQ(customer.ikController->rightHandObj.get(), customer.rightHandObject.get());
    customer.MoveToStartPos();
    EXPECT_FALSE(customer.cashPayment->activeSelf());
    EXPECT_FALSE(customer.cardPayment->activeSelf());

    ASSERT_TRUE(RunUntil([&] { return !customer.object().activeSelf(); }, 30.0f));
    EXPECT_LT(Across(customer.object().position(), spawnA->position()), 0.5f);
    EXPECT_EQ(deactivations, 1) << "one reset, one notice";
    EXPECT_EQ(Leaves(), 1) << "the counter hears of the leave";
    // The four flags must be cleared before the next activation, or a reused customer would start
    // its trip as if it had already shopped or paid.
    EXPECT_FALSE(customer.isItemPicked || customer.waitingInCheckOutQueue || customer.reachedCounter ||
                 customer.itemsPlaced);
}

TEST_F(CustomerTest, LaysItemsOutFromTheLastTakenToTheFirst) {
    Stock(*shelfA, 10);
    Customer& customer = CopyCustomer(*spawnA);
    customer.ActivateCustomer(*registry);
    ASSERT_TRUE(RunUntil([&] { return Queued(customer); }, 60.0f));
    customer.MoveNext(*counterSpot, true);
    std::vector<SceneObject*> laidOut;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const auto& picked : customer.pickedItems) {
                // Carried items are inactive, so the first time one is seen active marks its
                // laying out. Two appearing between samples would be listed in picking order and
                // fail the check below.
                if (picked.item->activeSelf() &&
                    std::ranges::find(laidOut, picked.item.get()) == laidOut.end()) {
                    laidOut.push_back(picked.item.get());
                }
            }
            return customer.itemsPlaced;
        },
        20.0f));
    ASSERT_EQ(laidOut.size(), customer.pickedItems.size());
    for (std::size_t i = 0; i < laidOut.size(); ++i) {
        // With three items, laidOut[0] must be pickedItems[2] and laidOut[2] must be
        // pickedItems[0].
        EXPECT_EQ(laidOut[i], customer.pickedItems[laidOut.size() - 1 - i].item.get());
    }
}

TEST_F(CustomerTest, AReusedCustomerLeavesTowardItsFirstSpawnPoint) {
    Stock(*shelfA, 10);
    Customer& customer = CopyCustomer(*spawnA);
    customer.ActivateCustomer(*registry);
    Frames(2);
    customer.ResetCustomer();
    customer.object().SetPosition(spawnB->position());
    // Forgets shelf A, the only stocked one, so that the second trip chooses with no earlier shelf
    // to avoid.
    customer.targetShelf.Reset();
    customer.ActivateCustomer(*registry);
    Frames(2);
    customer.MoveToStartPos();
    // The second activation started at spawn B, yet the start position must still be the one from
    // the first trip.
    EXPECT_LT(Across(customer.startPos->position(), spawnA->position()), 0.01f);
    EXPECT_LT(Across(customer.agent->destination(), spawnA->position()), 0.01f);
}

TEST_F(CustomerTest, DeactivatingACustomerResetsItOnce) {
    Stock(*shelfA, 10);
    Customer& customer = CopyCustomer(*spawnA);
    customer.ActivateCustomer(*registry);
    Frames(2);
    // Switching the object off directly must run the same reset as ResetCustomer, so the notice
    // arrives without an explicit call.
    customer.object().SetActive(false);
    EXPECT_EQ(deactivations, 1);
    customer.ResetCustomer();
    EXPECT_EQ(deactivations, 1) << "a customer in the pool is not counted again";
}

TEST_F(CustomerTest, HandTargetsFollowTheirObjects) {
    Stock(*shelfA, 10);
    Customer& customer = CopyCustomer(*spawnA);
    customer.ActivateCustomer(*registry);
    Frames(2);
    customer.PayCash();
    // The controller hands its targets to the animator during a frame, so a change shows only
    // after one has run.
    Frames(1);
    const ReachTarget& hand = customer.animator->target(BodyTarget::RightHand);
    EXPECT_EQ(hand.object.get(), customer.rightHandObject.get());
    EXPECT_FLOAT_EQ(hand.positionWeight, 1.0f);
    // Switching the controller off must bring the weights down to 0, not just stop updating them,
    // or the hand would stay stretched out.
    customer.ikController->ikActive = false;
    Frames(1);
    EXPECT_FLOAT_EQ(customer.animator->target(BodyTarget::RightHand).positionWeight, 0.0f);
    EXPECT_FLOAT_EQ(customer.animator->target(BodyTarget::Look).positionWeight, 0.0f);

    // Paid, the hand lets go of its target for good: the controller keeps targets from pass to pass.
    customer.ikController->ikActive = true;
    Frames(1);
    ASSERT_FLOAT_EQ(customer.animator->target(BodyTarget::RightHand).positionWeight, 1.0f);
    customer.MoveToStartPos();
    Frames(1);
    // The controller is still active here, so the cleared target comes from leaving and not from
    // ikActive as in the step above.
    EXPECT_FALSE(customer.animator->target(BodyTarget::RightHand).IsSet());
    EXPECT_FLOAT_EQ(customer.animator->target(BodyTarget::RightHand).positionWeight, 0.0f);
}

}  // namespace
}  // namespace rt::testing
