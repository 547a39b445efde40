/*
 * Plays the free-mode scene through its keys, buttons and popups and checks what a player would
 * see: the end of a day, a laptop order and its delivery, a wallet that is too small, and the
 * welcome with its arrow. Each test writes the save, builds the scene, acts, lets frames run and
 * then reads labels, open panels and positions. The save has to be written before the scene is
 * built, because the tests expect the new scene to start from it. The layout tests reuse the same
 * helpers, once per screen size, to measure the panels instead of playing through them.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/DeliverySpot.h"
#include "content/FreeModeScene.h"
#include "runtime/character/FirstPersonController.h"
#include "runtime/core/Camera.h"
#include "runtime/core/Screen.h"
#include "runtime/physics/Collider.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/ScrollList.h"
#include "runtime/ui/UiRect.h"
#include "runtime/ui/UiService.h"
#include "saved/Data.h"
#include "saved/SavedPrefs.h"
#include "state/TimeManager.h"
#include "store/ManageDelivery.h"
#include "store/OnlineStoreManager.h"
#include "store/Product.h"
#include "store/SaleStore.h"
#include "store/StoreManger.h"
#include "tests/content/ContentFixture.h"

namespace rt::testing {
namespace {

// The first two prefixes end in a slash so that a row or button name can be appended directly; the
// laptop and arrow paths are complete as they stand.
constexpr const char* kStore = "Popups/OnlineStore/Dialog/";
constexpr const char* kList = "Popups/OnlineStore/Dialog/List/";
constexpr const char* kLaptop = "Store/ElectronicStore/LaptopDesk/Laptop";
constexpr const char* kArrow = "Store/ElectronicStore/LaptopDesk/TutorialArrow";
// The pavement's top, where the boxes stand.
constexpr float kPavement = 0.3f;

// The day clock, the laptop's store and the delivery spot in the free-mode scene, played through the
// interface.
class DayLoopSceneTest : public ContentFixture {
protected:
    // A bought store, with the laptop tutorial at `tutorial` and `coins` in the wallet.
    void LoadStore(int tutorial = 2, float coins = 250) {
        // All three values go into the save before the scene is built. Set afterwards, they would
        // miss the start-up choices that depend on them, such as whether the tutorial arrow shows.
        SaleStore::kStorePurchased.Set(1);
        Data::SetIsTutorial(tutorial);
        SavedPrefs::SetCoins(coins);
        Load(content::FreeModeScene::kName, 2);
    }
    // A wrong path fails the test and throws inside At, so it can't be mistaken for an empty
    // label.
    std::string TextAt(const std::string& path) { return At(path).Get<Text>()->text; }
    // Tells whether the object and the parents above it are active, so a button left on inside a
    // closed popup counts as closed. A missing object throws instead of reading as closed.
    bool Open(const std::string& path) { return At(path).activeInTree(); }
    void UseLaptop() {
        // Stands the player 1.2 units from the laptop along z and looks at it. The two frames let
        // the game notice what the eye is on before the key is pressed; the three after it let the
        // store open.
        const Vec3 laptop = At(kLaptop).position();
        AimPlayer({laptop.x, 0.35f, laptop.z + 1.2f}, laptop);
        Frames(2);
        input.KeyTap("I");
        Frames(3);
    }
    // Scrolls the list until the row is at its top (or the list's end shows).
    void ScrollTo(const std::string& row) {
        const SceneObject& list = At(std::string(kStore) + "List");
        float offset = 0;
        // Adds up the height and spacing of the rows above the wanted one. With rows 120 high and
        // a spacing of 10, the third row gives 2 * 130 = 260. A name that matches no row runs
        // through the whole list, and the Click that follows then fails on the missing path.
        for (const auto& child : list.children()) {
            if (child->name() == row) break;
            offset += child->Get<UiRect>()->size.y + list.Get<ScrollList>()->spacing;
        }
        // The frame after the scroll moves the rows to their new places, so that a tap on the row
        // lands where it is now drawn.
        list.Get<ScrollList>()->SetScrollOffset(offset);
        Frames(1);
    }
    // Orders one box of each of these rows and pays for it.
    void Order(const std::vector<std::string>& rows) {
        // Ends with the tap on Buy and doesn't check the outcome: depending on the coins, the
        // order goes through or the popup for too few coins opens. The caller has to test which.
        UseLaptop();
        for (const std::string& row : rows) {
            ScrollTo(row);
            Click(kList + row + "/Add");
        }
        Click(std::string(kStore) + "Cart/Buy");
    }
    // Looked up on every call, since a test may load the scene more than once and a stored pointer
    // would then belong to the old one.
    TimeManager& Clock() { return *At("DayClock").Get<TimeManager>(); }
};

// Moves everything the day change has to restore, lets the clock run out, ends the day with the
// button and compares the result with the values noted at the start. The references to the player,
// the look and the car are kept throughout, which relies on the next day starting in the same
// scene and not in a rebuilt one.
TEST_F(DayLoopSceneTest, TheDayChangePutsThePlayerAndTheCarBackAndClosesThePaymentScreens) {
    LoadStore();
    EXPECT_EQ(TextAt("HUD/Clock/Time"), "10:00 AM");
    EXPECT_EQ(TextAt("HUD/Clock/Day"), "Monday");
    SceneObject& player = At("Player");
    SceneObject& car = At("PlayerCar");
    const Vec3 start = player.position();
    auto& look = *player.Get<FirstPersonController>();
    const float startYaw = look.yaw();
    const float startPitch = look.pitch();
    const Vec3 parked = car.position();
    player.SetPosition({3.0f, 0.35f, 0.0f});
    // The turn is large in both yaw and pitch, so a day change that restored only the position, or
    // only one of the angles, would fail the checks below.
    look.SetLook(startYaw + 150.0f, 40.0f);
    car.SetPosition(parked + Vec3(6.0f, 0.0f, 2.0f));
    car.SetEulerAngles({0.0f, 30.0f, 0.0f});
    At("Checkout/Payment/CardPanel").SetActive(true);
    At("Checkout/Payment/ChangePanel").SetActive(true);

    // The last in-game minute of the day.
    Clock().currentTime = static_cast<float>(Clock().totalInGameMinutes) - 0.5f;
    // At normal speed one in-game minute passes each second, so one second carries the clock from
    // half a minute before closing to past it.
    RunFor(1.0f);
    ASSERT_TRUE(TimeManager::dayEnd);
    EXPECT_EQ(TextAt("HUD/Clock/Time"), "10:00 pm");
    // The open payment panels leave the end-day button free to tap.
    Click("HUD/EndDay");
    // The cover must already be up here, and the button gone, so that the day can't be ended
    // twice. The player is put back while the controller is off.
    Frames(3);
    EXPECT_TRUE(Open("Fade/Cover"));
    EXPECT_FALSE(Open("HUD/EndDay"));
    EXPECT_FALSE(player.Get<FirstPersonController>()->enabled()) << "the player waits behind the cover";

    // Long enough for the cover to come and go; the checks after it need the player back in
    // control.
    RunFor(2.2f);
    EXPECT_FALSE(Open("Fade/Cover"));
    EXPECT_FALSE(TimeManager::dayEnd);
    EXPECT_TRUE(player.Get<FirstPersonController>()->enabled());
    EXPECT_LT(glm::distance(player.position(), start), 0.05f) << "back where the day began";
    EXPECT_NEAR(look.yaw(), startYaw, 1e-3f) << "facing the way the day began";
    EXPECT_NEAR(look.pitch(), startPitch, 1e-3f);
    const Vec3 entrance =
        At("Player/Eye").Get<Camera>()->WorldToScreenPoint(At("Store/Walls/Doors").position());
    // The depth is checked as well as x and y, because a point behind the camera can also project
    // to a position inside the screen.
    EXPECT_GT(entrance.z, 0.0f) << "the store is ahead";
    EXPECT_TRUE(entrance.x > 0.0f && entrance.x < Screen::Width() && entrance.y > 0.0f &&
                entrance.y < Screen::Height())
        << "the entrance is in view";
    EXPECT_LT(glm::distance(car.position(), parked), 1e-3f) << "the car is parked again";
    // The parked car faces 180 degrees, so the 30 degrees set above must be gone too, not just the
    // shift in position.
    EXPECT_LT(glm::length(car.eulerAngles() - Vec3(0.0f, 180.0f, 0.0f)), 1e-2f);
    EXPECT_FALSE(Open("Checkout/Payment/CardPanel"));
    EXPECT_FALSE(Open("Checkout/Payment/ChangePanel"));
    EXPECT_EQ(TextAt("HUD/Clock/Time"), "10:00 AM");
    EXPECT_EQ(TextAt("HUD/Clock/Day"), "Tuesday");
    EXPECT_EQ(TimeManager::kCurrentDayIndex.Get(), 1);
}

// Follows one order from the laptop prompt to the boxes on the pavement. The wallet ties the steps
// together: 250 coins less 150 for two boxes leaves 100, and the 10 for instant delivery leaves
// 90.
TEST_F(DayLoopSceneTest, TheLaptopListsEveryBoxCheapestFirstAndItsOrderArrivesInTheBay) {
    LoadStore();
    const Vec3 laptop = At(kLaptop).position();
    AimPlayer({laptop.x, 0.35f, laptop.z + 1.2f}, laptop);
    Frames(2);
    EXPECT_EQ(TextAt("HUD/Prompt/Text"), "Use Laptop");
    EXPECT_TRUE(Open("HUD/Interact")) << "a thumb can use the laptop";
    input.KeyTap("I");
    Frames(3);
    ASSERT_TRUE(Open("Popups/OnlineStore"));

    const auto& templates = At("Store/ElectronicStore").Get<StoreManger>()->boxTemplates;
    const SceneObject& list = At(std::string(kStore) + "List");
    // One row per box template; the loop below then checks that the rows have their templates'
    // names and that no price is lower than the one before it. Equal prices are allowed.
    ASSERT_EQ(list.ChildCount(), templates.size());
    float previous = 0;
    for (const auto& child : list.children()) {
        const ::Product& row = *child->Get<::Product>();
        ASSERT_TRUE(row.storeItem) << child->name();
        EXPECT_EQ(child->name(), row.storeItem->object().name()) << "each row has a path of its own";
        EXPECT_GE(row.unitPrice, previous) << child->name();
        previous = row.unitPrice;
    }

    const std::string row = std::string(kList) + "RunnerSneakersBox/";
    // The three labels must agree with each other: 75 for a box of 6 units is 12.50 each. One tap
    // on Plus makes it 2 boxes, so the row's total becomes 150.
    EXPECT_EQ(TextAt(row + "UnitPrice"), "$75");
    EXPECT_EQ(TextAt(row + "Units"), "6 Units");
    EXPECT_EQ(TextAt(row + "UnitCost"), "$12.50 Each");
    Click(row + "Plus");
    EXPECT_EQ(TextAt(row + "Quantity"), "2");
    EXPECT_EQ(TextAt(row + "Total"), "$150");
    Click(row + "Add");
    EXPECT_EQ(TextAt(std::string(kStore) + "Cart/Total"), "$150");
    Click(std::string(kStore) + "Cart/Buy");
    EXPECT_FALSE(Open("Popups/OnlineStore"));
    EXPECT_EQ(TextAt("HUD/Coins/Amount"), "100");
    ASSERT_TRUE(Open("HUD/DeliveryPanel"));
    EXPECT_EQ(TextAt("HUD/DeliveryPanel/Timer"), "Next Delivery In 30");
    EXPECT_EQ(TextAt("HUD/DeliveryPanel/Pay/Charges"), "$10");

    // Paying brings the delivery at once: the boxes are checked after one second, while the timer
    // still had 30 to go.
    Click("HUD/DeliveryPanel/Pay");
    RunFor(1.0f);
    EXPECT_EQ(TextAt("HUD/Coins/Amount"), "90");
    EXPECT_FALSE(Open("HUD/DeliveryPanel"));
    EXPECT_TRUE(Open("HUD/DeliveryNotice"));
    const SceneObject& bay = At(content::DeliverySpot::kRootName);
    // Two boxes of one kind arrive as separate objects, the second with a 2 after its name, so
    // that each can be found by its own path.
    for (const char* name : {"RunnerSneakersBox", "RunnerSneakersBox2"}) {
        const SceneObject& box = At(std::string(content::DeliverySpot::kRootName) + "/" + name);
        const auto& collider = *box.Get<BoxCollider>();
        // Takes the collider's centre in the world and goes down half its height to reach the
        // underside. A box 0.6 high whose centre is at 0.6 has its underside at 0.3, level with
        // the pavement. This holds for an upright, unscaled box.
        EXPECT_NEAR(box.TransformPoint(collider.center).y - 0.5f * collider.size.y, kPavement, 0.02f)
            << name << " stands on the pavement";
        EXPECT_LT(glm::distance(box.position(), bay.position()), 2.0f) << name << " is in the bay";
    }
    const std::string spot = std::string(content::DeliverySpot::kRootName) + "/";
    EXPECT_GT(
        glm::distance(At(spot + "RunnerSneakersBox").position(), At(spot + "RunnerSneakersBox2").position()),
        1.0f)
        << "side by side";
    // The notice was already open before this wait, so a full notice time from here is sure to
    // outlast it.
    RunFor(content::DeliverySpot::kNoticeSeconds);
    EXPECT_FALSE(Open("HUD/DeliveryNotice")) << "the notice closes itself";
}

// Both cases start with 100 coins. The tablet costs 960, so the order itself is refused and stays
// in the cart. The boots can be paid for, but what is left doesn't cover the delivery charge, so
// the second popup opens only after Pay is tapped.
TEST_F(DayLoopSceneTest, TooFewCoinsOpenTheirPopupWhoseOfferLeadsToTheTopUp) {
    const struct {
        const char* popup;
        std::vector<std::string> rows;
        bool payForDelivery;
    } cases[] = {{"Popups/NoCoinsForOrder", {"SlateTabletBox"}, false},
                 {"Popups/NoCoinsForDelivery", {"LeatherBootsBox"}, true}};
    for (const auto& c : cases) {
        // Loading again for each case resets the coins and closes the popups left open by the case
        // before.
        LoadStore(2, 100);
        Order(c.rows);
        if (c.payForDelivery) Click("HUD/DeliveryPanel/Pay");
        ASSERT_TRUE(Open(c.popup)) << c.popup;
        if (!c.payForDelivery) {
            EXPECT_EQ(TextAt(std::string(kStore) + "Cart/Total"), "$960") << "the cart stays";
        }
        Click(std::string(c.popup) + "/Dialog/GetCoins");
        EXPECT_FALSE(Open(c.popup));
        EXPECT_TRUE(Open("Popups/WatchAd")) << c.popup;
    }
}

// Doesn't use LoadStore, because the store must still be unsold when the scene starts: the welcome
// belongs to the sale made here. The saved tutorial value goes to 1 when the arrow appears and to
// 2 once the laptop has been used.
TEST_F(DayLoopSceneTest, TheWelcomeFollowsTheSaleAndItsOKPointsAtTheLaptop) {
    SavedPrefs::SetCoins(250);
    Load(content::FreeModeScene::kName, 2);
    At("Store/Dealer").Get<SaleStore>()->PurchaseStore();
    Frames(2);
    EXPECT_FALSE(Open("Popups/Welcome")) << "not over the tour";
    // The tour runs at its own time scale, so its length is divided by that scale to get the time
    // to wait: 10 seconds at a scale of 2 would be over in 5. The extra half second leaves room
    // for the popup to open.
    RunFor(SaleStore::kCutSceneSeconds / SaleStore::kCutSceneTimeScale + 0.5f);
    ASSERT_TRUE(Open("Popups/Welcome"));
    EXPECT_FALSE(Open(kArrow));
    Click("Popups/Welcome/Dialog/Ok");
    EXPECT_FALSE(Open("Popups/Welcome"));
    EXPECT_TRUE(Open(kArrow));
    EXPECT_EQ(Data::IsTutorial(), 1);
    UseLaptop();
    EXPECT_FALSE(Open(kArrow)) << "gone once the laptop is used";
    EXPECT_EQ(Data::IsTutorial(), 2);
}

TEST_F(DayLoopSceneTest, AStoreBoughtBeforeTheSceneSkipsTheWelcome) {
    // A saved 0 moves straight to 1 with the arrow showing, as if the welcome had been accepted. A
    // saved 1 keeps the arrow, and a saved 2 keeps it hidden.
    const struct {
        int tutorial;
        bool arrow;
        int after;
    } cases[] = {{0, true, 1}, {1, true, 1}, {2, false, 2}};
    for (const auto& c : cases) {
        LoadStore(c.tutorial);
        EXPECT_FALSE(Open("Popups/Welcome")) << c.tutorial;
        EXPECT_EQ(Open(kArrow), c.arrow) << c.tutorial;
        EXPECT_EQ(Data::IsTutorial(), c.after) << c.tutorial;
    }
}

struct Resolution {
    int width;
    int height;
};
// The test parameter is an index into this table, so a new size also needs its index in the Values
// list at the end.
constexpr Resolution kScreens[] = {{2400, 1080}, {1920, 1080}, {1280, 720}};
// A press target a thumb can hit on the smallest screen.
constexpr float kMinTarget = 100.0f;

class DayLoopLayoutTest : public DayLoopSceneTest, public ::testing::WithParamInterface<int> {
protected:
    // The size is set before the scene is built, and the fixture's destructor puts the usual one
    // back. The laptop opens the store, and the other panels are switched on by hand so that one
    // load can measure them all. Sliding windows must come to rest before the final layout, or the
    // tests would measure rectangles still on the move.
    void SetUp() override {
        screen = kScreens[GetParam()];
        Screen::SetSize(screen.width, screen.height);
        LoadStore();
        UseLaptop();
        for (const char* path : {"HUD/DeliveryPanel", "HUD/DeliveryNotice", "HUD/EndDay",
                                 "Popups/NoCoinsForOrder", "Popups/NoCoinsForDelivery", "Popups/Welcome"}) {
            At(path).SetActive(true);
        }
        Frames(1);
        WaitUntilSettled(At(std::string(kStore) + "List"));
        UiService::Of(runtime).Layout();
    }
    ScreenRect RectOf(const std::string& path) { return At(path).Get<UiRect>()->screenRect(); }
    std::string Where(const SceneObject& object) const {
        return ObjectPath(object) + " at " + std::to_string(screen.width) + "x" +
               std::to_string(screen.height);
    }

    Resolution screen{};
};

TEST_P(DayLoopLayoutTest, ThePanelsFitTheScreenAndEveryControlTakesAThumb) {
    const ScreenRect bounds{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    const SceneObject& listObject = At(std::string(kStore) + "List");
    const ScreenRect list = listObject.Get<UiRect>()->screenRect();
    // Counts the buttons measured, so that the test can't pass just because panels were empty or
    // their rows were all skipped.
    int controls = 0;
    for (const char* root : {"Popups/OnlineStore", "Popups/NoCoinsForOrder", "Popups/NoCoinsForDelivery",
                             "Popups/Welcome", "HUD/DeliveryPanel", "HUD/DeliveryNotice"}) {
        At(root).VisitTree(Visit::ActiveOnly, [&](const SceneObject& object) {
            const UiRect* rect = object.Get<UiRect>();
            if (!rect) return true;
            // Inside the list, a widget is skipped if more than half a pixel of its height is cut
            // off: a button 110 high with 60 showing isn't measured, one with 109.8 showing is.
            const ScreenRect r = rect->screenRect();
            // Rows scrolled out of the list's view are clipped by it.
            if (object.IsDescendantOf(listObject) && r.Intersect(list).height < r.height - 0.5f) return true;
            EXPECT_TRUE(r.x >= bounds.x - 0.5f && r.y >= bounds.y - 0.5f &&
                        r.x + r.width <= bounds.width + 0.5f && r.y + r.height <= bounds.height + 0.5f)
                << Where(object);
            if (object.Get<Button>()) {
                ++controls;
                // The shorter side decides, so a button of 300 by 90 fails.
                EXPECT_GE(std::min(r.width, r.height), kMinTarget) << Where(object);
            }
            return true;
        });
    }
    EXPECT_GE(controls, 20) << "the rows in view, the cart, the popups and the delivery panel";
}

// Compares each delivery panel with the active direct children of the HUD. The two delivery panels
// are not compared with each other, and the look area is left out. Widgets that merely share an
// edge pass, since their overlap has no width or no height.
TEST_P(DayLoopLayoutTest, TheDeliveryPanelsCoverNoOtherWidgetOfTheHud) {
    for (const char* mine : {"HUD/DeliveryPanel", "HUD/DeliveryNotice"}) {
        for (const auto& child : At("HUD").children()) {
            const std::string path = "HUD/" + child->name();
            if (!child->activeInTree() || !child->Get<UiRect>() || path == mine ||
                child->name() == "LookArea" || child->name().starts_with("Delivery"))
                continue;
            const ScreenRect overlap = RectOf(mine).Intersect(child->Get<UiRect>()->screenRect());
            EXPECT_TRUE(overlap.width <= 0.0f || overlap.height <= 0.0f)
                << Where(At(mine)) << " covers " << path;
        }
    }
}

// Names each run after its size, such as 2400x1080. Test names may hold only letters, digits and
// underscores, which is why an x joins the numbers.
INSTANTIATE_TEST_SUITE_P(Screens, DayLoopLayoutTest, ::testing::Values(0, 1, 2), [](const auto& info) {
    const Resolution r = kScreens[info.param];
    return std::to_string(r.width) + "x" + std::to_string(r.height);
});

}  // namespace
}  // namespace rt::testing
