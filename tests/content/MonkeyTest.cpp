// The monkey test: the free-mode store played by random input (game keys, on-screen buttons, taps and
// clicks on whatever is live, stick and look drags), nudged now and then toward what moves stock (a box
// to its shelf, the counter's items scanned, the right change given), from a saved game where the store
// is bought, coins are plenty, shelves are stocked and boxes wait outside. After every frame: each unit
// of stock is in exactly one place and the places add up to the units delivered (StockCensus), the
// balance is a finite number, and no shelf holds more units than it has slots.
//
// CI runs one seed for 100000 frames. Longer runs, through the environment, on the test program itself
// (ctest lists the tests when the program is built, so it only ever runs the CI seed):
//   MONKEY_SEEDS=1-16 MONKEY_FRAMES=300000 build/sanitize/tests/test_content --gtest_filter='Seeds/*'
// MONKEY_SEEDS takes a range ("1-16") or a list ("3,7,11"); each seed is a test of its own, run one after
// the other (start one program per seed to use more cores), and a failure names its seed and frame. A
// seed replays the same run; the default and the sanitizer builds agree.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/PlayerActions.h"
#include "content/CheckoutScreens.h"
#include "content/FreeModeScene.h"
#include "customers/CheckOutCounter.h"
#include "customers/Customer.h"
#include "customers/CustomerManger.h"
#include "customers/CustomerReset.h"
#include "customers/PaymentManager.h"
#include "interaction/Collectable.h"
#include "interaction/DustBin.h"
#include "interaction/IInteractabe.h"
#include "interaction/Interactor.h"
#include "runtime/core/NumberText.h"
#include "runtime/core/Random.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Time.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/OnScreenButton.h"
#include "runtime/ui/UiRect.h"
#include "runtime/ui/UiService.h"
#include "saved/SavedPrefs.h"
#include "saved/Serialization.h"
#include "store/Items.h"
#include "store/ManageDelivery.h"
#include "store/SaleStore.h"
#include "store/Shelf.h"
#include "store/ShelfInfo.h"
#include "store/StoreManger.h"
#include "tests/content/ContentFixture.h"
#include "tests/support/StockCensus.h"

namespace rt::testing {
namespace {

constexpr long kDefaultFrames = 100000;

// "1-16" or "3,7,11"; one seed when unset.
std::vector<std::uint64_t> SeedsFromEnvironment() {
    const char* text = std::getenv("MONKEY_SEEDS");
    if (!text || !*text) return {1};
    const std::string seeds(text);
    std::vector<std::uint64_t> list;
    if (const auto dash = seeds.find('-'); dash != std::string::npos) {
        const std::uint64_t first = std::stoull(seeds.substr(0, dash));
        const std::uint64_t last = std::stoull(seeds.substr(dash + 1));
        for (std::uint64_t seed = first; seed <= last; ++seed) list.push_back(seed);
        return list;
    }
    for (std::size_t start = 0; start < seeds.size();) {
        const std::size_t comma = std::min(seeds.find(',', start), seeds.size());
        list.push_back(std::stoull(seeds.substr(start, comma - start)));
        start = comma + 1;
    }
    return list;
}

long FramesFromEnvironment() {
    const char* text = std::getenv("MONKEY_FRAMES");
    return text && *text ? std::stol(text) : kDefaultFrames;
}

// A saved product record for a shelf: {ID, name, shelf type, price} as in data/catalogue.json.
struct SavedShelf {
    const char* key;
    ItemInfo product;
    int units;
};
const SavedShelf kSavedShelves[] = {
    {"ShelvesShoesShelf", {1, "Runner Sneakers", "Shoes", 12.5f}, 6},
    {"ShelvesClothesShelf", {3, "Cotton Shirts", "Clothes", 9.0f}, 5},
    {"ShelvesMobilesShelf", {7, "Pocket Phone", "Mobiles", 120.0f}, 3},
    {"ShelvesLaptopsShelf", {10, "Work Laptop", "Laptops", 450.0f}, 1},
};
// Boxes waiting outside: four on the bay, the rest pending.
const std::vector<int> kSavedDeliveries = {2, 4, 5, 8, 9, 11, 6};
constexpr float kSavedCoins = 3000;

// Keys the game reads, and some it does not.
constexpr std::string_view kKeys[] = {"I",    "T",     "W",      "A",     "S",         "D",   "Up",    "Down",
                                      "Left", "Right", "Escape", "Space", "LeftShift", "Tab", "Enter", "E"};
constexpr std::string_view kHeldKeys[] = {"W", "A", "S", "D", "LeftShift"};
constexpr std::string_view kControls[] = {"Interact", "Throw"};
// The buttons that close a panel.
constexpr std::string_view kDismissals[] = {"Close", "Ok", "Confirm", "Cancel"};

// Random input for the store, drawn from one seed. Each frame it makes at most one move.
class Monkey {
public:
    Monkey(Runtime& runtime, std::uint64_t seed)
        : runtime_(runtime),
          input_(InputService::Of(runtime)),
          player_(runtime.FindComponent<FirstPersonController>(Visit::All)),
          hands_(runtime.FindComponent<Interactor>(Visit::All)),
          counter_(runtime.FindComponent<CheckOutCounter>(Visit::All)),
          payment_(runtime.FindComponent<PaymentManager>(Visit::All)) {
        draw_.seed(seed);
        if (player_) startFeet_ = player_->object().position();
    }

