/*
 * Loads the store scene and plays its checkout: customers must reach shelves and queue, the player
 * takes the counter, and a payment is settled with the change buttons or the card keys. Payment
 * tests raise the payment event directly, with no shopping or scanning before it, then click
 * controls by scene path and read back the shown text and the saved coins. One derived fixture
 * repeats the layout checks per phone screen and way of paying; another copies a customer figure
 * and measures its limbs as it walks, turns and pays. The scene has to be loaded before the
 * fixture's accessors are used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "content/Catalogue.h"
#include "content/CheckoutScreens.h"
#include "content/FreeModeScene.h"
#include "content/ProductLooks.h"
#include "content/Shoppers.h"
#include "customers/CheckOutCounter.h"
#include "customers/Customer.h"
#include "customers/CustomerManger.h"
#include "customers/FigureMotion.h"
#include "customers/IKController.h"
#include "customers/PaymentManager.h"
#include "runtime/anim/AnimationController.h"
#include "runtime/core/Camera.h"
#include "runtime/core/NumberText.h"
#include "runtime/core/Random.h"
#include "runtime/nav/NavAgent.h"
#include "runtime/nav/NavigationWorld.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/OnScreenButton.h"
#include "runtime/ui/UiRect.h"
#include "runtime/ui/UiService.h"
#include "saved/SavedPrefs.h"
#include "store/SaleStore.h"
#include "store/Shelf.h"
#include "store/StoreManger.h"
#include "tests/content/ContentFixture.h"
#include "tests/content/PhoneScreens.h"

namespace rt::testing {
namespace {

constexpr const char* kCounterPath = "Store/ElectronicStore/Checkout/Counter";
constexpr const char* kPaymentPath = "Checkout/Payment";
// Looked up from a customer figure, unlike the two paths above, which are looked up in the whole
// scene.
constexpr const char* kHeadPath = "Body/Hips/Torso/Head";

class CheckoutSceneTest : public ContentFixture {
protected:
    // The purchase flag is saved before the scene loads, so the scene starts with the store
    // already bought or still for sale. Pass false to test the purchase itself.
    void LoadStore(bool bought = true) {
        SaleStore::kStorePurchased.Set(bought ? 1 : 0);
        Load(content::FreeModeScene::kName, 2);
    }
    // The accessors look their component up on each call and dereference it at once, so they hold
    // no pointer from an earlier scene but need the object to be there.
    CheckOutCounter& Counter() { return *At(kCounterPath).Get<CheckOutCounter>(); }
    PaymentManager& Payment() { return *At(kPaymentPath).Get<PaymentManager>(); }
    CustomerManger& Spawner() { return *At(content::Shoppers::kRootName).Get<CustomerManger>(); }
    StoreManger& Registry() { return *At("Store/ElectronicStore").Get<StoreManger>(); }
    std::string TextAt(const std::string& path) { return At(path).Get<Text>()->text; }

    // Stands the player on the cashier's side and takes the counter with the interact key.
    void HoldCounter() {
        const Vec3 counter = At(kCounterPath).position();
        // The player stands 1.5 units along +Z from the counter and looks at it. Frames run before
        // the key tap so that the new place and view are in effect when the key is handled, and
        // again after it so that the counter has reacted before the test looks.
        AimPlayer({counter.x, 0.35f, counter.z + 1.5f}, counter);
        Frames(2);
        input.KeyTap("I");
        Frames(2);
    }
    // A payment of `total` for a pool member, as the counter raises it after the last scan.
    Customer& Pay(float total, bool isCash) {
        // The first customer of the pool serves as the payer, wherever it is. With isCash the
        // change screens open, otherwise the card terminal does.
        Customer& customer = *Spawner().customers.front();
        CheckOutCounter::receivePayment.Raise(customer, total, isCash);
        Frames(1);
        return customer;
    }
    // Seeds the draws so that the next customer paying `total` in cash hands over `cash`.
    static void SeedCashHandedOver(float total, float cash) {
        // Tries seeds in turn until the first draw, rounded to cents, is the wanted cash. This
        // works only while the payment makes the same Range call as its first draw after seeding,
        // so nothing that draws may run between this call and Pay. The cash must also lie between
        // the total and the total plus kMaxCashOver, or no seed can match.
        for (std::uint64_t seed = 1; seed < 1'000'000; ++seed) {
            Random::Seed(seed);
            if (Cents(Random::Range(total, total + PaymentManager::kMaxCashOver)) == Cents(cash)) {
                // The trial above used up the draw, so the generator is seeded again to make the
                // payment repeat it.
                Random::Seed(seed);
                return;
            }
        }
        // A fatal failure leaves only this helper. The calling test goes on to its own check of
        // the cash received, which stops it.
        FAIL() << "no seed hands over " << cash << " for " << total;
    }
    // Presses the money buttons for `cents`, largest first.
    void CountOut(std::int64_t cents) {
        const std::string panel = std::string(kPaymentPath) + "/ChangePanel/";
        // The inner loop has no start value of its own: what is left of the cents carries over
        // from one button to the next. Whole cents keep the subtraction exact, where repeated
        // float subtraction could end a cent off. With 0 cents nothing is pressed.
        for (const float value : content::CheckoutScreens::kMoney) {
            for (; cents >= Cents(value); cents -= Cents(value)) Click(panel + "Money" + FloatText(value));
        }
    }
};

// The cents of a shown amount such as "$66.12".
std::int64_t CentsShown(std::string shown) {
    // Dropping the sign and the point turns "$66.12" into 6612. That holds only for text with two
    // decimals; "$12.3" would read as 123.
    std::erase(shown, '$');
    std::erase(shown, '.');
    return std::stoll(shown);
}

TEST_F(CheckoutSceneTest, CustomersWalkFromEverySpawnPointToEveryShelfAndThroughTheQueueAndBack) {
    LoadStore();
    NavigationWorld& world = NavigationWorld::Of(runtime);
    ASSERT_TRUE(world.HasMesh());
    ASSERT_GE(Spawner().customerSpawnPoints.size(), 4u);
    // Shelf places and queue places go into one list with their names, so a failed route says
    // which two spots it lies between. Both directions are asked for, since a customer has to get
    // home as well as arrive.
    std::vector<std::pair<std::string, Vec3>> spots;
    for (const auto& shelf : Registry().shelves) {
        spots.emplace_back(shelf->object().name(), shelf->customerPosition->position());
    }
    for (const auto& place : Counter().queuPositions) spots.emplace_back(place->name(), place->position());
    for (const auto& spawn : Spawner().customerSpawnPoints) {
        for (const auto& [name, spot] : spots) {
            EXPECT_TRUE(world.IsReachable(spawn->position(), spot, 0.2f)) << spawn->name() << " to " << name;
            EXPECT_TRUE(world.IsReachable(spot, spawn->position(), 0.2f)) << name << " to " << spawn->name();
        }
    }
}

TEST_F(CheckoutSceneTest, BuyingTheStoreBuildsTheMeshAgainWithItsShelvesAsObstacles) {
    LoadStore(false);
    auto* seller = At("Store/Dealer").Get<SaleStore>();
    seller->PurchaseStore();
    // Frames pass between the purchase and the queries so that the mesh can be built again with
    // the store's shelves in it. The two queries below belong together: a mesh that ignored the
    // shelves would still pass the first one.
    Frames(2);
    NavigationWorld& world = NavigationWorld::Of(runtime);
    ASSERT_TRUE(world.HasMesh());
    const Shelf& shelf = *Registry().shelves.front();
    const Vec3 spawn = Spawner().customerSpawnPoints.front()->position();
    EXPECT_TRUE(world.IsReachable(spawn, shelf.customerPosition->position(), 0.2f));
    // The middle of a shelf is no place to walk to.
    EXPECT_FALSE(world.IsReachable(spawn, shelf.object().position(), 0.2f));
}

TEST_F(CheckoutSceneTest, TheCounterHasRoomForTheQueueAndForEveryItemACustomerCarries) {
    LoadStore();
    const CheckOutCounter& counter = Counter();
    EXPECT_GE(counter.queuPositions.size(), 4u);
    ASSERT_FALSE(counter.itemsPositionsAfter.empty());
    const Camera& camera = *counter.counterCamera;
    EXPECT_GT(camera.depth, At("Player/Eye").Get<Camera>()->depth);
    // Items are laid out one to a place, so the figure that may carry the most sets how many
    // places the counter needs.
    for (const auto& figure : Spawner().customerTemplates) {
        EXPECT_GE(static_cast<int>(counter.itemsPositions.size()), figure->Get<Customer>()->maxItems)
            << figure->name();
    }
    // A tap on any laid-out item reaches it: in view of the counter camera and within the scanning ray.
    for (const auto& position : counter.itemsPositions) {
        const Vec3 at = position->position();
        // The z of the result is the depth in front of the camera. It is checked along with the
        // edges because a point behind the lens can also project to a pixel inside the screen.
        const Vec3 pixel = camera.WorldToScreenPoint(at);
        EXPECT_TRUE(pixel.z > 0.0f && pixel.x > 0.0f && pixel.x < 1280.0f && pixel.y > 0.0f &&
                    pixel.y < 720.0f)
            << position->name() << " shows at " << pixel.x << ", " << pixel.y;
        EXPECT_LT(glm::length(at - camera.object().position()), CheckOutCounter::kScanRayLength)
            << position->name();
    }
}

TEST_F(CheckoutSceneTest, HoldingTheCounterSwitchesToItsViewAndTheLeaveControlSwitchesBack) {
    LoadStore();
    HoldCounter();
    ASSERT_TRUE(Counter().isEquiped);
    EXPECT_EQ(Camera::Active(), Counter().counterCamera.get());
    EXPECT_FALSE(At("Player").activeSelf());
    EXPECT_TRUE(At("Checkout/LeaveCounter").activeInTree());
    // The controls of walking leave the screen; taps on the counter reach it.
    for (const char* walking : {"HUD/LookArea", "HUD/Joystick", "HUD/Crosshair"}) {
        EXPECT_FALSE(At(walking).activeSelf()) << walking;
    }

    // Leaving has to undo what taking the counter did: the flag, the counter's camera, the active
    // view and the hidden controls. Of those controls the look area and the joystick are expected
    // back here; the crosshair is not checked.
    Click("Checkout/LeaveCounter/Interact");
    EXPECT_FALSE(Counter().isEquiped);
    EXPECT_FALSE(Counter().counterCamera->object().activeSelf());
    EXPECT_EQ(Camera::Active(), At("Player/Eye").Get<Camera>());
    EXPECT_FALSE(At("Checkout/LeaveCounter").activeSelf());
    for (const char* walking : {"HUD/LookArea", "HUD/Joystick"})
        EXPECT_TRUE(At(walking).activeSelf()) << walking;
}

TEST_F(CheckoutSceneTest, EveryMoneyButtonCountsItsOwnValue) {
    LoadStore();
    Pay(12.34f, true);
    const std::string panel = std::string(kPaymentPath) + "/ChangePanel/";
    for (const float value : content::CheckoutScreens::kMoney) {
        // One payment stays open through the loop, as Give is never pressed. Clearing first makes
        // the amount given equal to the one button pressed next, not the sum of the presses so
        // far.
        Click(panel + "Clear");
        Click(panel + "Money" + FloatText(value));
        EXPECT_EQ(Cents(Payment().changeGiven), Cents(value)) << value;
        EXPECT_EQ(TextAt(std::string(kPaymentPath) + "/ChangeScreen/ChangeGiven/Amount"),
                  "$" + CentsText(value));
    }
}

TEST_F(CheckoutSceneTest, CountingOutTheChangeOnTheButtonsCompletesACashSale) {
    LoadStore();
    // The coins are saved outside the scene and may not start at zero, so the sale is measured as
    // the difference from this balance.
    const float before = SavedPrefs::GetCoins();
    Pay(12.34f, true);
    // The trailing slash lets the same string serve as a prefix for the parts of the screen and as
    // the path of the screen itself.
    const std::string screen = std::string(kPaymentPath) + "/ChangeScreen/";
    EXPECT_TRUE(At(screen).activeSelf());
    EXPECT_EQ(TextAt(screen + "CashReceived/Amount"), "$" + FloatText(Payment().cashReceived));
    EXPECT_EQ(TextAt(screen + "ChangeDue/Amount"), "$" + CentsText(Payment().changeToGive));

    // One cent short first: the error panel, then its button closes it and the counting starts over.
    const std::string panel = std::string(kPaymentPath) + "/ChangePanel/";
    std::int64_t owed = Cents(Payment().changeToGive);
    ASSERT_GT(owed, 0);
    Click(panel + "Money0.01");
    Click(panel + "Give");
    EXPECT_TRUE(At(std::string(kPaymentPath) + "/IncorrectAmount").activeSelf());
    Click(std::string(kPaymentPath) + "/IncorrectAmount/Dialog/Ok");
    EXPECT_FALSE(At(std::string(kPaymentPath) + "/IncorrectAmount").activeSelf());
    // Closing the dialog leaves the counted amount as it was; it is this button that brings it
    // back to zero, so the full change can be counted from the start.
    Click(panel + "Clear");
    EXPECT_EQ(TextAt(screen + "ChangeGiven/Amount"), "$0.00");

    for (const float value : content::CheckoutScreens::kMoney) {
        for (; owed >= Cents(value); owed -= Cents(value)) Click(panel + "Money" + FloatText(value));
    }
    Click(panel + "Give");
    EXPECT_FALSE(At(panel).activeSelf());
    EXPECT_FALSE(At(screen).activeSelf());
    // The coins grow by the bill of 12.34, not by the cash handed over, since the change has gone
    // back to the customer.
    EXPECT_EQ(Cents(SavedPrefs::GetCoins() - before), 1234);
    // The running total is written with one decimal when empty, unlike the change screens, which
    // show "$0.00".
    EXPECT_EQ(TextAt("Checkout/LeaveCounter/Total/Amount"), "$0.0");
}

TEST_F(CheckoutSceneTest, TheChangeDueShownIsTheChangeTheGiveButtonTakes) {
    LoadStore();
    const std::string screen = std::string(kPaymentPath) + "/ChangeScreen/";
    const std::string panel = std::string(kPaymentPath) + "/ChangePanel/";
    const std::string refused = std::string(kPaymentPath) + "/IncorrectAmount";
    // The bill is rounded to the cent, a half cent away from zero, and the change is the cash less the bill.
    const struct {
        // The cash is chosen so that the change falls on the cent that the rounding decides. For
        // 13.125 the bill is 13.13 and 79.25 - 13.13 = 66.12; a bill cut to 13.12 would show
        // $66.13.
        float total;
        float cash;
        const char* changeDue;
    } sales[] = {
        {13.125f, 79.25f, "$66.12"},  // an exact half cent: a bill of 13.13
        {1.005f, 5.0f, "$3.99"},      // the float under the half cent (1.00499999...): 1.01
        {2.675f, 10.0f, "$7.32"},     // 2.67499995...: 2.68
        {12.345f, 20.0f, "$7.65"},    // the float over the half cent (12.3450002...): 12.35
        {0.015f, 1.0f, "$0.98"},      // 0.0149999997...: 0.02
        {12.34f, 50.0f, "$37.66"},    // whole cents
        {12.0f, 20.0f, "$8.00"},      // whole amounts
        {9.99f, 10.0f, "$0.01"},
    };
    for (const auto& sale : sales) {
        SCOPED_TRACE(sale.changeDue);
        // Seeding comes straight before the payment, with only a read of the coins between them,
        // so that the payment gets the seeded draw.
        SeedCashHandedOver(sale.total, sale.cash);
        const float before = SavedPrefs::GetCoins();
        Pay(sale.total, true);
        // Proves that the seeding took effect. With any other cash the expected change below would
        // mean nothing, so the test stops here.
        ASSERT_EQ(TextAt(screen + "CashReceived/Amount"), "$" + FloatText(sale.cash));
        const std::string shown = TextAt(screen + "ChangeDue/Amount");
        EXPECT_EQ(shown, sale.changeDue);

        // A cent short is refused; the cent that makes up what the screen shows is taken.
        CountOut(CentsShown(shown) - 1);
        // For the first sale 6611 cents have been counted against 6612 due, so the offer is
        // refused. For the last one the change is a single cent, so nothing has been counted and
        // an empty offer is refused.
        Click(panel + "Give");
        EXPECT_TRUE(At(refused).activeSelf());
        Click(refused + "/Dialog/Ok");
        // The amount counted before the refusal is still there after the dialog closes, so one
        // more cent is enough: 6611 + 1 = 6612.
        Click(panel + "Money0.01");
        EXPECT_EQ(TextAt(screen + "ChangeGiven/Amount"), shown);
        Click(panel + "Give");
        EXPECT_FALSE(At(refused).activeSelf());
        EXPECT_FALSE(At(panel).activeSelf()) << "the change taken";
        EXPECT_EQ(Cents(SavedPrefs::GetCoins() - before), Cents(sale.total)) << "the bill to the cent";
    }
}

TEST_F(CheckoutSceneTest, TypingTheTotalOnTheTerminalCompletesACardSale) {
    LoadStore();
    const float before = SavedPrefs::GetCoins();
    Pay(12.34f, false);
    const std::string terminal = std::string(kPaymentPath) + "/CardPanel/";
    ASSERT_TRUE(At(terminal).activeSelf());
    // The presses build on one another, so their order matters. The wrong 5 is typed to give KeyX
    // a last figure to take away: "$12.35" goes back to "$12.3", and the 4 then completes the
    // total.
    const struct {
        const char* key;
        const char* shows;
    } presses[] = {
        {"Key1", "$1"},     {"Key2", "$12"},   {"KeyDot", "$12."}, {"Key3", "$12.3"},
        {"Key5", "$12.35"}, {"KeyX", "$12.3"}, {"Key4", "$12.34"},
    };
    for (const auto& press : presses) {
        Click(terminal + press.key);
        EXPECT_EQ(TextAt(terminal + "Display/Amount"), press.shows) << press.key;
    }
    Click(terminal + "KeyOk");
    EXPECT_FALSE(At(terminal).activeSelf());
    EXPECT_EQ(Cents(SavedPrefs::GetCoins() - before), 1234);
    // The sign alone means that the typed amount is emptied with the sale, so the next card
    // payment starts from nothing.
    EXPECT_EQ(TextAt(terminal + "Display/Amount"), "$");
}

TEST_F(CheckoutSceneTest, TheRemainingKeysTypeTheirFiguresAndAWrongAmountIsRefused) {
    LoadStore();
    Pay(5.0f, false);
    const std::string terminal = std::string(kPaymentPath) + "/CardPanel/";
    // These figures and the 1 to 5 typed in the test above cover the ten digit keys between them.
    // The amount they make, 67890, is far from the 5.00 owed.
    for (const char* key : {"Key6", "Key7", "Key8", "Key9", "Key0"}) Click(terminal + key);
    EXPECT_EQ(Payment().enteredAmount, "67890");
    Click(terminal + "KeyOk");
    EXPECT_TRUE(At(std::string(kPaymentPath) + "/IncorrectAmount").activeSelf());
    EXPECT_TRUE(At(terminal).activeSelf()) << "the payment goes on";
}

// What the player sees while paying, on every phone screen: the counter's controls with the cash screens,
// or with the card terminal.
class CheckoutLayoutTest : public CheckoutSceneTest,
                           public ::testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    // The screen size is set before the scene loads, so the interface is built for that phone. The
    // screens are then switched on directly, without a payment, which leaves the layout as the
    // only thing under test.
    void SetUp() override {
        const Resolution screen = kScreens[std::get<0>(GetParam())];
        Screen::SetSize(screen.width, screen.height);
        LoadStore();
        const bool cash = std::get<1>(GetParam());
        shown = {"Checkout/LeaveCounter/Interact", "Checkout/LeaveCounter/Total"};
        if (cash) {
            shown.insert(shown.end(), {"Checkout/Payment/ChangeScreen", "Checkout/Payment/ChangePanel"});
        } else {
            shown.push_back("Checkout/Payment/CardPanel");
        }
        At("Checkout/LeaveCounter").SetActive(true);
        for (const std::string& path : shown) At(path).SetActive(true);
        Frames(1);
        // Rectangles are read only once the shown screens have settled and a layout pass has run;
        // measured earlier, they could be those of a screen still on its way to its place.
        for (const std::string& path : shown) WaitUntilSettled(At(path));
        UiService::Of(runtime).Layout();
        bounds = {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    }
    ScreenRect RectOf(const std::string& path) { return At(path).Get<UiRect>()->screenRect(); }
    // Where a unit of the largest boxed product shows on each place of the counter in the counter's view.
    std::vector<ScreenRect> ItemRects() {
        const Vec3 size = LargestBoxedUnit();
        const Camera& camera = *Counter().counterCamera;
        std::vector<ScreenRect> rects;
        for (const auto& place : Counter().itemsPositions) {
            // The bounds start inverted, so the first corner replaces both. The upper one starts
            // at lowest(), because min() of a float is the smallest positive value and not the
            // most negative one.
            Vec2 low(std::numeric_limits<float>::max());
            Vec2 high(std::numeric_limits<float>::lowest());
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of the corner number choose the side in x, the bottom or top in y
                // and the side in z. Corner 5 is binary 101 and gives (0.5, 0, 0.5). The y runs
                // from 0 to 1 because a unit stands on its place, while x and z are centred on it.
                const Vec3 side{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 1.0f : 0.0f,
                                corner & 4 ? 0.5f : -0.5f};
                const Vec3 pixel = camera.WorldToScreenPoint(place->position() + side * size);
                low = glm::min(low, Vec2(pixel));
                high = glm::max(high, Vec2(pixel));
            }
            rects.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
        }
        return rects;
    }
    // A whole unit (a laptop or a TV) stands out of its place and is tapped on the part that shows.
    static Vec3 LargestBoxedUnit() {
        const auto catalogue = content::Catalogue::LoadShipped();
        // An ASSERT returns without a value, which a function with a result does not allow, so
        // EXPECT is used here.
        EXPECT_TRUE(catalogue.ok()) << catalogue.error();
        Vec3 largest(0.0f);
        // The maximum is taken on each axis apart, so the result can be larger than any one
        // product: sizes (0.2, 0.1, 0.3) and (0.1, 0.3, 0.2) give (0.2, 0.3, 0.3). An item place
        // clear for that box is clear for the smaller ones.
        for (const content::Product& product : catalogue.value().products()) {
            if (!content::Catalogue::IsWholeUnit(product.kind))
                largest = glm::max(largest, content::ProductLooks::PackedSize(product));
        }
        return largest;
    }

    // Scene paths of the screens switched on for the current way of paying. The tests copy the
    // list before adding HUD parts of their own.
    std::vector<std::string> shown;
    ScreenRect bounds{};
};

TEST_P(CheckoutLayoutTest, EveryScreenFitsAndEveryKeyTakesAThumb) {
    runtime.VisitAll(Visit::ActiveOnly, [&](const SceneObject& object) {
        const UiRect* rect = object.Get<UiRect>();
        if (!rect || !object.IsDescendantOf(At(content::CheckoutScreens::kCanvasName))) return true;
        const ScreenRect r = rect->screenRect();
        // Half a pixel of slack on each edge absorbs rounding in the layout.
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= bounds.width + 0.5f &&
                    r.y + r.height <= bounds.height + 0.5f)
            << ObjectPath(object);
        if (object.Get<Button>() || object.Get<OnScreenButton>()) {
            // The shorter side counts, so a wide but flat key of 300 by 90 pixels fails.
            EXPECT_GE(std::min(r.width, r.height), 100.0f) << ObjectPath(object);
        }
        return true;
    });
}

TEST_P(CheckoutLayoutTest, TheScreensCoverNeitherEachOtherNorTheHud) {
    std::vector<std::string> all = shown;
    for (const char* hud : {"HUD/Guidance", "HUD/Coins", "HUD/AddCoins", "HUD/MinimapFrame", "HUD/Clock"}) {
        // HUD parts that the scene does not have are left out, as RectOf needs an object to read
        // from.
        if (runtime.FindPath(hud)) all.emplace_back(hud);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Starting at i + 1 compares each pair once and no rectangle with itself. An overlap of
        // zero width or height passes, so screens may touch along an edge.
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const ScreenRect overlap = RectOf(all[i]).Intersect(RectOf(all[j]));
            EXPECT_TRUE(overlap.width <= 0.0f || overlap.height <= 0.0f) << all[i] << " covers " << all[j];
        }
    }
}

// The items a customer lays out show in the counter's view beside the payment screens: nothing shown at
// the counter, the day's end button included, covers one, so a tap meant for an item reaches it.
TEST_P(CheckoutLayoutTest, TheScreensLeaveTheItemsOnTheCounterClear) {
    std::vector<std::string> screens = shown;
    screens.emplace_back("HUD/EndDay");
    At("HUD/EndDay").SetActive(true);
    // The layout runs again because the end button was switched on after the pass in SetUp and has
    // to have its rectangle before it is compared.
    UiService::Of(runtime).Layout();
    const std::vector<ScreenRect> items = ItemRects();
    for (const std::string& path : screens) {
        const SceneObject& screen = At(path);
        runtime.VisitAll(Visit::ActiveOnly, [&](const SceneObject& object) {
            const UiRect* rect = object.Get<UiRect>();
            // The screen's root and its descendants are both tested, since a child may reach past
            // the rectangle of its parent.
            if (!rect || (&object != &screen && !object.IsDescendantOf(screen))) return true;
            for (std::size_t i = 0; i < items.size(); ++i) {
                const ScreenRect overlap = rect->screenRect().Intersect(items[i]);
                EXPECT_TRUE(overlap.width <= 0.0f || overlap.height <= 0.0f)
                    << ObjectPath(object) << " covers item place " << i + 1;
            }
            return true;
        });
    }
}

// The waiting customers show in the counter's view beside the screens too: the one at the counter and the
// next two, from the tallest figure's head down to the feet, stand well inside the screen, under no screen
// of the counter, and near the middle of the lens, so that it does not stretch them sideways.
TEST_P(CheckoutLayoutTest, TheHeadOfTheQueueAndTheNextTwoShowUndistortedBesideTheScreens) {
    // Share of the width and height kept free along the edges: on a screen of 1280 by 720 the
    // points must lie between 64 and 1216 across and between 36 and 684 in height.
    constexpr float kEdgeShare = 0.05f;
    constexpr float kMostDegreesAside = 18.0f;
    std::vector<std::string> screens = shown;
    screens.emplace_back("HUD/EndDay");
    At("HUD/EndDay").SetActive(true);
    UiService::Of(runtime).Layout();
    float tallest = 0.0f;
    for (const auto& figure : Spawner().customerTemplates) {
        // Measured from the figure's own origin, so the place where a template happens to stand
        // does not matter.
        tallest = std::max(tallest, figure->FindPath(kHeadPath)->position().y - figure->position().y);
    }
    const Camera& camera = *Counter().counterCamera;
    const auto& places = Counter().queuPositions;
    ASSERT_GE(places.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        for (const float height : {0.0f, tallest}) {
            const Vec3 at = places[i]->position() + Vec3(0.0f, height, 0.0f);
            const Vec3 pixel = camera.WorldToScreenPoint(at);
            SCOPED_TRACE(places[i]->name() + (height > 0.0f ? " head" : " feet") + " at " +
                         std::to_string(pixel.x) + ", " + std::to_string(pixel.y));
            // The checks that follow make sense only for a point in front of the lens, so the test
            // stops if it lies behind.
            ASSERT_GT(pixel.z, 0.0f);
            EXPECT_GT(pixel.x, kEdgeShare * bounds.width);
            EXPECT_LT(pixel.x, (1.0f - kEdgeShare) * bounds.width);
            EXPECT_GT(pixel.y, kEdgeShare * bounds.height);
            EXPECT_LT(pixel.y, (1.0f - kEdgeShare) * bounds.height);
            for (const std::string& path : screens) {
                EXPECT_FALSE(RectOf(path).Contains(Vec2(pixel))) << "under " << path;
            }
            // In the camera's own space the view runs along -Z, so -seen.z is the distance ahead
            // and the angle is the one to the left or right of the middle. A point 0.3 aside at
            // distance 1 is at about 16.7 degrees and passes; 0.35 aside is at about 19.3 and
            // fails.
            const Vec3 seen = camera.object().InverseTransformPoint(at);
            EXPECT_LE(glm::degrees(std::atan2(std::abs(seen.x), -seen.z)), kMostDegreesAside);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CheckoutLayoutTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kScreens))),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             // Test names have to be unique and made of letters, digits and
                             // underscores, so the way of paying is joined to the screen's name
                             // with an underscore.
                             return std::string(std::get<1>(info.param) ? "Cash" : "Card") + "_" +
                                    ScreenName(kScreens[std::get<0>(info.param)]);
                         });

// The customer figures: a template of every look, walked and posed by the animation flags and targets.
class ShopperFigureTest : public CheckoutSceneTest {
protected:
    // A copy of the first template standing on the pavement, live; without its Customer, posed by the
    // test's flags alone (a customer with nowhere to go keeps walking).
    SceneObject& PlaceShopper(bool shopping) {
        SceneObject* figure = nullptr;
        {
            // The inner block ends the construction before the frame below runs, so by then the
            // copy has its position, is active and has its Customer on or off as asked. The
            // template itself is not changed.
            Runtime::Construction build(runtime);
            figure = &runtime.Copy(*Spawner().customerTemplates.front());
            figure->SetPosition(Spawner().customerSpawnPoints.front()->position());
            figure->SetActive(true);
            figure->Get<Customer>()->SetEnabled(shopping);
        }
        Frames(1);
        return *figure;
    }
    static float LegSwing(const SceneObject& figure) {
        // The angle is the size of the leg's turn from rest, without a sign, so a swing forward
        // and one backward read alike.
        return glm::degrees(glm::angle(figure.FindPath("Body/Hips/LeftLeg")->localRotation()));
    }
    // Walks the figure by code along +X at `speed` for `frames` frames, checking after each that its parts
    // hold together.
    static void WalkAlong(SceneObject& figure, float speed, int frames, const std::function<void()>& frame) {
        for (int i = 0; i < frames; ++i) {
            // Moves the figure only; the callback has to run the frame, or the pose is checked
            // without having followed the step.
            figure.SetPosition(figure.position() + Vec3(speed * kFrame, 0.0f, 0.0f));
            frame();
            ExpectInOnePiece(figure);
        }
    }
    // The head above the hips, the hands at the ends of the arms and a sole on the ground.
    static void ExpectInOnePiece(const SceneObject& figure) {
        const float feet = figure.position().y;
        const float hips = figure.FindPath("Body/Hips")->position().y;
        EXPECT_GT(figure.FindPath(kHeadPath)->position().y, hips + 0.45f);
        for (const char* side : {"Left", "Right"}) {
            const std::string arm = std::string("Body/Hips/Torso/") + side + "Arm";
            const Vec3 shoulder = figure.FindPath(arm)->position();
            const Vec3 hand = figure.FindPath(arm + "/" + side + "Forearm/" + side + "Hand")->position();
            EXPECT_GT(glm::distance(shoulder, hand), 0.4f) << side;
            // The straight distance from shoulder to hand shrinks as the elbow bends and grows if
            // the parts come apart, so the range allows a bent arm but not a detached or folded
            // one.
            EXPECT_LT(glm::distance(shoulder, hand), 0.6f) << side;
        }
        float lowest = hips;
        for (const char* shin : {"Body/Hips/LeftLeg/LeftShin", "Body/Hips/RightLeg/RightShin"}) {
            const SceneObject& knee = *figure.FindPath(shin);
            // The sole lies 0.45 below the knee in the shin's own space, so turning the shin moves
            // it. Taking the lower of the two lets one foot lift in a step while the other must be
            // on the ground.
            lowest = std::min(lowest, knee.TransformPoint({0.0f, -0.45f, 0.0f}).y);
        }
        EXPECT_NEAR(lowest, feet, 0.03f) << "a sole on the ground";
    }
};

TEST_F(ShopperFigureTest, TheTemplatesAreFourOrMoreDistinctFiguresReadyToShop) {
    LoadStore();
    const auto& templates = Spawner().customerTemplates;
    ASSERT_GE(templates.size(), 4u);
    std::vector<float> heights;
    std::vector<Vec3> shirts;
    for (const auto& figure : templates) {
        EXPECT_FALSE(figure->activeInTree()) << figure->name();
        const Customer& customer = *figure->Get<Customer>();
        for (const auto* part : {customer.cashPayment.get(), customer.cardPayment.get(),
                                 customer.itemsPosition.get(), customer.rightHandObject.get()}) {
            ASSERT_NE(part, nullptr) << figure->name();
            // The payment objects, the place for items and the hand target must sit inside the
            // figure that uses them, not in another template or elsewhere in the scene.
            EXPECT_TRUE(part->IsDescendantOf(*figure)) << figure->name();
        }
        EXPECT_FALSE(customer.cashPayment->activeSelf());
        EXPECT_FALSE(customer.cardPayment->activeSelf());
        EXPECT_NE(figure->Get<NavAgent>(), nullptr);
        EXPECT_TRUE(figure->Get<IKController>()->ikActive);
        heights.push_back(figure->FindPath(kHeadPath)->position().y - figure->position().y);
        const SceneObject& sleeve = *figure->FindPath("Body/Hips/Torso/RightArm");
        shirts.push_back(sleeve.Get<MeshRenderer>()->materials.front().color);
    }
    // Sorting puts equal heights side by side, so comparing neighbours finds any repeat. Colours
    // have no such order and are compared pair by pair below.
    std::ranges::sort(heights);
    EXPECT_EQ(std::ranges::adjacent_find(heights), heights.end()) << "every figure has a height of its own";
    for (std::size_t i = 0; i < shirts.size(); ++i) {
        for (std::size_t j = i + 1; j < shirts.size(); ++j) EXPECT_NE(shirts[i], shirts[j]) << i << " " << j;
    }
}

TEST_F(ShopperFigureTest, TheLegsSwingWhileWalkingAndComeToRestStanding) {
    LoadStore();
    SceneObject& figure = PlaceShopper(false);
    float widest = 0.0f;
    WalkAlong(figure, 1.4f, 60, [&] {
        Frames(1);
        // The leg passes through rest in each stride, so a single reading could be near zero; the
        // widest one over the walk shows the swing.
        widest = std::max(widest, LegSwing(figure));
    });
    EXPECT_GT(widest, 15.0f);
    EXPECT_NEAR(figure.Get<FigureMotion>()->groundSpeed(), 1.4f, 0.1f);
    Frames(30);
    EXPECT_LT(LegSwing(figure), 0.5f);
    ExpectInOnePiece(figure);
}

// Turned about by code, the body follows over a few frames instead of at once, and ends facing the way
// the figure faces.
TEST_F(ShopperFigureTest, TheBodyTurnsAroundInsteadOfSnapping) {
    LoadStore();
    SceneObject& figure = PlaceShopper(false);
    const SceneObject& body = *figure.FindChild("Body");
    figure.SetRotation(figure.rotation() * glm::angleAxis(glm::radians(150.0f), kUp));
    Frames(1);
    // The body is a child of the figure, so its local rotation is how far it still has to turn. It
    // starts near 150 degrees after the sudden turn, and more than 140 left after one frame means
    // that it has turned by less than 10.
    const float lag = glm::degrees(glm::angle(body.localRotation()));
    EXPECT_GT(lag, 140.0f) << "still facing nearly the old way";
    Frames(60);
    EXPECT_LT(glm::degrees(glm::angle(body.localRotation())), 0.5f);
}

// Neighbouring looks of the pool differ in their hair, their shirt and what they wear on their legs.
TEST(ShopperLooksTest, NoTwoNeighbouringLooksAreAlike) {
    const auto looks = content::Shoppers::Looks();
    ASSERT_GE(looks.size(), 8u);
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const content::FigureLook& a = looks[i];
        // The index wraps, so the last look is also compared with the first: with 8 looks, 7 is
        // followed by 0.
        const content::FigureLook& b = looks[(i + 1) % looks.size()];
        SCOPED_TRACE(std::string(a.name) + " and " + std::string(b.name));
        EXPECT_TRUE(a.hairStyle != b.hairStyle || a.hair != b.hair);
        EXPECT_NE(a.shirt, b.shirt);
        EXPECT_TRUE(a.legs != b.legs || a.legwear != b.legwear);
        EXPECT_TRUE(a.skin != b.skin || a.build != b.build);
    }
}

TEST_F(ShopperFigureTest, ThePayingHandReachesForItsTargetAndComesBack) {
    LoadStore();
    SceneObject& figure = PlaceShopper(true);
    auto& customer = *figure.Get<Customer>();
    const SceneObject& arm = *figure.FindPath("Body/Hips/Torso/RightArm");
    // Angle between the arm, which points along its own -Y, and the line from the shoulder to the
    // hand target. The dot product is clamped because rounding can take it just past 1, where acos
    // gives no number.
    const auto pointing = [&] {
        const Vec3 along = arm.TransformDirection({0.0f, -1.0f, 0.0f});
        const Vec3 toward = glm::normalize(customer.rightHandObject->position() - arm.position());
        return glm::degrees(std::acos(std::clamp(glm::dot(along, toward), -1.0f, 1.0f)));
    };
    customer.PayCash();
    Frames(30);
    EXPECT_LT(pointing(), 3.0f);
    EXPECT_TRUE(customer.cashPayment->activeSelf() || customer.cardPayment->activeSelf());
    EXPECT_TRUE(customer.cashPayment->IsDescendantOf(arm));

    // Paid, it puts the money away and lets the arm swing again on the way home, down the pavement.
    customer.startPos->SetPosition(figure.position() + Vec3(4.0f, 0.0f, 0.0f));
    // The start position was moved 4 units away so that the customer is still walking when the arm
    // is checked 30 frames later; the test stops if the figure has been switched off by then.
    customer.MoveToStartPos();
    Frames(30);
    ASSERT_TRUE(figure.activeSelf()) << "still on the way";
    EXPECT_LT(figure.Get<FigureMotion>()->reach(), 0.01f);
    EXPECT_GT(pointing(), 20.0f);
}

}  // namespace
}  // namespace rt::testing
