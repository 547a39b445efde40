#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/BoxTemplates.h"
#include "content/CheckoutScreens.h"
#include "content/FreeModeScene.h"
#include "content/Shoppers.h"
#include "customers/CheckOutCounter.h"
#include "customers/CounterTop.h"
#include "customers/Customer.h"
#include "customers/CustomerManger.h"
#include "customers/PaymentManager.h"
#include "interaction/Instruction.h"
#include "interaction/Interactor.h"
#include "runtime/core/Camera.h"
#include "runtime/core/NumberText.h"
#include "runtime/physics/Collider.h"
#include "runtime/ui/UiService.h"
#include "saved/SavedPrefs.h"
#include "store/SaleStore.h"
#include "store/Shelf.h"
#include "store/StoreStatus.h"
#include "tests/content/ContentFixture.h"

namespace rt::testing {
namespace {

constexpr const char* kShelves = "Store/ElectronicStore/Shelves/";
constexpr const char* kPayment = "Checkout/Payment/";
// Where the boxes of the scenario are set down, on the pavement in front of the store.
const Vec3 kDropOff{-3.0f, 0.6f, 9.0f};
// Customers are slow to arrive and to shop: the waits run at a coarser frame.
constexpr float kWaitFrame = 1.0f / 30.0f;

// Trade in the free-mode store, headless: the player stocks two shelves from the boxes on
// the pavement, opens the store at its sign and takes the counter; customers come, shop and queue; each
// served customer's items are tapped one by one and paid for in cash (change counted out on the money
// buttons) or by card (the total typed on the terminal), until both kinds of sale have been made.
class SaleScenarioTest : public ContentFixture {
protected:
    void SetUp() override {
        SaleStore::kStorePurchased.Set(1);
        Load(content::FreeModeScene::kName, 2);
        counter = At("Store/ElectronicStore/Checkout/Counter").Get<CheckOutCounter>();
        payment = At("Checkout/Payment").Get<PaymentManager>();
        spawner = At(content::Shoppers::kRootName).Get<CustomerManger>();
    }

    // Sets a box of the product down on the pavement, as a delivery does, and carries it to its shelf;
    // its units hop on and the emptied box is thrown away.
    void Stock(const std::string& box, const std::string& shelfName) {
        SceneObject* carton = nullptr;
        {
            Runtime::Construction build(runtime);
            carton = &runtime.Copy(At(std::string(content::BoxTemplates::kRootName) + "/" + box), nullptr,
                                   kDropOff, IdentityQuat());
        }
        RunFor(1.0f);
        AimPlayer({carton->position().x, 0.3f, carton->position().z + 1.3f}, carton->position());
        Frames(2);
        input.KeyTap("I");
        Frames(30);
        ASSERT_TRUE(interactor().isPicked) << box;
        Shelf& shelf = *At(kShelves + shelfName).Get<Shelf>();
        const Vec3 face = shelf.object().position() + Vec3(0.0f, 0.3f, 0.3f);
        AimPlayer({face.x, 0.35f, face.z + 1.4f}, face);
        Frames(2);
        input.KeyTap("I");
        RunFor(4.0f);
        input.KeyTap("T");
        Frames(5);
        ASSERT_FALSE(interactor().isPicked) << box;
        for (const auto& unit : shelf.placedItems) stock.emplace_back(unit);
    }
    void UseSign() {
        SceneObject& sign = At("Store/ElectronicStore/StoreStatus");
        AimPlayer({sign.position().x, 0.3f, sign.position().z + 1.5f}, sign.position());
        Frames(2);
        input.KeyTap("I");
        Frames(2);
    }
    void HoldCounter() {
        const Vec3 at = counter->object().position();
        AimPlayer({at.x, 0.35f, at.z + 1.5f}, at);
        Frames(2);
        input.KeyTap("I");
        Frames(2);
    }
    Interactor& interactor() { return *At("Player").Get<Interactor>(); }

    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (float waited = 0.0f; waited < seconds; waited += kWaitFrame) {
            if (done()) return true;
            runtime.RunFrame(kWaitFrame);
        }
        return done();
    }
    // The customer at the counter spot once it has laid all its items out.
    Customer* ServedAndLaidOut() {
        if (counter->customers.empty() || !counter->customers.front()) return nullptr;
        Customer& served = *counter->customers.front();
        return served.reachedCounter && served.itemsPlaced ? &served : nullptr;
    }
    // Taps an item where the counter camera shows the middle of its collider.
    void TapOn(const SceneObject& item) {
        const auto* box = item.Get<BoxCollider>();
        const Vec3 centre = box ? item.TransformPoint(box->center) : item.position();
        input.Tap(Vec2(counter->counterCamera->WorldToScreenPoint(centre)));
        Frames(2);
    }
    void CountOutChange() {
        std::int64_t owed = Cents(payment->changeToGive);
        for (const float value : content::CheckoutScreens::kMoney) {
            for (; owed >= Cents(value); owed -= Cents(value)) {
                Click(std::string(kPayment) + "ChangePanel/Money" + FloatText(value));
            }
        }
        EXPECT_EQ(At(std::string(kPayment) + "ChangeScreen/ChangeGiven/Amount").Get<Text>()->text,
                  "$" + CentsText(payment->changeToGive));
        Click(std::string(kPayment) + "ChangePanel/Give");
    }
    void TypeTotal(float total) {
        for (const char c : CentsText(total)) {
            Click(std::string(kPayment) + "CardPanel/" +
                  (c == '.' ? std::string("KeyDot") : "Key" + std::string(1, c)));
        }
        Click(std::string(kPayment) + "CardPanel/KeyOk");
    }

