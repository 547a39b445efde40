#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "content/CheckoutScreens.h"
#include "content/DeliverySpot.h"
#include "content/FreeModeScene.h"
#include "content/TestRoomScene.h"
#include "customers/CheckOutCounter.h"
#include "customers/Customer.h"
#include "customers/PaymentManager.h"
#include "runtime/core/NumberText.h"
#include "saved/SavedPrefs.h"
#include "saved/Serialization.h"
#include "state/TimeManager.h"
#include "store/ManageDelivery.h"
#include "store/Shelf.h"
#include "tests/content/ContentFixture.h"

namespace rt::testing {
namespace {

constexpr const char* kShelves = "Store/ElectronicStore/Shelves/";
constexpr const char* kPayment = "Checkout/Payment/";
constexpr float kHourFrame = 1.0f / 20.0f;

// The free-mode store played headless through the automation interface, as a newcomer plays it: each
// step is a script of the commands a player's taps and keys come to.
class FullDayScenarioTest : public ContentFixture {
protected:
    FullDayScenarioTest() { Log::SetEchoToStderr(false); }
    ~FullDayScenarioTest() override { Log::SetEchoToStderr(true); }

    // Runs script lines in the game, at frames of `frame` seconds; a failing line fails the test with the
    // runner's message.
    void Play(std::string_view script, float frame = kFrame) {
        auto commands = app::ParseScript(script, "scenario");
        ASSERT_TRUE(commands) << commands.error();
        app::ScriptRunner runner(
            runtime, SettingsStore::Current(), [this, frame] { runtime.RunFrame(frame); }, "scenario");
        const Status played = runner.Run(commands.value());
        ASSERT_TRUE(played.ok()) << played.error();
    }
    void PlayTo(const std::function<bool()>& done, float seconds) {
        for (float waited = 0; waited < seconds && !done(); waited += 1.0f) Play("wait 1");
    }
    // Up to the end of the day, by the clock; the long hours go at a coarser frame.
    void PlayToClosingTime() {
        const TimeManager& clock = *At("DayClock").Get<TimeManager>();
        const float left = (static_cast<float>(clock.totalInGameMinutes) - clock.currentTime) *
                           clock.realSecondsPerInGameMinute;
        Play("wait " + FloatText(left + 1.0f), kHourFrame);
        ASSERT_TRUE(TimeManager::dayEnd);
    }
    int ShelfCount(const std::string& shelf) { return At(kShelves + shelf).Get<Shelf>()->ItemCount(); }
    std::vector<int> WaitingIDs() {
        return At(content::DeliverySpot::kRootName).Get<ManageDelivery>()->WaitingIDs();
    }
    std::vector<int> Pending() {
        return At(content::DeliverySpot::kRootName).Get<ManageDelivery>()->productID;
    }
    static std::vector<int> SavedDeliveries() {
        return Serialization<int>::LoadFrom(ManageDelivery::kSaveKey).value_or(std::vector<int>{});
    }