    void Act() {
        BringBackFallenPlayer();
        if (!Chance(kMovesPerFrame)) return;
        // A payment under way gets most of the attention, or the customers' queue never moves.
        if (payment_ && (Shown(payment_->changePanel) || Shown(payment_->cardPanel)) && Chance(0.5))
            return Serve();
        int pick = Whole(0, TotalWeight() - 1);
        for (const WeightedMove& entry : kMoves) {
            pick -= entry.weight;
            if (pick < 0) return (this->*entry.move)();
        }
    }

private:
    using Move = void (Monkey::*)();
    struct WeightedMove {
        int weight;
        Move move;
    };
    static constexpr double kMovesPerFrame = 0.3;
    // A tap is pressed in the next frame, released in the one after, and its handlers run 0.01 s on.
    static constexpr std::uint64_t kFramesPerPress = 4;
    // The ground of the street is 180 m square, at height 0.
    static constexpr float kGroundHalfSize = 90.0f;
    static constexpr float kFallDepth = 5.0f;
    // Metres from a box's middle that a player's feet keep.
    static constexpr float kPlayerClearance = 0.9f;
    static const WeightedMove kMoves[12];
    static int TotalWeight() {
        int total = 0;
        for (const WeightedMove& entry : kMoves) total += entry.weight;
        return total;
    }

