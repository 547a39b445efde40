/*
 * Tests of the checkout counter, run against the rig the fixture builds: holding and leaving the
 * counter, the customer queue, and scanning items by tapping them. Most tests bring customers in
 * through the static event Customer::updateCustomers, run game time so that they can walk, and
 * then inject taps or the leave button. Payments come back through another static event, which the
 * test class records into a list. Expectations read the counter's public fields and the guidance
 * text on the prompt display.
 */
#include <gtest/gtest.h>

#include "interaction/Collectable.h"
#include "interaction/Instruction.h"
#include "state/TimeManager.h"
#include "tests/customers/CheckoutFixture.h"

namespace rt::testing {
namespace {

// One raise of receivePayment. The customer is kept as an address, so tests can check that it is
// the very same object.
struct PaymentCall {
    Customer* customer;
    float totalPrice;
    bool isCash;
};

class CheckoutCounterTest : public CheckoutFixture {
protected:
    // The base constructor has already placed the counter and the player, so the frame run here is
    // their first. The lambda captures this and the event is static, so the subscription must end
    // with the test object.
    CheckoutCounterTest() {
        paymentSubscription =
            CheckOutCounter::receivePayment.Subscribe([this](Customer& customer, float total, bool isCash) {
                payments.push_back({&customer, total, isCash});
            });
        Frames(1);
    }
    // Without this the static event would keep calling into a destroyed object during later tests.
    ~CheckoutCounterTest() override { CheckOutCounter::receivePayment.Unsubscribe(paymentSubscription); }

    // A customer at the counter spot, with the counter held.
    Customer& ServedCustomer(const std::vector<float>& prices) {
        Customer& customer = AddCustomer("Shopper", prices);
        Join(customer);
        // Game time for the customer to walk to the counter spot; holding comes after, so the
        // player finds a customer already waiting.
        RunFor(3);
        counter->HoldCounter(*interactor);
        // Lets the frame in which the counter was taken pass, so later input counts as new.
        Frames(1);
        return customer;
    }
    // The index is into the items not yet scanned. A scan removes its entry, so fetch the
    // references you need before the first tap.
    SceneObject& ItemOf(Customer& customer, std::size_t index) { return *customer.pickedItems[index].item; }
    // A solid box of the world halfway between the counter camera and `item`.
    SceneObject& WallBefore(const SceneObject& item) {
        Runtime::Construction build(runtime);
        SceneObject& box = runtime.CreateObject("Wall");
        // With the camera at the origin and a first item at (-1, 0, -2), the box is centred at
        // (-0.5, 0, -1). Being 0.5 m wide, it reaches to z = -1.25 and stays clear of the item's
        // unit box, which starts at z = -1.5.
        box.SetPosition(0.5f * (camera->object().position() + item.position()));
        box.Add<BoxCollider>().size = Vec3(0.5f);
        return box;
    }

