/*
 * Checks how a sale is paid, from the opened payment screen to the coins, the panels and the saved
 * shelf record. Pay raises CheckOutCounter::receivePayment directly, while ScanUnitsOfAShelf goes
 * the long way through queue, counter and taps. Cash is credited in full when handed over and the
 * change is taken off by GiveChange; a card sale is credited once CardOk accepts the typed amount.
 * Amounts are compared in whole cents, since floats such as 12.34 are not exact. SavedPrefs and
 * TimeManager::canCloseStore are static state that the sales change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "customers/PayCash.h"
#include "customers/PaymentManager.h"
#include "runtime/core/NumberText.h"
#include "saved/SavedPrefs.h"
#include "saved/Serialization.h"
#include "sound/GameSounds.h"
#include "state/ManageCoins.h"
#include "state/TimeManager.h"
#include "store/Shelf.h"
#include "tests/customers/CheckoutFixture.h"

namespace rt::testing {
namespace {

class PaymentManagerTest : public CheckoutFixture {
protected:
    PaymentManagerTest() {
        // The tests provoke log messages on purpose. The echo is switched off for their duration,
        // and the destructor switches it on again.
        Log::SetEchoToStderr(false);
        SavedPrefs::SetCoins(100);
        Runtime::Construction build(runtime);
        wallet = &runtime.CreateObject("Wallet").Add<ManageCoins>();
        SceneObject& ui = runtime.CreateObject("Payment");
        payment = &ui.Add<PaymentManager>();
        payment->changePanel = Panel("ChangePanel", ui);
        payment->changeScreen = Panel("ChangeScreen", ui);
        payment->cardPanel = Panel("CardPanel", ui);
        payment->incorrectAmountPanel = Panel("IncorrectAmount", ui);
        payment->terminalText = runtime.CreateObject("Terminal", &ui).Add<Text>();
        payment->cashReceivedText = runtime.CreateObject("CashReceived", &ui).Add<Text>();
        payment->changeToGiveText = runtime.CreateObject("ChangeToGive", &ui).Add<Text>();
        payment->changeGivenText = runtime.CreateObject("ChangeGiven", &ui).Add<Text>();
        payment->totalAmountText = runtime.CreateObject("TotalAmount", &ui).Add<Text>();
        payment->centSound = Sound("Cent", ui);
        payment->dollarSound = Sound("Dollar", ui);
    }
    SceneObject& Panel(const std::string& name, SceneObject& parent) {
        SceneObject& panel = runtime.CreateObject(name, &parent);
        // Panels start hidden, so a visible one proves that the payment opened it.
        panel.SetActive(false);
        return panel;
    }
    AudioSource& Sound(const std::string& name, SceneObject& parent) {
        auto& source = runtime.CreateObject(name, &parent).Add<AudioSource>();
        // The same clip serves both sources, because the tests ask which source is playing and not
        // what is heard.
        source.SetClipByName(GameSounds::kDoor);
        return source;
    }
    // A customer waiting at the counter whose payment screen is open.
    Customer& Pay(float total, bool isCash) {
        Customer& customer = AddCustomer("Shopper", {});
        customer.waitingInCheckOutQueue = true;
        // Read before the event is raised, because a cash payment is credited while the event is
        // handled. Read later, Gained() would miss the cash.
        coinsBefore = SavedPrefs::GetCoins();
        CheckOutCounter::receivePayment.Raise(customer, total, isCash);
        return customer;
    }
    // Counts out the change due with the money buttons, largest first.
    void CountOutChange() {
        static const std::vector<std::int64_t> kNotes = {5000, 2000, 1000, 500, 200, 100, 50, 10, 5, 1};
        // Counting in whole cents makes the loop end at exactly 0, which repeated subtraction of
        // floats such as 0.1 would not guarantee.
        std::int64_t left = Cents(payment->changeToGive);
        for (std::int64_t note : kNotes) {
            // Takes each note as often as it fits. 37.66 is 3766 cents and becomes 20, 10, 5, 2,
            // 0.5, 0.1, 0.05 and 0.01; the 1-cent coin settles whatever is left.
            for (; left >= note; left -= note) payment->AddChange(static_cast<float>(note / 100.0));
        }
    }
    // A customer at the counter, which the player holds, with both units of the shelf "Aisle/Shelf" (saved
    // under "AisleShelf") laid out in front of the counter camera; every unit scanned and the hops over.
    Customer& ScanUnitsOfAShelf() {
        {
            Runtime::Construction build(runtime);
            shelf = &runtime.CreateObject("Shelf", &runtime.CreateObject("Aisle")).Add<Shelf>();
            shelf->itemInfo = {7, "Socks", "Clothes", 5};
        }
        // The shelf takes its key and restores nothing in its first frame; it is stocked afterwards.
        Customer& customer = AddCustomer("Shopper", {});
        for (int i = 0; i < 2; ++i) {
            shelf->placedItems.emplace_back(Solid("Unit" + std::to_string(i), shelf->object()));
        }
        bool canPickAnother = true;
        // Empties the shelf until PickItem returns null. The units land at x = -1.0 and x = 0.2,
        // 1.2 apart, so they do not share a spot.
        for (int i = 0; SceneObject* unit = shelf->PickItem(canPickAnother); ++i) {
            unit->SetParent(nullptr);
            unit->SetPosition({static_cast<float>(i) * 1.2f - 1.0f, 0, -2});
            customer.pickedItems.push_back({*unit, 5, "Socks", *shelf});
        }
        Join(customer);
        RunFor(3);
        counter->HoldCounter(*interactor);
        Frames(1);
        // A copy, because scanning takes units out of customer.pickedItems, and a loop over the
        // live list would run on a vector that changes beneath it.
        const std::vector<Customer::PickedItem> items = customer.pickedItems;
        for (const Customer::PickedItem& picked : items) TapOn(*picked.item);
        RunFor(1);
        return customer;
    }
    SceneObject& Solid(const std::string& name, SceneObject& parent) {
        SceneObject& object = runtime.CreateObject(name, &parent);
        object.SetLayer(Layers::NameToLayer("Interactable"));
        object.Add<BoxCollider>();
        return object;
    }
    // Pays the way the customer chose.
    void TakePayment() {
        // The visible panel tells which way the customer chose: the change panel stands for cash,
        // and otherwise the total is typed at the terminal.
        if (Shown(payment->changePanel)) {
            CountOutChange();
            payment->GiveChange();
            return;
        }
        // Typed one key at a time, as on the terminal: 12.34 is entered as 1, 2, point, 3, 4.
        for (char key : CentsText(payment->totalPrice)) payment->EnterAmount(std::string(1, key));
        payment->CardOk();
    }
    // The units the shelf's stored record holds, as the next run would restore them.
    int SavedUnits() const {
        int units = 0;
        // A record that cannot be loaded counts as no units, so a result of 0 does not tell a
        // missing record from an empty one.
        for (const ShelfInfo& record :
             Serialization<ShelfInfo>::LoadFrom(shelf->fileName).value_or(std::vector<ShelfInfo>{})) {
            units += record.itemCount;
        }
        return units;
    }
    ~PaymentManagerTest() override { Log::SetEchoToStderr(true); }
    static bool Shown(const Ref<SceneObject>& panel) { return panel->activeSelf(); }
    // For a cash sale this is the whole sum handed over until the change is given, and the price
    // afterwards.
    float Gained() const { return SavedPrefs::GetCoins() - coinsBefore; }

    ManageCoins* wallet = nullptr;
    PaymentManager* payment = nullptr;
    Shelf* shelf = nullptr;
    float coinsBefore = 0;
};

TEST_F(PaymentManagerTest, CashHandedOverIsCreditedAndTheExactChangeSettlesTheSale) {
    Customer& customer = Pay(12.34f, true);
    EXPECT_TRUE(Shown(payment->changePanel));
    EXPECT_TRUE(Shown(payment->changeScreen));
    const float cash = payment->cashReceived;
    EXPECT_GE(cash, 12.34f);
    // The customer may hand over at most 100 more than the total: 12.34 + 100.
    EXPECT_LE(cash, 112.34f);
    // Cash has to be a whole number of cents, or no set of coins could make up the change exactly.
    // The tolerance covers float rounding only.
    EXPECT_NEAR(static_cast<double>(cash) * 100.0, static_cast<double>(Cents(cash)), 1e-3);
    EXPECT_FLOAT_EQ(Gained(), cash);
    EXPECT_EQ(payment->cashReceivedText->text, "$" + FloatText(cash));
    EXPECT_EQ(payment->changeToGiveText->text, "$" + CentsText(cash - 12.34f));
    EXPECT_TRUE(TimeManager::canCloseStore);

    CountOutChange();
    payment->GiveChange();
    EXPECT_FALSE(Shown(payment->incorrectAmountPanel));
    EXPECT_FALSE(Shown(payment->changePanel));
    EXPECT_EQ(payment->changeGivenText->text, "$0.00");
    EXPECT_EQ(payment->changeToGiveText->text, "$0.00");
    EXPECT_EQ(payment->totalAmountText->text, "$0.0");
    // The change has been taken off again. With 50 handed over, the wallet gains 50 and loses
    // 37.66, which leaves 12.34.
    EXPECT_EQ(Cents(Gained()), 1234);
    EXPECT_FALSE(customer.waitingInCheckOutQueue);
}

TEST_F(PaymentManagerTest, FiftyForTwelveThirtyFourNeedsThirtySevenSixtySix) {
    Pay(12.34f, true);
    // Replaces the change due for the random cash with the change for a 50 note, so that the coins
    // below are known.
    payment->changeToGive = 50 - 12.34f;
    EXPECT_EQ(CentsText(payment->changeToGive), "37.66");
    // These add up to 37.65, one cent short of 37.66, the smallest difference that must be
    // refused.
    for (float coin : {20.0f, 10.0f, 5.0f, 2.0f, 0.5f, 0.1f, 0.05f}) payment->AddChange(coin);
    payment->GiveChange();
    EXPECT_TRUE(Shown(payment->incorrectAmountPanel));
    EXPECT_TRUE(Log::Contains("Incorrect amount!", LogLevel::Info));
    EXPECT_EQ(payment->changeGivenText->text, "$37.65");
    EXPECT_TRUE(Shown(payment->changePanel));

    payment->IncorrectAmountButton();
    EXPECT_FALSE(Shown(payment->incorrectAmountPanel));
    // The refused 37.65 still counts, so one more cent completes the change. Had the refusal
    // cleared it, the sale would not settle here.
    payment->AddChange(0.01f);
    payment->GiveChange();
    EXPECT_FALSE(Shown(payment->changePanel));
}

TEST_F(PaymentManagerTest, ClearStartsTheCountingOver) {
    Pay(5, true);
    payment->AddChange(2);
    payment->Clear();
    EXPECT_FLOAT_EQ(payment->changeGiven, 0);
    EXPECT_EQ(payment->changeGivenText->text, "$0.00");
}

TEST_F(PaymentManagerTest, TheTerminalShowsEachKeyAndTheDeleteKey) {
    Pay(15, false);
    EXPECT_TRUE(Shown(payment->cardPanel));
    EXPECT_EQ(payment->terminalText->text, "$");
    EXPECT_FALSE(TimeManager::canCloseStore);
    std::vector<std::string> shown;
    // The x deletes the last character: 12 goes back to 1, and the 5 then makes 15.
    for (const char* key : {"1", "2", "x", "5"}) {
        payment->EnterAmount(key);
        shown.push_back(payment->terminalText->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"$1", "$12", "$1", "$15"}));

    payment->EnterAmount("X");
    payment->EnterAmount("X");
    // Two deletions have emptied the entry of 15. The marker text shows that a further delete key
    // does nothing at all, since a redraw would have overwritten it with "$".
    payment->terminalText->text = "untouched";
    payment->EnterAmount("x");
    EXPECT_EQ(payment->enteredAmount, "");
    EXPECT_EQ(payment->terminalText->text, "untouched");
}

TEST_F(PaymentManagerTest, TheCardAmountMustMatchTheTotalToTheCent) {
    enum class Outcome { Accepted, Refused, NotANumber };
    struct Case {
        std::string typed;
        Outcome outcome;
    };
    // 12.341 rounds to 1234 cents and passes, while 12.35 is one cent off. Eighteen digits still
    // form a number and are refused as a wrong amount; sixty nines, about 1e60, are beyond the
    // range of a float and count as no number. Text that is no number leaves the card panel open
    // without the incorrect-amount panel.
    const std::vector<Case> cases = {
        {"12.34", Outcome::Accepted},
        {"12.341", Outcome::Accepted},
        {"12.3", Outcome::Refused},
        {"12.35", Outcome::Refused},
        {"123456789012345678", Outcome::Refused},
        {"", Outcome::NotANumber},
        {".", Outcome::NotANumber},
        {"1..2", Outcome::NotANumber},
        {"12.3.4", Outcome::NotANumber},
        {std::string(60, '9'), Outcome::NotANumber},
    };
    for (const Case& entry : cases) {
        Customer& customer = Pay(12.34f, false);
        // Starts each case with an empty entry, since a refused amount stays on the terminal.
        payment->enteredAmount.clear();
        for (char key : entry.typed) payment->EnterAmount(std::string(1, key));
        payment->CardOk();
        const bool accepted = entry.outcome == Outcome::Accepted;
        EXPECT_EQ(Shown(payment->cardPanel), !accepted) << entry.typed;
        EXPECT_EQ(Shown(payment->incorrectAmountPanel), entry.outcome == Outcome::Refused) << entry.typed;
        EXPECT_EQ(customer.waitingInCheckOutQueue, !accepted) << entry.typed;
        EXPECT_EQ(payment->enteredAmount, accepted ? "" : entry.typed) << entry.typed;
        // Pay reads the coins anew for each case, so the credit of an earlier accepted case does
        // not count here.
        EXPECT_EQ(Cents(Gained()), accepted ? 1234 : 0) << entry.typed;
        EXPECT_EQ(payment->terminalText->text, "$" + payment->enteredAmount) << entry.typed;
        // Closes the refusal panel, which would otherwise still be visible in the next case and be
        // taken for its result.
        payment->IncorrectAmountButton();
        runtime.Destroy(customer.object());
        Frames(1);
    }
    EXPECT_FALSE(TimeManager::canCloseStore);
}

TEST_F(PaymentManagerTest, MoneyButtonsPlayTheCentOrBanknoteSoundOnlyWithSoundOn) {
    Pay(1, true);
    struct Case {
        float sound;
        float amount;
        bool cent;
        bool dollar;
    };
    // A sound setting of 2 means on and 1 means off. The border between the two sounds is 1: 0.5
    // plays the cent sound, and 1 already plays the banknote sound.
    for (const Case& press : {Case{2, 0.5f, true, false}, Case{2, 1, false, true},
                              Case{1, 0.5f, false, false}, Case{1, 5, false, false}}) {
        // Both sources are stopped first, since a sound still playing from the press before would
        // pass for one of this press.
        payment->centSound->Stop();
        payment->dollarSound->Stop();
        SavedPrefs::SetSound(press.sound);
        payment->AddChange(press.amount);
        EXPECT_EQ(payment->centSound->IsPlaying(), press.cent) << press.sound << " " << press.amount;
        EXPECT_EQ(payment->dollarSound->IsPlaying(), press.dollar) << press.sound << " " << press.amount;
    }
}

TEST_F(PaymentManagerTest, AWalletShortOfTheChangeStillCompletesTheSale) {
    Customer& customer = Pay(10, true);
    // Emptied after the cash was credited, so the wallet cannot cover the change. The balance must
    // stop at 0 instead of going negative, and the customer must still be let go.
    SavedPrefs::SetCoins(0);
    CountOutChange();
    payment->GiveChange();
    EXPECT_FALSE(Shown(payment->changePanel));
    EXPECT_FALSE(customer.waitingInCheckOutQueue);
    EXPECT_FLOAT_EQ(SavedPrefs::GetCoins(), 0);
}

TEST_F(PaymentManagerTest, PayCashShowsCashOrCardAndGivesWholeCentsFromThePriceUp) {
    int cashShown = 0;
    for (int i = 0; i < 20; ++i) {
        // Declared outside the block so that it can be used after the construction scope has
        // closed, when the choice between cash and card is checked.
        PayCash* payCash = nullptr;
        {
            Runtime::Construction build(runtime);
            SceneObject& object = runtime.CreateObject("Payer" + std::to_string(i));
            payCash = &object.Add<PayCash>();
            payCash->cash = runtime.CreateObject("Cash", &object);
            payCash->card = runtime.CreateObject("Card", &object);
        }
        EXPECT_NE(payCash->cash->activeSelf(), payCash->card->activeSelf());
        EXPECT_EQ(payCash->isCashPayment, payCash->cash->activeSelf());
        cashShown += payCash->isCashPayment ? 1 : 0;
        // The price has to be set before the payment is asked for, as the amount is built up from
        // it.
        payCash->PriceToPay(7.25f);
        const float amount = payCash->GetPayment();
        EXPECT_GE(amount, 7.25f);
        // Here the extra is at most 50: 7.25 + 50.
        EXPECT_LE(amount, 57.25f);
        EXPECT_NEAR(static_cast<double>(amount) * 100.0, static_cast<double>(Cents(amount)), 1e-3);
    }
    // Twenty payers must include both kinds; a choice stuck on one would give 0 or 20.
    EXPECT_GT(cashShown, 0);
    EXPECT_LT(cashShown, 20);
}

TEST_F(PaymentManagerTest, ScannedUnitsStaySavedWithTheirShelfUntilThePaymentIsTaken) {
    Customer& customer = ScanUnitsOfAShelf();
    ASSERT_TRUE(customer.pickedItems.empty());
    ASSERT_TRUE(counter->payingCash) << "every unit scanned";
    // The units have left the shelf and been scanned, yet the record still counts both, because
    // they are not paid for.
    EXPECT_EQ(SavedUnits(), 2) << "a run cut off now finds the unpaid units back on the shelf";

    // Copied before paying, so the units can still be asked about afterwards. Their references
    // must then be empty, which shows that the objects are gone.
    const std::vector<Customer::PickedItem> scanned = customer.scannedItems;
    TakePayment();
    EXPECT_FALSE(customer.waitingInCheckOutQueue) << "paid";
    EXPECT_EQ(SavedUnits(), 0);
    for (const Customer::PickedItem& unit : scanned) EXPECT_FALSE(unit.item) << "sold";
}

TEST_F(PaymentManagerTest, ScannedUnitsSentHomeUnpaidLeaveTheShelfRecord) {
    Customer& customer = ScanUnitsOfAShelf();
    ASSERT_EQ(SavedUnits(), 2);
    // A reset without payment must drop the units from the record as well as from the customer.
    // Left in the record, they would be restored to the shelf in the next run.
    customer.ResetCustomer();
    EXPECT_EQ(SavedUnits(), 0);
    EXPECT_TRUE(customer.scannedItems.empty());
}

}  // namespace
}  // namespace rt::testing
