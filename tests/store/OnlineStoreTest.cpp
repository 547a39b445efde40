/*
 * Drives the laptop's online store from the player's side: rows are changed through their own
 * buttons, while buying, clearing and closing are called on the laptop itself. The usual path is
 * one frame to start the scene, opening the panel, setting a row's quantity and adding it, which
 * grows the cart's ID list, count and total. A purchase turns that cart into two events, the IDs
 * to deliver and the cost, and the fixture records both so that a test can tell a sale from a
 * refusal. Coins and the tutorial step are saved values outside the scene, so tests that need a
 * certain value store it before the call that depends on it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/InterAd.h"
#include "interaction/Instruction.h"
#include "saved/Data.h"
#include "saved/SavedPrefs.h"
#include "tests/store/StockFixture.h"
#include "tests/support/CountingTrigger.h"

namespace rt::testing {
namespace {

class OnlineStoreTest : public StockFixture {
protected:
    OnlineStoreTest() {
        // Both events are static and their handlers capture this, so the subscription IDs are kept
        // for the destructor. The vectors they fill already exist here, because member
        // initializers run before the constructor body.
        orders = OnlineStoreManager::itemsToDeliver.Subscribe(
            [this](const std::vector<int>& products) { ordered.push_back(products); });
        costs = OnlineStoreManager::stockOrdered.Subscribe([this](float cost) { paid.push_back(cost); });
    }
    // Without these calls the static events would keep handlers that point at a destroyed fixture,
    // and a purchase in a later test would write through them.
    ~OnlineStoreTest() override {
        OnlineStoreManager::itemsToDeliver.Unsubscribe(orders);
        OnlineStoreManager::stockOrdered.Unsubscribe(costs);
    }

    // The row of the template named `name`.
    Product& Row(const std::string& name) {
        for (Product* row : scene.Rows()) {
            if (row->nameText->text == name) return *row;
        }
        ADD_FAILURE() << "no row " << name;
        // A reference has to be returned even after the failure, so the first row stands in and
        // the test runs on, already marked as failed. This needs at least one row, since front()
        // on an empty vector is undefined.
        return *scene.Rows().front();
    }
    static void Press(Product& row, const char* button) {
        row.object().FindChild(button)->Get<Button>()->Click();
    }
    // Sets the row's quantity with its buttons and adds it to the cart.
    static void Add(Product& row, int quantity) {
        // The cap of 10 presses keeps a button that no longer changes the quantity from hanging
        // the test. A new row stands at 1, so asking for 3 presses Plus twice and asking for 0
        // presses Minus once.
        for (int i = 0; i < 10 && row.itemQuantity < quantity; ++i) Press(row, "Plus");
        for (int i = 0; i < 10 && row.itemQuantity > quantity; ++i) Press(row, "Minus");
        // A fatal assertion leaves only this helper: the Add press is skipped, but the calling
        // test carries on with the cart as it was.
        ASSERT_EQ(row.itemQuantity, quantity);
        Press(row, "Add");
    }
    // The player opens the store panel; its rows take their templates in the frame after.
    void OpenStore() {
        laptop.Interact(*interactor);
        Frames(1);
    }
    const std::string& CartText() const { return laptop.totalPriceText->text; }
    // Takes a pointer to member, so a test names a sound by its field and the lookup happens on
    // this scene's sound board.
    bool Playing(Ref<AudioSource> SoundController::*source) const {
        return (scene.sounds->*source)->IsPlaying();
    }

    OnlineStoreManager& laptop = *scene.laptop;
    // One entry per delivery event, with the box IDs in the order they were sent.
    std::vector<std::vector<int>> ordered;
    SubscriptionId orders = 0;
    // What each purchase cost, as stockOrdered told it.
    std::vector<float> paid;
    SubscriptionId costs = 0;
};

// Each row shows its box price, the units packed in the box and what one of them costs.
TEST_F(OnlineStoreTest, ListsOneRowPerBoxTemplateCheapestFirst) {
    Frames(1);
    OpenStore();
    // The unit cost is the box price divided by the units, so 30 / 3 gives $10.00. Box prices drop
    // trailing zeros ($12.5) while unit costs show two decimals ($12.50). The IDs run 2, 1, 3,
    // which shows that the order follows the price and not the ID.
    const struct {
        const char* name;
        int ID;
        const char* boxPrice;
        const char* units;
        const char* unitCost;
        const char* picture;
    } rows[] = {
        {"Cables", 2, "$2", "2 Units", "$1.00 Each", "Cables.png"},
        {"Sneakers", 1, "$12.5", "1 Unit", "$12.50 Each", "Sneakers.png"},
        {"Phones", 3, "$30", "3 Units", "$10.00 Each", "Phones.png"},
    };
    const std::vector<Product*> made = scene.Rows();
    // Fatal, because the loop below indexes the expected table by the number of rows made.
    ASSERT_EQ(made.size(), std::size(rows));
    for (std::size_t i = 0; i < made.size(); ++i) {
        const Product& row = *made[i];
        EXPECT_EQ(row.index, static_cast<int>(i));
        EXPECT_TRUE(row.object().activeSelf());
        EXPECT_EQ(row.nameText->text, rows[i].name);
        EXPECT_EQ(row.itemID, rows[i].ID);
        EXPECT_EQ(row.unitPriceText->text, rows[i].boxPrice);
        EXPECT_EQ(row.totalPriceText->text, rows[i].boxPrice);
        EXPECT_EQ(row.unitsText->text, rows[i].units);
        EXPECT_EQ(row.unitCostText->text, rows[i].unitCost);
        EXPECT_EQ(row.itemImage->picture, rows[i].picture);
        EXPECT_EQ(row.quantityText->text, "1") << "the quantity keeps its scene text";
    }
    EXPECT_FALSE(scene.rowTemplate->object().activeSelf());
}

TEST_F(OnlineStoreTest, TheQuantityGoesFromZeroUpward) {
    Frames(1);
    OpenStore();
    Product& row = Row("Sneakers");
    // The presses build on each other, on one row that starts at 1. The second Minus finds 0, so
    // nothing changes and no sound plays; three Plus presses then reach 3 x 12.5, shown as $37.5.
    const struct {
        const char* button;
        int quantity;
        const char* total;
        bool sound;
    } presses[] = {
        {"Minus", 0, "$0", true}, {"Minus", 0, "$0", false},  {"Plus", 1, "$12.5", true},
        {"Plus", 2, "$25", true}, {"Plus", 3, "$37.5", true},
    };
    for (const auto& p : presses) {
        // Silences the previous step's sound, so that a playing source can only come from this
        // press.
        scene.sounds->onlineStorePlusMinus->Stop();
        Press(row, p.button);
        EXPECT_EQ(row.itemQuantity, p.quantity) << p.button << " to " << p.quantity;
        EXPECT_EQ(row.quantityText->text, std::to_string(p.quantity));
        EXPECT_EQ(row.totalPriceText->text, p.total);
        EXPECT_EQ(Playing(&SoundController::onlineStorePlusMinus), p.sound)
            << p.button << " to " << p.quantity;
    }
}

TEST_F(OnlineStoreTest, AddingPutsOneIDPerBoxIntoTheCart) {
    Frames(1);
    OpenStore();
    Add(Row("Phones"), 3);
    // The row still stands at 3, so no quantity button is pressed and three more boxes go in.
    Add(Row("Phones"), 3);
    // The parentheses matter: this is six copies of ID 3, while braces would make the two-element
    // list 6, 3. Six boxes at 30 give the 180 below.
    EXPECT_EQ(laptop.productID, std::vector<int>(6, 3));
    EXPECT_EQ(laptop.itemsCount, 6);
    EXPECT_FLOAT_EQ(laptop.totalPrice, 180);
    EXPECT_EQ(CartText(), "$180");
    EXPECT_EQ(Row("Phones").itemQuantity, 3) << "the row keeps its quantity";

    Add(Row("Sneakers"), 1);
    // Only the label loses the half: the purchase test pays the full 14.5 for a cart whose label
    // reads $14.
    EXPECT_EQ(CartText(), "$192") << "192.5 as a whole number";
    EXPECT_TRUE(Playing(&SoundController::onlineStoreAddToCart));
}

TEST_F(OnlineStoreTest, ARowAtQuantityZeroAddsNothingButStillRefreshesAndSounds) {
    Frames(1);
    OpenStore();
    // A marker text, so that the $0 expected below proves a refresh and cannot be left over from
    // opening the store.
    laptop.totalPriceText->text = "stale";
    Add(Row("Cables"), 0);
    EXPECT_TRUE(laptop.productID.empty());
    EXPECT_EQ(laptop.itemsCount, 0);
    EXPECT_EQ(CartText(), "$0");
    EXPECT_TRUE(Playing(&SoundController::onlineStoreAddToCart));
}

TEST_F(OnlineStoreTest, UsingTheLaptopOpensTheStoreWithFreeHandsOnly) {
    auto& trigger = runtime.CreateObject("Ads").Add<CountingTrigger>();
    InterAd::showInterAd = trigger;
    Frames(1);
    laptop.SetFocus(*interactor);
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(display->promptText->text, "Use Laptop");

    // With something in hand the use must have no effect at all, down to the ad request.
    interactor->isPicked = true;
    laptop.Interact(*interactor);
    EXPECT_FALSE(Open(laptop.storePanel));
    EXPECT_FALSE(OnlineStoreManager::isOnline);
    EXPECT_EQ(trigger.requests, 0);

    interactor->isPicked = false;
    laptop.Interact(*interactor);
    EXPECT_TRUE(OnlineStoreManager::isOnline);
    EXPECT_TRUE(Open(laptop.storePanel));
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(Guidance(), Instruction::kBuyItemsUsingLaptop);
    // The count covers both uses, so exactly one request means that the refused one asked for
    // none.
    EXPECT_EQ(trigger.requests, 1);
    EXPECT_TRUE(Playing(&SoundController::onlineStoreOpen));
}

TEST_F(OnlineStoreTest, BuyingPaysTheCartAndSendsItsIDsToTheDeliveries) {
    // The cart costs 2 + 12.5 = 14.5. A balance equal to that buys and leaves 0, so the comparison
    // must accept equality; 14.49 is refused and stays untouched.
    const struct {
        const char* name;
        float balance;
        bool bought;
        float left;
    } cases[] = {
        {"exactly the balance", 14.5f, true, 0},
        {"one cent short", 14.49f, false, 14.49f},
    };
    Frames(1);
    for (const auto& c : cases) {
        // Both cases share one scene, so the recorded events, the sound, the cart and the warning
        // panel are reset first. Otherwise the first case's purchase would show up in the second
        // case's checks.
        ordered.clear();
        paid.clear();
        scene.sounds->onlineStoreBuy->Stop();
        laptop.ClearCart();
        laptop.notEnoughCoinsToPurchaseShoePanel->SetActive(false);
        SavedPrefs::SetCoins(c.balance);
        OpenStore();
        Add(Row("Cables"), 1);
        Add(Row("Sneakers"), 1);
        laptop.Buy();

        EXPECT_FLOAT_EQ(SavedPrefs::GetCoins(), c.left) << c.name;
        EXPECT_EQ(Open(laptop.notEnoughCoinsToPurchaseShoePanel), !c.bought) << c.name;
        EXPECT_EQ(Open(laptop.storePanel), !c.bought) << c.name;
        EXPECT_EQ(OnlineStoreManager::isOnline, !c.bought) << c.name;
        EXPECT_EQ(Playing(&SoundController::onlineStoreBuy), c.bought) << c.name;
        if (c.bought) {
            // One purchase sends one list for the whole cart, in the order of adding: Cables (2),
            // then Sneakers (1).
            EXPECT_EQ(ordered, (std::vector<std::vector<int>>{{2, 1}})) << c.name;
            EXPECT_EQ(paid, (std::vector<float>{14.5f})) << c.name;
            EXPECT_TRUE(laptop.productID.empty()) << c.name;
            EXPECT_EQ(laptop.itemsCount, 0) << c.name;
            EXPECT_FLOAT_EQ(laptop.totalPrice, 0) << c.name;
            EXPECT_EQ(CartText(), "$0") << c.name;
        } else {
            EXPECT_TRUE(ordered.empty()) << c.name;
            EXPECT_TRUE(paid.empty()) << c.name;
            EXPECT_EQ(laptop.productID, (std::vector<int>{2, 1})) << c.name << ": the cart stays";
            EXPECT_EQ(CartText(), "$14") << c.name;
        }
    }
}

TEST_F(OnlineStoreTest, AnEmptyCartIsNeitherBoughtNorCleared) {
    Frames(1);
    laptop.Buy();
    laptop.ClearCart();
    EXPECT_TRUE(ordered.empty());
    // This test stores no balance itself; 250 is what it starts with, so the check means that
    // nothing was paid.
    EXPECT_FLOAT_EQ(SavedPrefs::GetCoins(), 250);
    EXPECT_FALSE(Playing(&SoundController::onlineStoreBuy));
    EXPECT_FALSE(Playing(&SoundController::onlineStoreClear));
}

TEST_F(OnlineStoreTest, ClosingKeepsTheCartAndClearingEmptiesIt) {
    Frames(1);
    OpenStore();
    // A second use while the panel is already open. The single Close below must still be enough to
    // shut it.
    laptop.Interact(*interactor);
    Add(Row("Sneakers"), 1);
    laptop.Close();
    EXPECT_FALSE(Open(laptop.storePanel));
    EXPECT_FALSE(OnlineStoreManager::isOnline);
    EXPECT_TRUE(Playing(&SoundController::onlineStoreClear));

    laptop.Interact(*interactor);
    EXPECT_EQ(laptop.productID, (std::vector<int>{1}));
    EXPECT_EQ(CartText(), "$12");

    // Closing played this same sound although the cart was kept, so it is stopped here to let the
    // later check prove that ClearCart plays it too.
    scene.sounds->onlineStoreClear->Stop();
    laptop.ClearCart();
    EXPECT_TRUE(laptop.productID.empty());
    EXPECT_EQ(laptop.itemsCount, 0);
    EXPECT_EQ(CartText(), "$0");
    EXPECT_TRUE(Playing(&SoundController::onlineStoreClear));
    EXPECT_TRUE(Open(laptop.storePanel)) << "clearing leaves the panel open";
}

TEST_F(OnlineStoreTest, TheLaptopTutorialGoesFromWelcomeToFirstUse) {
    // The steps form one sequence on a single laptop, so their order matters. The stored value
    // goes 0, 1, 2: the welcome raises it only from 0, and a use only from 1. A use before the
    // welcome therefore leaves it at 0, and a late welcome neither lowers it nor brings the
    // overlay back.
    const struct {
        const char* step;
        int storedBefore;
        void (*act)(OnlineStoreManager&, Interactor&);
        bool overlay;
        int storedAfter;
    } steps[] = {
        {"use before the welcome", 0, [](OnlineStoreManager& l, Interactor& i) { l.Interact(i); }, false, 0},
        {"welcome OK", 0, [](OnlineStoreManager& l, Interactor&) { l.OnWelcomeOK(); }, true, 1},
        {"welcome OK again", 1, [](OnlineStoreManager& l, Interactor&) { l.OnWelcomeOK(); }, true, 1},
        {"first use", 1, [](OnlineStoreManager& l, Interactor& i) { l.Interact(i); }, false, 2},
        {"welcome OK after it", 2, [](OnlineStoreManager& l, Interactor&) { l.OnWelcomeOK(); }, false, 2},
    };
    Frames(1);
    for (const auto& s : steps) {
        // Fatal, since a wrong value here would make the results of the following steps
        // meaningless.
        ASSERT_EQ(Data::IsTutorial(), s.storedBefore) << s.step;
        s.act(laptop, *interactor);
        EXPECT_EQ(Open(laptop.tutorialCanvas), s.overlay) << s.step;
        EXPECT_EQ(Data::IsTutorial(), s.storedAfter) << s.step;
    }
}

TEST_F(OnlineStoreTest, AFinishedTutorialHidesTheOverlayAtTheStart) {
    Data::SetIsTutorial(2);
    // Both the finished value and the visible overlay are set before the first frame, so it is the
    // laptop's start that has to hide it.
    laptop.tutorialCanvas->SetActive(true);
    Frames(1);
    EXPECT_FALSE(Open(laptop.tutorialCanvas));
}

}  // namespace
}  // namespace rt::testing