    bool Chance(double p) { return std::bernoulli_distribution(p)(draw_); }
    int Whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw_); }
    float Real(float low, float high) { return std::uniform_real_distribution<float>(low, high)(draw_); }
    template <class T>
    const T& OneOf(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(Whole(0, static_cast<int>(list.size()) - 1))];
    }
    template <class T, std::size_t N>
    const T& OneOf(const T (&list)[N]) {
        return list[static_cast<std::size_t>(Whole(0, static_cast<int>(N) - 1))];
    }
    Vec2 ScreenPoint() {
        return {Real(0.0f, static_cast<float>(Screen::Width())),
                Real(0.0f, static_cast<float>(Screen::Height()))};
    }

    // Live objects that carry a component of one of the types.
    template <class... T>
    std::vector<SceneObject*> LiveWith() const {
        std::vector<SceneObject*> found;
        runtime_.VisitAll(Visit::ActiveOnly, [&found](const SceneObject& object) {
            if ((object.Get<T>() || ...)) found.push_back(const_cast<SceneObject*>(&object));
            return true;
        });
        return found;
    }
    std::vector<SceneObject*> LiveInteractables() const {
        std::vector<SceneObject*> found;
        runtime_.VisitAll(Visit::ActiveOnly, [&found](const SceneObject& object) {
            if (IInteractabe::FindOn(object)) found.push_back(const_cast<SceneObject*>(&object));
            return true;
        });
        return found;
    }

    void TapKey() { input_.KeyTap(OneOf(kKeys)); }
    void HoldKey() {
        const std::string_view key = OneOf(kHeldKeys);
        if (input_.KeyHeld(key)) {
            input_.KeyUp(key);
        } else {
            input_.KeyDown(key);
        }
    }
    void TapControl() { input_.ButtonTap(OneOf(kControls)); }
    void ClickButton() {
        const auto buttons = LiveWith<Button, OnScreenButton>();
        if (!buttons.empty()) (void)UiService::Of(runtime_).Click(*OneOf(buttons));
    }
    void TapScreen() { input_.Tap(ScreenPoint()); }
    // Presses, moves or lets go of the pointer: drags over the look area, the stick or a list.
    void Drag() {
        if (input_.Pointer().held) {
            input_.PointerMove(input_.Pointer().position + Vec2(Real(-80.0f, 80.0f), Real(-80.0f, 80.0f)));
            if (Chance(0.3)) input_.PointerUp();
        } else {
            input_.PointerMove(ScreenPoint());
            input_.PointerDown();
        }
    }
    void Steer() {
        if (Chance(0.5)) {
            input_.SetJoystick(Chance(0.3) ? Vec2(0.0f) : Vec2(Real(-1.0f, 1.0f), Real(-1.0f, 1.0f)));
        } else {
            input_.AddLook({Real(-200.0f, 200.0f), Real(-120.0f, 120.0f)});
        }
    }
    // Steps up to the object and looks at it. Aiming moves the player at once, as no walk does: it is
    // undone when it would stand the player inside another box (which the physics would fling far away),
    // and things out of reach (a box flung off the ground) are left alone.
    bool AimAt(const SceneObject& target) {
        FirstPersonController* player = player_.get();
        if (!player || !player->IsLive() || !Reachable(target.position())) return false;
        const Vec3 before = player->object().position();
        const float yaw = player->yaw();
        const float pitch = player->pitch();
        if (!app::AimAt(runtime_, target)) return false;
        if (!StandsInABox(player->object().position(), target)) return true;
        player->object().SetPosition(before);
        player->SetLook(yaw, pitch);
        return false;
    }
    static bool Reachable(const Vec3& place) {
        return place.y > -kFallDepth && std::abs(place.x) < kGroundHalfSize &&
               std::abs(place.z) < kGroundHalfSize;
    }
    bool StandsInABox(const Vec3& feet, const SceneObject& target) const {
        for (const SceneObject* box : LiveWith<Collectable>()) {
            if (box == &target || box->Get<Collectable>()->isPickedUp) continue;
            const Vec3 offset = box->position() - feet;
            if (std::hypot(offset.x, offset.z) < kPlayerClearance && offset.y > -0.5f && offset.y < 2.0f)
                return true;
        }
        return false;
    }
    // A player that walked off the edge of the ground comes back to where it started, as the next day
    // would bring it.
    void BringBackFallenPlayer() {
        if (player_ && player_->object().position().y < -kFallDepth)
            player_->object().SetPosition(startFeet_);
    }
    // Steps up to the object, looks at it and presses the interact key in the same frame.
    void UseObject(const SceneObject& target) {
        if (AimAt(target)) input_.KeyTap("I");
    }
    void Use() {
        const auto targets = LiveInteractables();
        if (!targets.empty()) UseObject(*OneOf(targets));
    }
    void Aim() {
        const auto targets = LiveInteractables();
        if (!targets.empty()) AimAt(*OneOf(targets));
    }
    void TapObject() {
        const auto targets = LiveInteractables();
        if (!targets.empty()) (void)app::TapOn(runtime_, *OneOf(targets));
    }

    // With empty hands a box; with a box a shelf of its type, or the dust bin.
    void Stock() {
        const Interactor* hands = hands_.get();
        if (!hands || !hands->IsLive()) return;
        if (!hands->collectedItem) {
            std::vector<SceneObject*> boxes;
            for (SceneObject* object : LiveWith<Collectable>()) {
                if (!object->Get<Collectable>()->isPickedUp) boxes.push_back(object);
            }
            if (!boxes.empty()) UseObject(*OneOf(boxes));
            return;
        }
        std::vector<SceneObject*> places = LiveWith<DustBin>();
        for (SceneObject* object : LiveWith<Shelf>()) {
            if (object->Get<Shelf>()->itemInfo.shelfType == hands->collectedItem->itemInfo.shelfType) {
                places.push_back(object);
            }
        }
        if (!places.empty()) UseObject(*OneOf(places));
    }

    // Takes the counter when customers queue, scans the served customer's items, counts out the change,
    // types the card amount; a stray button now and then.
    void Serve() {
        PaymentManager* payment = payment_.get();
        CheckOutCounter* counter = counter_.get();
        if (!payment || !counter || Chance(0.1)) return ClickButton();
        if (Shown(payment->changePanel)) return GiveChange(*payment);
        if (Shown(payment->cardPanel)) return TypeCardAmount(*payment);
        if (counter->customers.empty() || !counter->customers.front()) return;
        if (!counter->isEquiped) return UseObject(counter->object());
        const Customer& served = *counter->customers.front();
        if (!served.itemsPlaced || served.pickedItems.empty()) return;
        if (const auto& item = OneOf(served.pickedItems).item) (void)app::TapOn(runtime_, *item);
    }
    void GiveChange(const PaymentManager& payment) {
        const std::int64_t owed = Cents(payment.changeToGive) - Cents(payment.changeGiven);
        std::string name = owed < 0 ? "Clear" : "Give";
        for (const float value : content::CheckoutScreens::kMoney) {
            if (owed >= Cents(value)) {
                name = "Money" + FloatText(value);
                break;
            }
        }
        ClickChild(*payment.changePanel, name);
    }
    void TypeCardAmount(const PaymentManager& payment) {
        const std::string amount = CentsText(payment.totalPrice);
        const std::string& entered = payment.enteredAmount;
        std::string name = "KeyX";
        if (entered == amount) {
            name = "KeyOk";
        } else if (entered.size() < amount.size() && amount.starts_with(entered)) {
            const char next = amount[entered.size()];
            name = next == '.' ? std::string("KeyDot") : "Key" + std::string(1, next);
        }
        ClickChild(*payment.cardPanel, name);
    }
    void ClickChild(const SceneObject& panel, std::string_view name) {
        if (const SceneObject* button = panel.FindChild(name)) Press(*button);
    }
    // Taps the button, or, when a panel lies over it, a button of that panel. A step waits for the tap
    // before it, which takes a few frames, so that it reads the state the tap left.
    void Press(const SceneObject& button) {
        if (Time::Frame() < nextPress_) return;
        nextPress_ = Time::Frame() + kFramesPerPress;
        UiService& ui = UiService::Of(runtime_);
        if (ui.Click(button)) return;
        const auto* area = button.GetInParents<UiRect>();
        const SceneObject* cover = area ? ui.HitTest(area->screenRect().centre()) : nullptr;
        for (; cover; cover = cover->parent()) {
            std::vector<SceneObject*> buttons;
            SceneObject* dismiss = nullptr;
            cover->VisitTree(Visit::ActiveOnly, [&](const SceneObject& object) {
                if (!object.Get<Button>()) return true;
                buttons.push_back(const_cast<SceneObject*>(&object));
                if (std::ranges::find(kDismissals, object.name()) != std::end(kDismissals))
                    dismiss = buttons.back();
                return true;
            });
            if (!buttons.empty()) {
                (void)ui.Click(dismiss && Chance(0.8) ? *dismiss : *OneOf(buttons));
                return;
            }
        }
    }
    static bool Shown(const Ref<SceneObject>& object) { return object && object->activeInTree(); }

    Runtime& runtime_;
    InputService& input_;
    Ref<FirstPersonController> player_;
    Ref<Interactor> hands_;
    Ref<CheckOutCounter> counter_;
    Ref<PaymentManager> payment_;
    std::mt19937_64 draw_;
    Vec3 startFeet_{0.0f};
    std::uint64_t nextPress_ = 0;
};