    // Serves the customer at the counter, whose items lie on it: taps each, then counts out the change or
    // types the total on the terminal. Answers the bill.
    float ServeAtCounter(Customer& served) {
        float bill = 0;
        std::string taps;
        for (const auto& picked : served.pickedItems) {
            taps += "tap-object " + ObjectPath(*picked.item) + "\nframes 2\n";
            bill += picked.price;
        }
        Play(taps);
        const auto& payment = *At("Checkout/Payment").Get<PaymentManager>();
        std::string pay;
        if (At(std::string(kPayment) + "ChangePanel").activeInTree()) {
            std::int64_t owed = Cents(payment.changeToGive);
            for (const float value : content::CheckoutScreens::kMoney) {
                for (; owed >= Cents(value); owed -= Cents(value))
                    pay += std::string("click ") + kPayment + "ChangePanel/Money" + FloatText(value) +
                           "\nframes 3\n";
            }
            pay += std::string("click ") + kPayment + "ChangePanel/Give\nframes 3\n";
        } else {
            for (const char c : CentsText(bill)) {
                pay += std::string("click ") + kPayment + "CardPanel/" +
                       (c == '.' ? std::string("KeyDot") : "Key" + std::string(1, c)) + "\nframes 3\n";
            }
            pay += std::string("click ") + kPayment + "CardPanel/KeyOk\nframes 3\n";
        }
        Play(pay);
        return bill;
    }
};

// Buying the store, ordering, the delivery and stocking: the first hour of a newcomer's day.
constexpr std::string_view kFirstHour = R"(
load-scene FreeMode
frames 5
expect-text HUD/Coins/Amount 250
expect-text HUD/Guidance/Text "Go To Dealer And Purchase Store."
aim Store/Dealer
key tap I
frames 3
click Popups/StoreOffer/Dialog/Buy
frames 3
expect Store/ElectronicStore active
expect Popups/Welcome inactive
# The dealer's tour of the store, in slow motion.
wait 15
expect-text HUD/Coins/Amount 100
click Popups/Welcome/Dialog/Ok
frames 3
expect Store/ElectronicStore/LaptopDesk/TutorialArrow active

aim Store/ElectronicStore/LaptopDesk/Laptop
key tap I
frames 3
expect Popups/OnlineStore active
expect Store/ElectronicStore/LaptopDesk/TutorialArrow inactive
click Popups/OnlineStore/Dialog/List/RunnerSneakersBox/Add
frames 3
expect-text Popups/OnlineStore/Dialog/Cart/Total $75
click Popups/OnlineStore/Dialog/Cart/Buy
frames 3
expect Popups/OnlineStore inactive
expect-text HUD/Coins/Amount 25
expect-text HUD/DeliveryPanel/Timer "Next Delivery In 30"
wait 30.5
expect HUD/DeliveryPanel inactive
expect HUD/DeliveryNotice active

aim Deliveries/RunnerSneakersBox
key tap I
frames 30
expect Player/Eye/PickUpPoint/RunnerSneakersBox active
aim Store/ElectronicStore/Shelves/ShoesShelf
key tap I
wait 4
aim Store/ElectronicStore/DustBin
key tap I
frames 30
aim Store/ElectronicStore/Shelves/ShoesShelf/PriceLabel
key tap I
frames 3
click Popups/PriceUI/SetPricePanel/Dialog/More
frames 3
click Popups/PriceUI/SetPricePanel/Dialog/More
frames 3
click Popups/PriceUI/SetPricePanel/Dialog/More
frames 3
click Popups/PriceUI/SetPricePanel/Dialog/More
frames 3
expect-text Popups/PriceUI/SetPricePanel/Dialog/Profit "20 %"
click Popups/PriceUI/SetPricePanel/Dialog/Confirm
frames 3
expect-text Store/ElectronicStore/Shelves/ShoesShelf/PriceLabel/PriceText $15
aim Store/ElectronicStore/StoreStatus
key tap I
frames 3
expect Store/ElectronicStore/StoreStatus/OpenTag active
aim Store/ElectronicStore/Checkout/Counter
key tap I
frames 3
expect Checkout/LeaveCounter active
)";

constexpr std::string_view kEndOfDay = R"(
expect HUD/EndDay active
expect-text HUD/Clock/Time "10:00 pm"
expect-text HUD/Clock/Day Monday
expect Store/ElectronicStore/StoreStatus/CloseTag active
click HUD/EndDay
frames 3
expect Fade/Cover active
wait 2.5
expect Fade/Cover inactive
expect HUD/EndDay inactive
expect-text HUD/Clock/Time "10:00 AM"
expect-text HUD/Clock/Day Tuesday
expect-pref CurrentDayIndex 1
)";

TEST_F(FullDayScenarioTest, ANewcomerPlaysAWholeDayFromTheDealerToTheNextMorning) {
    Play(kFirstHour);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(ShelfCount("ShoesShelf"), 6);
    EXPECT_TRUE(WaitingIDs().empty());

    // The customers come in, shop and queue; the first at the counter is served.
    const auto& counter = *At("Store/ElectronicStore/Checkout/Counter").Get<CheckOutCounter>();
    const auto atCounter = [&]() -> Customer* {
        if (counter.customers.empty() || !counter.customers.front()) return nullptr;
        Customer& first = *counter.customers.front();
        return first.reachedCounter && first.itemsPlaced ? &first : nullptr;
    };
    PlayTo([&] { return atCounter() != nullptr; }, 240.0f);
    ASSERT_NE(atCounter(), nullptr) << "a customer reaches the counter with the sneakers";
    Play("frames 10");
    Customer& served = *atCounter();
    const int bought = static_cast<int>(served.pickedItems.size());
    const float bill = ServeAtCounter(served);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Cents(SavedPrefs::GetCoins()), Cents(25 + bill)) << "the takings are in the wallet";
    Play("wait 1.5\nclick Checkout/LeaveCounter/Interact\nframes 3\nexpect Checkout/LeaveCounter inactive\n");

    PlayToClosingTime();
    const float coins = SavedPrefs::GetCoins();
    const int left = ShelfCount("ShoesShelf");
    EXPECT_LE(left, 6 - bought);
    Play(kEndOfDay);

    // The next morning: the same coins and stock, nobody about, the player back at the start.
    EXPECT_EQ(Cents(SavedPrefs::GetCoins()), Cents(coins));
    EXPECT_EQ(ShelfCount("ShoesShelf"), left);
    EXPECT_TRUE(WaitingIDs().empty());
    EXPECT_TRUE(Pending().empty());
    EXPECT_TRUE(counter.customers.empty());
    EXPECT_LT(glm::distance(At("Player").position(), At("DayClock").Get<TimeManager>()->fpsPlayerStartPos),
              0.05f);
    EXPECT_EQ(ErrorLines(), "");
}