    std::vector<PaymentCall> payments;
    SubscriptionId paymentSubscription = 0;
};

TEST_F(CheckoutCounterTest, HoldingSwitchesToTheCounterViewAndLeavingSwitchesBack) {
    counter->Interact(*interactor);
    EXPECT_TRUE(counter->isEquiped);
    EXPECT_TRUE(camera->object().activeSelf());
    EXPECT_FALSE(interactor->object().activeSelf());
    EXPECT_FALSE(controller->activeSelf());
    EXPECT_TRUE(leaveButton->activeSelf());
    EXPECT_EQ(counter->player.get(), interactor);
    EXPECT_EQ(Guidance(), Instruction::kWaitForCustomers);

    // The press that took the counter is no leave; a later one is.
    Frames(1);
    EXPECT_TRUE(counter->isEquiped);
    PressLeave();
    EXPECT_FALSE(counter->isEquiped);
    EXPECT_FALSE(camera->object().activeSelf());
    EXPECT_TRUE(interactor->object().activeSelf());
    EXPECT_TRUE(controller->activeSelf());
    EXPECT_FALSE(leaveButton->activeSelf());
}

TEST_F(CheckoutCounterTest, CarryingABoxShowsNoPromptAndCannotHoldTheCounter) {
    {
        Runtime::Construction build(runtime);
        interactor->collectedItem = runtime.CreateObject("Box").Add<Collectable>();
    }
    Frames(1);
    counter->SetFocus(*interactor);
    EXPECT_FALSE(promptPanel->activeSelf());
    EXPECT_FALSE(interactButton->activeSelf());
    counter->Interact(*interactor);
    EXPECT_FALSE(counter->isEquiped);

    // With the hands empty again, the same SetFocus call now shows the prompt, so the carried box
    // alone made the difference.
    interactor->collectedItem.Reset();
    counter->SetFocus(*interactor);
    EXPECT_TRUE(promptPanel->activeSelf());
    EXPECT_EQ(display->promptText->text, "Hold Counter");
    EXPECT_TRUE(interactButton->activeSelf());
}

TEST_F(CheckoutCounterTest, EverySecondLeaveRequestsOneInterstitial) {
    CountingTrigger* trigger = nullptr;
    {
        Runtime::Construction build(runtime);
        trigger = &runtime.CreateObject("AdTrigger").Add<CountingTrigger>();
    }
    // The reference is static and outlives the test, so each ad test sets or resets it for itself.
    InterAd::showInterAd = *trigger;
    std::vector<int> requestsAfterLeave;
    for (int leave = 0; leave < 4; ++leave) {
        counter->HoldCounter(*interactor);
        Frames(1);
        PressLeave();
        requestsAfterLeave.push_back(trigger->requests);
    }
    // Running totals, not single requests: the first leave adds nothing, the second asks for an
    // ad, the third adds nothing and the fourth asks again.
    EXPECT_EQ(requestsAfterLeave, (std::vector<int>{0, 1, 1, 2}));

    // A leave by the next day is no press: no count.
    counter->HoldCounter(*interactor);
    Frames(1);
    TimeManager::startNextDay.Raise();
    EXPECT_FALSE(counter->isEquiped);
    EXPECT_TRUE(interactor->object().activeSelf()) << "the player is back on foot";
    // The four presses made two full pairs, so a fifth counted leave would show here as 1.
    EXPECT_EQ(counter->adCounter, 0);
}

TEST_F(CheckoutCounterTest, WithoutATriggerTheAdRequestDoesNothing) {
    InterAd::showInterAd.Reset();
    // Two leaves are needed, because the second one is where the request is made.
    for (int leave = 0; leave < 2; ++leave) {
        counter->HoldCounter(*interactor);
        Frames(1);
        PressLeave();
    }
    EXPECT_FALSE(counter->isEquiped);
}

TEST_F(CheckoutCounterTest, LeavingWithACustomerQueuedAsksToDealWithCustomers) {
    Customer& customer = AddCustomer("Shopper", {1});
    Join(customer);
    RunFor(3);
    ASSERT_EQ(counter->customersInQueue, 1);
    counter->HoldCounter(*interactor);
    // Called directly with no button press, so the guidance is checked in the same frame.
    counter->LeaveCounter();
    EXPECT_EQ(Guidance(), Instruction::kDealCustomers);
}

TEST_F(CheckoutCounterTest, TheQueueMovesCustomersToTheirPlacesInJoiningOrder) {
    Customer& first = AddCustomer("First", {1});
    Customer& second = AddCustomer("Second", {1});
    Join(first);
    Join(second);
    Join(first);  // a second join is ignored
    EXPECT_EQ(counter->customers.size(), 2u);
    EXPECT_EQ(first.checkOutCounter.get(), counter);
    RunFor(4);
    // This counts the customers given a place, whereas customers lists those who joined; the two
    // can differ until the queue has moved.
    EXPECT_EQ(counter->customersInQueue, 2);
    EXPECT_TRUE(first.reachedCounter);
    EXPECT_EQ(first.targetPos.get(), places[0]);
    EXPECT_FALSE(second.reachedCounter);
    EXPECT_EQ(second.targetPos.get(), places[1]);

    // The first leaves: the second moves up to the counter spot.
    Leave(first);
    EXPECT_EQ(Guidance(), Instruction::kTapOnItemsToBill);
    RunFor(3);
    ASSERT_EQ(counter->customers.size(), 1u);
    EXPECT_EQ(counter->customers[0].get(), &second);
    EXPECT_TRUE(second.reachedCounter);
    EXPECT_EQ(second.targetPos.get(), places[0]);
}

TEST_F(CheckoutCounterTest, AHeadLeavingBeforeItsPlaceIsCountedStillLetsTheNextMoveUp) {
    Customer& first = AddCustomer("First", {1});
    Customer& second = AddCustomer("Second", {1});
    Join(first);
    Join(second);
    // Gone before the queue move counted its place: the count is still 0.
    Leave(first);
    // The leave must not take away a place that was never counted, or the count would drop to -1.
    EXPECT_EQ(counter->customersInQueue, 0);
    RunFor(4);
    ASSERT_EQ(counter->customers.size(), 1u);
    EXPECT_TRUE(second.reachedCounter) << "the new head goes to the counter spot";
    EXPECT_EQ(second.targetPos.get(), places[0]);
}

TEST_F(CheckoutCounterTest, ACustomerJoiningAFullQueueWaitsUntilAPlaceFrees) {
    // One place makes the queue full with a single customer; the one kept is places[0], the
    // counter spot.
    counter->queuPositions.resize(1);
    Customer& first = AddCustomer("First", {1});
    Customer& second = AddCustomer("Second", {1});
    Join(first);
    RunFor(3);
    Join(second);
    RunFor(3);
    // The second customer is in the queue but has no target until the first one leaves.
    EXPECT_FALSE(second.targetPos);

    Leave(first);
    RunFor(3);
    EXPECT_TRUE(second.reachedCounter);
    EXPECT_EQ(second.targetPos.get(), places[0]);
}

TEST_F(CheckoutCounterTest, TheLastCustomerLeavingAnEmptyStoreSendsThePlayerToTheLaptop) {
    Customer& customer = AddCustomer("Shopper", {1});
    Join(customer);
    RunFor(3);
    Leave(customer);
    EXPECT_EQ(counter->customersInQueue, 0);
    EXPECT_EQ(Guidance(), Instruction::kHeadToTheLaptop);
    Leave(customer);  // no longer listed: ignored
    EXPECT_EQ(counter->customersInQueue, 0);
}

TEST_F(CheckoutCounterTest, ScanningAddsEachPriceAndRaisesThePaymentAfterTheLastItem) {
    Customer& customer = ServedCustomer({2.5f, 3});
    // Both references are taken up front, since the first scan shifts the second item to index 0.
    SceneObject& first = ItemOf(customer, 0);
    SceneObject& second = ItemOf(customer, 1);
    TapOn(first);
    EXPECT_EQ(totalText->text, "$2.5");
    EXPECT_EQ(customer.pickedItems.size(), 1u);
    EXPECT_TRUE(payments.empty());
    TapOn(second);
    EXPECT_EQ(totalText->text, "$5.5");
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].customer, &customer);
    EXPECT_FLOAT_EQ(payments[0].totalPrice, 5.5f);
    EXPECT_TRUE(counter->payingCash);
    // The sum is cleared once the payment is raised, while the text still shows $5.5 and the event
    // has carried 5.5.
    EXPECT_FLOAT_EQ(counter->totalPrice, 0);
    // Either way of paying is accepted, and the guidance must match the one raised. Note that
    // payingCash is set in both cases.
    EXPECT_EQ(Guidance(), payments[0].isCash ? Instruction::kGiveChange : Instruction::kEnterAmountOnMachine);

