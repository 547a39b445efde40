/*
 * Follows ordered boxes from the order to the delivery spot. An order joins the pending list and
 * starts a 30 s countdown, which a fee can cut short; a run then sets boxes down 0.25 s apart
 * until four are waiting, and the rest stay pending until boxes are carried away. The tests also
 * cover the saved list, which holds waiting boxes before pending ones and lets a restart rebuild
 * both. The fixture's scene lives through a whole test, so the table-driven tests clear the spot
 * after each row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/Instruction.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Collider.h"
#include "saved/SavedPrefs.h"
#include "tests/store/StockFixture.h"

namespace rt::testing {
namespace {

class ManageDeliveryTest : public StockFixture {
protected:
    // Lets the scene start before a test acts on it, so that orders raised as an event find the
    // spot listening.
    ManageDeliveryTest() { Frames(1); }

    void Order(const std::vector<int>& ids) { OnlineStoreManager::itemsToDeliver.Raise(ids); }
    // Orders, pays for the instant delivery and lets the run set the boxes down.
    void DeliverNow(const std::vector<int>& ids) {
        Order(ids);
        spot.InstantDelivery();
        // Enough for a full spot: the first box comes with the call and the fourth 0.75 s later.
        Play(1.5f);
    }
    std::size_t WaitingCount() const { return scene.Waiting().size(); }
    // Counts the captured error lines that contain the fragment. An empty fragment is found in
    // every text, so it counts all errors.
    static int ErrorsWith(const std::string& fragment) {
        int count = 0;
        for (const LogLine& line : Log::Captured()) {
            if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) ++count;
        }
        return count;
    }

    ManageDelivery& spot = *scene.spot;
};

TEST_F(ManageDeliveryTest, AnOrderCountsDownThenFillsTheSpotUpToFourBoxes) {
    Order({1, 3, 2, 1, 3, 2});
    EXPECT_EQ(Guidance(), Instruction::kUseCoinsForInstantDelivery);
    EXPECT_TRUE(Open(spot.deliveryPanel));
    EXPECT_EQ(spot.timerText->text, "Next Delivery In 30");
    EXPECT_EQ(spot.deliveryChargesText->text, "$10");
    Play(1);
    EXPECT_EQ(spot.timerText->text, "Next Delivery In 29");

    // This makes 29.9 s since the order. The remaining 0.1 s still reads 1, because the countdown
    // rounds up.
    Play(28.9f);
    EXPECT_EQ(WaitingCount(), 0u) << "nothing before the countdown ends";
    EXPECT_EQ(spot.timerText->text, "Next Delivery In 1");
    Play(0.1f);
    EXPECT_EQ(WaitingCount(), 1u) << "the first box at 30 s";
    EXPECT_FALSE(Open(spot.deliveryPanel));
    EXPECT_TRUE(Open(spot.deliveryNoti));
    EXPECT_EQ(Guidance(), Instruction::kItemsAreDeliverd);
    Play(0.25f);
    EXPECT_EQ(WaitingCount(), 2u) << "0.25 s apart";
    // Now 30.75 s after the order, with boxes set down at 30, 30.25, 30.5 and 30.75 s. The fourth
    // fills the spot, so 3 and 2 stay pending.
    Play(0.5f);
    EXPECT_EQ(scene.WaitingIDs(), (std::vector<int>{1, 3, 2, 1}));
    for (Collectable* box : scene.Waiting()) {
        EXPECT_EQ(box->object().parent(), spot.deliveryPosition.get());
        ExpectNear(box->object().position(), {10, 0.5f, 1}, 1e-4f, "set down at the delivery position");
    }
    EXPECT_EQ(spot.productID, (std::vector<int>{3, 2}));

    // The rest waits for room.
    Play(5);
    EXPECT_EQ(WaitingCount(), 4u);
    std::vector<Collectable*> waiting = scene.Waiting();
    CarryAway(*waiting[0]);
    CarryAway(*waiting[1]);
    EXPECT_EQ(WaitingCount(), 2u) << "a box carried away stops waiting";
    // Room is noticed within this time without a new order or countdown. The two boxes left
    // behind, 2 and 1, keep their places ahead of the new ones.
    Play(2.5f);
    EXPECT_EQ(scene.WaitingIDs(), (std::vector<int>{2, 1, 3, 2}));
    EXPECT_TRUE(spot.productID.empty());
}

TEST_F(ManageDeliveryTest, SpacedBoxesTakeTheFreePlacesWithNamesOfTheirOwn) {
    spot.boxSpacing = 1;
    // A sneaker box stands on its place: 0.2 m from its collider's centre down to its bottom, 0.1 m above
    // its origin.
    auto& collider = runtime.FindPath("Store/Templates/Sneakers")->Add<BoxCollider>();
    collider.size = {0.5f, 0.4f, 0.5f};
    collider.center = {0.0f, 0.1f, 0.0f};
    DeliverNow({1, 1, 3, 1});
    // Four places 1 m apart are centred on the spot's x of 10, so they run from 10 - 1.5 = 8.5 to
    // 11.5. The collider's bottom lies 0.1 below the origin, which lifts a sneaker box from 0.5 to
    // 0.6. Further boxes of one kind are numbered from 2.
    const struct {
        const char* name;
        float x;
        float y;
    } placed[] = {{"Sneakers", 8.5f, 0.6f},
                  {"Sneakers2", 9.5f, 0.6f},
                  {"Phones", 10.5f, 0.5f},
                  {"Sneakers3", 11.5f, 0.6f}};
    const std::vector<Collectable*> waiting = scene.Waiting();
    ASSERT_EQ(waiting.size(), 4u);
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        EXPECT_EQ(waiting[i]->object().name(), placed[i].name);
        ExpectNear(waiting[i]->object().position(), {placed[i].x, placed[i].y, 1}, 1e-4f, placed[i].name);
    }

    CarryAway(*waiting[1]);
    DeliverNow({1});
    SceneObject* refill = spot.deliveryPosition->FindChild("Sneakers2");
    ASSERT_NE(refill, nullptr) << "the name is free again";
    // The box carried away still exists, so comparing the objects proves that the name now belongs
    // to a new box.
    EXPECT_NE(refill, &waiting[1]->object());
    ExpectNear(refill->position(), {9.5f, 0.6f, 1}, 1e-4f, "on the place that was freed");
}

TEST_F(ManageDeliveryTest, AnOrderWithFourBoxesWaitingStartsNoCountdown) {
    DeliverNow({1, 1, 1, 1});
    ASSERT_EQ(WaitingCount(), 4u);
    // Hides the panel and marks the text by hand, so that a countdown started by the next order
    // would give itself away.
    spot.deliveryPanel->SetActive(false);
    spot.timerText->text = "unchanged";

    Order({3});
    EXPECT_FALSE(Open(spot.deliveryPanel));
    EXPECT_EQ(spot.timerText->text, "unchanged");
    EXPECT_FALSE(spot.stopLoop);
    CarryAway(*scene.Waiting()[0]);
    Play(2.5f);
    EXPECT_EQ(scene.WaitingIDs(), (std::vector<int>{1, 1, 1, 3})) << "delivered as soon as there is room";
}

TEST_F(ManageDeliveryTest, ANewOrderStartsTheOneCountdownOver) {
    Order({1});
    Play(10);
    Order({3});
    EXPECT_EQ(spot.timerText->text, "Next Delivery In 30");
    Play(5);
    // A second countdown running beside the first would take off two each second and read less
    // than 25 here.
    EXPECT_EQ(spot.timerText->text, "Next Delivery In 25") << "one second a second";
    Play(24.9f);
    EXPECT_EQ(WaitingCount(), 0u);
    // Now 30.4 s after the second order, which is past the second box at 30.25 s. The first order
    // was kept and is delivered ahead of the newer one.
    Play(0.5f);
    EXPECT_EQ(scene.WaitingIDs(), (std::vector<int>{1, 3}));
}

TEST_F(ManageDeliveryTest, InstantDeliveryChargesTheFeeAndSetsTheBoxesDownAtOnce) {
    const struct {
        const char* name;
        float balance;
        bool paid;
        float left;
    } cases[] = {{"enough coins", 250, true, 240}, {"too few coins", 9.99f, false, 9.99f}};
    for (const auto& c : cases) {
        SavedPrefs::SetCoins(c.balance);
        Log::Clear();
        Order({1, 3});
        std::vector<float> charged;
        // The callback writes to a local of this loop pass, so it is unsubscribed right after the
        // call that may raise the event.
        const auto told =
            ManageDelivery::fastDeliveryPaid.Subscribe([&](float fee) { charged.push_back(fee); });
        spot.InstantDelivery();
        ManageDelivery::fastDeliveryPaid.Unsubscribe(told);
        EXPECT_EQ(charged, c.paid ? std::vector<float>{10.0f} : std::vector<float>{}) << c.name;
        EXPECT_FLOAT_EQ(SavedPrefs::GetCoins(), c.left) << c.name;
        // No frame has run since the call, so the first box must have been set down inside
        // InstantDelivery itself.
        EXPECT_EQ(WaitingCount(), c.paid ? 1u : 0u) << c.name << ": the first box at once";
        EXPECT_EQ(Open(spot.deliveryPanel), !c.paid) << c.name;
        EXPECT_EQ(Open(spot.deliveryNoti), c.paid) << c.name;
        EXPECT_EQ(Open(spot.notEnoughCoinsToFastDeliverPanel), !c.paid) << c.name;
        EXPECT_EQ(Log::Contains("Not Enough Coins", LogLevel::Info), !c.paid) << c.name;
        Play(1.1f);
        EXPECT_EQ(WaitingCount(), c.paid ? 2u : 0u) << c.name;
        if (c.paid) {
            EXPECT_EQ(Guidance(), Instruction::kItemsAreDeliverd) << c.name << ": the countdown ends";
        } else {
            EXPECT_EQ(spot.timerText->text, "Next Delivery In 29") << c.name << ": the countdown goes on";
            // Brings the unpaid order to 30.6 s, past its second box at 30.25 s: a refused payment
            // neither stops nor restarts the countdown.
            Play(29.5f);
            EXPECT_EQ(WaitingCount(), 2u) << c.name;
        }
        for (Collectable* box : scene.Waiting()) CarryAway(*box);
        // The second row expects this notice closed and would otherwise see the one the first row
        // opened.
        spot.deliveryNoti->SetActive(false);
    }
}

// With nothing counting down there is nothing to speed up, so the call must leave the balance
// alone.
TEST_F(ManageDeliveryTest, NoChargeWithoutACountdown) {
    spot.InstantDelivery();
    EXPECT_FLOAT_EQ(SavedPrefs::GetCoins(), 250);
    EXPECT_FALSE(Open(spot.deliveryNoti));
}

TEST_F(ManageDeliveryTest, TheListIsSavedAsSoonAsItChangesWaitingBoxesFirst) {
    DeliverNow({1, 3});
    EXPECT_EQ(Saved(), (std::vector<int>{1, 3}));
    Order({2, 2, 2});
    EXPECT_EQ(Saved(), (std::vector<int>{1, 3, 2, 2, 2})) << "written with the order, before any quit";

    CarryAway(*scene.Waiting()[0]);
    // The saved list follows a box carried away on the next frame, unlike an order, which is
    // written at once.
    Frames(1);
    EXPECT_EQ(Saved(), (std::vector<int>{3, 2, 2, 2})) << "a box carried away is no longer saved";

    runtime.NotifyAppPaused(true);
    EXPECT_EQ(Saved(), (std::vector<int>{3, 2, 2, 2}));
}

TEST_F(ManageDeliveryTest, ARestartSetsTheSavedBoxesDownWithoutACountdown) {
    const auto run = [](Runtime& on, float seconds) {
        for (float t = 0; t < seconds; t += kTick) on.RunFrame(kTick);
    };
    {
        // Two boxes outside and three pending when the scene unloads.
        Runtime first;
        StockScene scene(first);
        run(first, kTick);
        // Called directly because the order event is static and would reach the fixture's own spot
        // as well.
        scene.spot->ItemsToDeliver({1, 3});
        scene.spot->InstantDelivery();
        run(first, 1.5f);
        scene.spot->ItemsToDeliver({2, 1, 2});
        run(first, kTick);
    }
    EXPECT_EQ(Saved(), (std::vector<int>{1, 3, 2, 1, 2}));

    Runtime restart;
    StockScene again(restart);
    // Two seconds would be far too short for a countdown, yet they suffice to set down four of the
    // five saved boxes; the fifth waits for room.
    run(restart, 2);
    EXPECT_EQ(again.WaitingIDs(), (std::vector<int>{1, 3, 2, 1}));
    EXPECT_EQ(again.spot->productID, (std::vector<int>{2}));
    EXPECT_FALSE(again.spot->deliveryPanel->activeSelf()) << "no countdown after a restart";
}

TEST_F(ManageDeliveryTest, AnIDWithoutABoxTemplateIsLoggedOnceAndDropped) {
    DeliverNow({99, 1});
    // The extra time gives the run the chance to try 99 again, which a second error line would
    // reveal. Dropping it also keeps it from blocking the 1 behind it.
    Play(6);
    EXPECT_EQ(scene.WaitingIDs(), (std::vector<int>{1}));
    EXPECT_TRUE(spot.productID.empty());
    EXPECT_EQ(ErrorsWith("99"), 1);
    EXPECT_EQ(Saved(), (std::vector<int>{1}));
    EXPECT_FALSE(spot.isDelivering);
}

TEST_F(ManageDeliveryTest, WithoutARegistryTheOrderStaysPending) {
    runtime.Destroy(scene.registry->object());
    Frames(1);
    Order({1, 3});
    // Goes past the end of the countdown. Without a registry no ID can be judged unknown, so the
    // order is kept and saved rather than dropped, and no error is logged.
    Play(33);
    EXPECT_EQ(WaitingCount(), 0u);
    EXPECT_EQ(spot.productID, (std::vector<int>{1, 3}));
    EXPECT_EQ(Saved(), (std::vector<int>{1, 3}));
    EXPECT_EQ(ErrorsWith(""), 0);
}

TEST_F(ManageDeliveryTest, ASpotDeactivatedMidWayCarriesOnWhenActiveAgain) {
    const struct {
        const char* when;
        float after;  // seconds after the order
        std::size_t waitingBefore;
    } cases[] = {{"during the countdown", 10, 0}, {"during a run", 30.1f, 1}};
    for (const auto& c : cases) {
        Order({1, 3, 2});
        Play(c.after);
        ASSERT_EQ(WaitingCount(), c.waitingBefore) << c.when;
        spot.object().SetActive(false);
        Play(40);
        spot.object().SetActive(true);
        // Too short for a countdown begun anew, whose third box would come at 30.5 s, so the spot
        // must have carried on from where it was.
        Play(30.1f);
        EXPECT_EQ(WaitingCount(), 3u) << c.when;
        EXPECT_FALSE(spot.isDelivering) << c.when;
        for (Collectable* box : scene.Waiting()) CarryAway(*box);
    }
}

TEST_F(ManageDeliveryTest, ABoughtCartArrivesAtTheSpot) {
    scene.laptop->Interact(*interactor);
    Frames(1);
    for (Product* row : scene.Rows()) row->AddToCartButton();
    scene.laptop->Buy();
    // The pending IDs come in the order of the laptop's rows, not sorted. The cart's 44.5 is the
    // whole charge, with no delivery fee on top.
    EXPECT_EQ(spot.productID, (std::vector<int>{2, 1, 3}));
    EXPECT_TRUE(scene.laptop->productID.empty());
    EXPECT_TRUE(Open(spot.deliveryPanel));
    EXPECT_FLOAT_EQ(SavedPrefs::GetCoins(), 250 - 44.5f);
}

}  // namespace
}  // namespace rt::testing