const Monkey::WeightedMove Monkey::kMoves[] = {
    {14, &Monkey::TapKey},   {4, &Monkey::HoldKey},   {2, &Monkey::TapControl}, {14, &Monkey::ClickButton},
    {8, &Monkey::TapScreen}, {4, &Monkey::Drag},      {4, &Monkey::Steer},      {14, &Monkey::Use},
    {3, &Monkey::Aim},       {4, &Monkey::TapObject}, {10, &Monkey::Stock},     {16, &Monkey::Serve},
};

class MonkeyTest : public ContentFixture, public ::testing::WithParamInterface<std::uint64_t> {
protected:
    MonkeyTest() { Log::SetEchoToStderr(false); }
    ~MonkeyTest() override { Log::SetEchoToStderr(true); }

    void SetUp() override {
        Random::Seed(GetParam());
        SaleStore::kStorePurchased.Set(1);
        SavedPrefs::SetCoins(kSavedCoins);
        for (const SavedShelf& shelf : kSavedShelves) {
            Serialization<ShelfInfo>({ShelfInfo(shelf.product, shelf.units, 0)}).SaveTo(shelf.key);
        }
        Serialization<int>(kSavedDeliveries).SaveTo(ManageDelivery::kSaveKey);
        Load(content::FreeModeScene::kName, 2);
        // The census counts the stock of this scene: the pause panel's ways out of it are taken away, its
        // pause and resume stay.
        for (const char* leaving : {"Popups/PausePanel/Dialog/Restart", "Popups/PausePanel/Dialog/MainMenu"})
            At(leaving).SetActive(false);
    }