    // Stocked units standing on a shelf's slots.
    int OnShelves() const {
        int count = 0;
        for (const auto& unit : stock) {
            if (unit && unit->parent() && unit->parent()->parent() && unit->parent()->parent()->Get<Shelf>())
                ++count;
        }
        return count;
    }
    int WithCustomers() const {
        int count = 0;
        for (const auto& customer : spawner->customers) {
            if (!customer) continue;
            for (const auto& picked : customer->pickedItems) count += picked.item ? 1 : 0;
        }
        return count;
    }

    CheckOutCounter* counter = nullptr;
    PaymentManager* payment = nullptr;
    CustomerManger* spawner = nullptr;
    std::vector<Ref<SceneObject>> stock;
};

TEST_F(SaleScenarioTest, CustomersShopQueueAndPayInCashAndByCard) {
    Stock("RunnerSneakersBox", "ShoesShelf");
    Stock("CottonShirtsBox", "ClothesShelf");
    ASSERT_EQ(stock.size(), 12u) << "six units on each shelf";
    const float start = SavedPrefs::GetCoins();

    UseSign();
    ASSERT_TRUE(At("Store/ElectronicStore/StoreStatus").Get<StoreStatus>()->isStoreOpen);
    HoldCounter();
    ASSERT_TRUE(counter->isEquiped);
    EXPECT_EQ(At("HUD/Guidance/Text").Get<Text>()->text, Instruction::kWaitForCustomers);

    float takings = 0;
    int sold = 0;
    int cashSales = 0;
    int cardSales = 0;
    for (int sale = 0; sale < 6 && (cashSales == 0 || cardSales == 0); ++sale) {
        ASSERT_TRUE(RunUntil([&] { return ServedAndLaidOut() != nullptr; }, 120.0f)) << "sale " << sale;
        Customer& served = *ServedAndLaidOut();
        // The last laid-out item settles on the counter top, each one resting on it.
        Frames(10);
        const float surface = counter->object().Get<CounterTop>()->surface;
        for (const auto& picked : served.pickedItems) {
            const auto& box = *picked.item->Get<BoxCollider>();
            EXPECT_NEAR(picked.item->TransformPoint(box.center).y - 0.5f * box.size.y, surface, 1e-3f);
        }
        const Text& total = *At("Checkout/LeaveCounter/Total/Amount").Get<Text>();
        // A cash customer's money goes into the wallet as it is handed over, with the last scan.
        const float before = SavedPrefs::GetCoins();
        float bill = 0;
        const std::vector<Customer::PickedItem> items = served.pickedItems;
        for (const auto& picked : items) {
            ASSERT_TRUE(picked.item);
            TapOn(*picked.item);
            bill += picked.price;
            EXPECT_FALSE(served.HoldsItem(*picked.item)) << "scanned";
            EXPECT_EQ(total.text, "$" + FloatText(bill));
        }
        sold += static_cast<int>(items.size());
        ASSERT_TRUE(counter->payingCash) << "the last item asks for the payment";
        EXPECT_EQ(Cents(payment->totalPrice), Cents(bill));

        if (At(std::string(kPayment) + "ChangePanel").activeSelf()) {
            CountOutChange();
            ++cashSales;
        } else {
            ASSERT_TRUE(At(std::string(kPayment) + "CardPanel").activeSelf());
            TypeTotal(bill);
            ++cardSales;
        }
        EXPECT_EQ(Cents(SavedPrefs::GetCoins() - before), Cents(bill)) << "sale " << sale;
        EXPECT_FALSE(counter->payingCash);
        EXPECT_FALSE(served.waitingInCheckOutQueue) << "on the way home";
        takings += bill;
        // The scanned items have hopped into the crate and gone; the served customer leaves the queue.
        RunFor(1.5f);
        for (const auto& picked : items) EXPECT_FALSE(picked.item) << "sold";
        for (const auto& queued : counter->customers) EXPECT_NE(queued.get(), &served);
        if (!counter->customers.empty()) {
            EXPECT_TRUE(RunUntil([&] { return counter->customers.front()->reachedCounter; }, 5.0f))
                << "the next customer moves up";
        }
    }
    EXPECT_GT(cashSales, 0);
    EXPECT_GT(cardSales, 0);
    EXPECT_EQ(Cents(SavedPrefs::GetCoins() - start), Cents(takings));
    EXPECT_EQ(At("HUD/Coins/Amount").Get<Text>()->text, WholeText(SavedPrefs::GetCoins()));

    // Nothing vanished: every unit stocked is on a shelf, with a customer, or sold.
    int gone = 0;
    for (const auto& unit : stock) gone += unit ? 0 : 1;
    EXPECT_EQ(gone, sold);
    EXPECT_EQ(OnShelves() + WithCustomers() + sold, static_cast<int>(stock.size()));
    const int shelved = At(std::string(kShelves) + "ShoesShelf").Get<Shelf>()->ItemCount() +
                        At(std::string(kShelves) + "ClothesShelf").Get<Shelf>()->ItemCount();
    EXPECT_EQ(shelved, OnShelves());
}

}  // namespace
}  // namespace rt::testing