// A day's stock left outside and on order, and a day gone by.
constexpr std::string_view kStockedDay = R"(
pref float Coins 1000
pref int StorePurchased 1
pref int IsTutorial 2
load-scene FreeMode
frames 5
aim Store/ElectronicStore/LaptopDesk/Laptop
key tap I
frames 3
click Popups/OnlineStore/Dialog/List/CityBackpackBox/Plus
frames 3
click Popups/OnlineStore/Dialog/List/CityBackpackBox/Plus
frames 3
click Popups/OnlineStore/Dialog/List/CityBackpackBox/Add
frames 3
click Popups/OnlineStore/Dialog/List/CottonShirtsBox/Plus
frames 3
click Popups/OnlineStore/Dialog/List/CottonShirtsBox/Plus
frames 3
click Popups/OnlineStore/Dialog/List/CottonShirtsBox/Add
frames 3
expect-text Popups/OnlineStore/Dialog/Cart/Total $414
click Popups/OnlineStore/Dialog/Cart/Buy
frames 3
click HUD/DeliveryPanel/Pay
wait 1.5
aim Deliveries/CityBackpackBox
key tap I
frames 30
aim Store/ElectronicStore/Shelves/BagsShelf
key tap I
wait 4
aim Store/ElectronicStore/DustBin
key tap I
frames 30
wait 2.5
expect-text HUD/Coins/Amount 576
)";

// The scene starts again after a clean unload, or after a kill, which runs no unload at all and leaves
// the settings as they were written up to then.
class RestartScenarioTest : public FullDayScenarioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RestartScenarioTest, FindsTheCoinsShelvesDeliveriesAndWeekdayAsTheyWere) {
    const bool killed = GetParam();
    Play(kStockedDay);
    // The rest of the day passes in a moment: the last minute before closing time.
    TimeManager& clock = *At("DayClock").Get<TimeManager>();
    clock.currentTime = static_cast<float>(clock.totalInGameMinutes) - 0.5f;
    Play("wait 1\nclick HUD/EndDay\nframes 3\nwait 2.5\nexpect-text HUD/Clock/Day Tuesday\n");
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(ShelfCount("BagsShelf"), 3);
    // Two backpacks and two boxes of shirts wait; one more box of shirts is still to come.
    const std::vector<int> waiting = WaitingIDs();
    const std::vector<int> pending = Pending();
    ASSERT_EQ(waiting, (std::vector<int>{6, 6, 3, 3}));
    ASSERT_EQ(pending, (std::vector<int>{3}));

    if (killed) {
        // What was written so far goes into a fresh store; the old scene unloads against a store that is
        // thrown away.
        auto kept = SettingsStore::OpenInMemory();
        for (const SettingsStore::Entry& entry : SettingsStore::Current().Entries()) {
            if (const int* i = std::get_if<int>(&entry.value)) kept->SetInt(entry.key, *i);
            if (const float* f = std::get_if<float>(&entry.value)) kept->SetFloat(entry.key, *f);
            if (const std::string* text = std::get_if<std::string>(&entry.value))
                kept->SetString(entry.key, *text);
        }
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Play("load-scene " + std::string(content::TestRoomScene::kName) + "\nframes 1\n");
        SettingsStore::SetCurrent(std::move(kept));
    }
    std::vector<int> saved = waiting;
    saved.insert(saved.end(), pending.begin(), pending.end());
    EXPECT_EQ(SavedDeliveries(), saved) << "outside first, then on order";

    Play(R"(
load-scene FreeMode
frames 2
expect HUD/DeliveryPanel inactive
expect-text HUD/Clock/Time "10:00 AM"
expect-text HUD/Clock/Day Tuesday
expect-text HUD/Coins/Amount 576
wait 2
expect HUD/DeliveryPanel inactive
)");
    EXPECT_EQ(ShelfCount("BagsShelf"), 3);
    EXPECT_EQ(WaitingIDs(), waiting) << "set down again without a countdown";
    EXPECT_EQ(Pending(), pending);
}

INSTANTIATE_TEST_SUITE_P(Ends, RestartScenarioTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Killed" : "Clean"; });

}  // namespace
}  // namespace rt::testing