    // The scanned items hop to the scanned spot and are gone.
    RunFor(1);
    EXPECT_EQ(runtime.FindPath("ShopperItem0"), nullptr);
    EXPECT_EQ(runtime.FindPath("ShopperItem1"), nullptr);
}

TEST_F(CheckoutCounterTest, TapsThatMustNotScanAreIgnored) {
    Customer& served = ServedCustomer({1, 2});
    Customer& next = AddCustomer("Next", {4});
    // Captured by reference, because the wall exists only once its case is arranged, and the
    // restore step has to destroy that same object.
    SceneObject* wall = nullptr;
    Join(next);
    // Each case sets up one obstacle, taps the target and undoes the obstacle, so that the next
    // case starts from the same state.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> restore;
        SceneObject* target;
    };
    const std::vector<Case> cases = {
        {"an item of the second customer", [] {}, [] {}, &ItemOf(next, 0)},
        {"while paused", [] { GamePlayBtns::isPaused = true; }, [] { GamePlayBtns::isPaused = false; },
         &ItemOf(served, 0)},
        {"a press on a widget", [this] { widgets.active = true; }, [this] { widgets.active = false; },
         &ItemOf(served, 0)},
        {"while paying", [this] { counter->payingCash = true; }, [this] { counter->payingCash = false; },
         &ItemOf(served, 0)},
        {"an item behind a wall", [this, &served, &wall] { wall = &WallBefore(ItemOf(served, 0)); },
         [this, &wall] { runtime.Destroy(*wall); }, &ItemOf(served, 0)},
    };
    for (const Case& tap : cases) {
        tap.arrange();
        TapOn(*tap.target);
        tap.restore();
        EXPECT_EQ(served.pickedItems.size(), 2u) << tap.what;
        EXPECT_EQ(next.pickedItems.size(), 1u) << tap.what;
        EXPECT_FLOAT_EQ(counter->totalPrice, 0) << tap.what;
    }
}

TEST_F(CheckoutCounterTest, WithNobodyQueuedTapsDoNothing) {
    // This customer never joins, so its item lies in view of the camera but belongs to nobody in
    // the queue.
    Customer& loner = AddCustomer("Loner", {1});
    counter->HoldCounter(*interactor);
    Frames(1);
    TapOn(ItemOf(loner, 0));
    EXPECT_EQ(loner.pickedItems.size(), 1u);
    EXPECT_TRUE(payments.empty());
}

TEST_F(CheckoutCounterTest, AfterTheLastItemTapsWaitUntilTheCustomerSetsOff) {
    Customer& customer = ServedCustomer({1});
    TapOn(ItemOf(customer, 0));
    ASSERT_EQ(payments.size(), 1u);
    Customer& next = AddCustomer("Next", {2});
    // Put straight into the list, past the join event, so the head has an unscanned item while the
    // payment is still open. The entry is erased again below so that the paying customer is the
    // head when it leaves.
    counter->customers.insert(counter->customers.begin(), Ref<Customer>(next));
    TapOn(ItemOf(next, 0));
    EXPECT_EQ(next.pickedItems.size(), 1u);
    counter->customers.erase(counter->customers.begin());

    // Setting off ends the payment at once; the customer's place in the queue is checked only
    // after some game time has run.
    customer.MoveToStartPos();
    EXPECT_FALSE(counter->payingCash);
    RunFor(1.5f);
    EXPECT_TRUE(counter->customers.empty());
    EXPECT_EQ(counter->customersInQueue, 0);
}

}  // namespace
}  // namespace rt::testing