    // What is wrong after this frame; empty when all holds.
    std::string Check(StockCensus& census) {
        std::string wrong;
        const CensusResult result = census.Take();
        if (!result.ok()) wrong += result.Text() + "\n";
        if (!std::isfinite(SavedPrefs::GetCoins()))
            wrong += "the balance is " + FloatText(SavedPrefs::GetCoins()) + "\n";
        if (!Items::storeManger) return wrong + "the store's registry is gone\n";
        for (const Ref<Shelf>& shelf : Items::storeManger->shelves) {
            if (shelf && shelf->ItemCount() > shelf->Capacity()) {
                wrong += ObjectPath(shelf->object()) + " holds " + std::to_string(shelf->ItemCount()) +
                         " units on " + std::to_string(shelf->Capacity()) + " slots\n";
            }
        }
        return wrong;
    }
};

TEST_P(MonkeyTest, StockStaysWholeUnderRandomInput) {
    const std::uint64_t seed = GetParam();
    const long frames = FramesFromEnvironment();
    StockCensus census(runtime);
    Monkey monkey(runtime, seed);
    for (long frame = 1; frame <= frames; ++frame) {
        monkey.Act();
        runtime.RunFrame(kFrame);
        const std::string wrong = Check(census);
        if (!wrong.empty()) {
            FAIL() << "seed " << seed << ", frame " << frame << ":\n" << wrong;
        }
    }
    CensusResult last = census.Take();
    std::cout << "seed " << seed << " after " << frames << " frames: " << last.count.Text() << "\n";
    // A full run that sells nothing has stopped reaching the counter, and so checks little.
    if (frames >= kDefaultFrames) {
        EXPECT_GT(last.count[StockPlace::Sold], 0) << "seed " << seed;
    }
}

// Found by the monkey (seed 1, at its first day change): the day change sent a customer home while its
// items lay on the counter, and they stayed there for good, neither with the customer nor sold.
class CustomerSentHomeTest : public ContentFixture {};

TEST_F(CustomerSentHomeTest, TakesItsItemsAlongFromTheCounterAndFromItsHands) {
    SaleStore::kStorePurchased.Set(1);
    Load(content::FreeModeScene::kName, 2);
    ASSERT_TRUE(CustomerReset::customerManger);
    ASSERT_FALSE(CustomerReset::customerManger->customers.empty());
    Customer& customer = *CustomerReset::customerManger->customers.front();
    customer.object().SetActive(true);
    // Laid out on the counter the item is a root of its own; carried it rides with the customer.
    const Ref<SceneObject> laidOut(runtime.CreateObject("LaidOutUnit"));
    const Ref<SceneObject> carried(runtime.CreateObject("CarriedUnit", &customer.object()));
    customer.pickedItems.push_back({laidOut, 12.5f, "Runner Sneakers", {}});
    customer.pickedItems.push_back({carried, 12.5f, "Runner Sneakers", {}});

    CustomerReset::ResetCustomers();
    Frames(1);
    EXPECT_FALSE(laidOut);
    EXPECT_FALSE(carried);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::ValuesIn(SeedsFromEnvironment()),
                         [](const ::testing::TestParamInfo<std::uint64_t>& info) {
                             return "seed" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace rt::testing
