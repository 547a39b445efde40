/*
 * Plays the free-mode scene with the store already bought and checks which hint panels come up and
 * when. Start writes the save and then loads the scene; the helpers reach each moment by aiming
 * and tapping a key, and ShownHints reads the result. The parameterised cases try one situation
 * each, while the last two tests follow hints through dismissal and through a spell at the
 * counter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/PlayerActions.h"
#include "content/FreeModeScene.h"
#include "flow/HintMoments.h"
#include "runtime/storage/SettingsStore.h"
#include "saved/Serialization.h"
#include "store/ManageDelivery.h"
#include "store/SaleStore.h"
#include "tests/content/ContentFixture.h"

namespace rt::testing {
namespace {

constexpr const char* kWaitingBox = "Deliveries/RunnerSneakersBox";
constexpr const char* kShoesShelf = "Store/ElectronicStore/Shelves/ShoesShelf";
constexpr const char* kSign = "Store/ElectronicStore/StoreStatus";
constexpr const char* kCounter = "Store/ElectronicStore/Checkout/Counter";
// ShownHints reports in this order, so an expected list with several names has to follow it.
const char* const kHintNames[] = {"PriceHint", "DustBinHint", "SpeedHint"};

// The bought store with a box of sneakers waiting outside, played as a player plays it.
class StoreHintsTest : public ContentFixture {
public:
    using ContentFixture::RunFor;

    // Both values are saved before the load, because the scene sets itself up from them. Box ID 1
    // is the sneakers box found at kWaitingBox.
    void Start() {
        SaleStore::kStorePurchased.Set(1);
        Serialization<int>(std::vector<int>{1}).SaveTo(ManageDelivery::kSaveKey);
        Load(content::FreeModeScene::kName, 2);
        RunFor(1.0f);
    }
    // The frames after aiming let the interactor take up its new target before the key arrives. A
    // failed aim returns before the tap, so the key cannot act on something else.
    void Use(const std::string& path) {
        ASSERT_TRUE(app::AimAt(runtime, At(path)).ok()) << path;
        Frames(2);
        input.KeyTap("I");
        Frames(3);
    }
    // Carries the waiting box onto the shoe shelf and waits while its pairs hop on; the emptied box stays
    // in the hands.
    void StockTheShelf() {
        Use(kWaitingBox);
        Use(kShoesShelf);
        RunFor(4.0f);
    }
    void OpenTheStore() { Use(kSign); }

    // Asks for activity up the whole tree, so a panel also counts as hidden when the Hints root
    // above it is switched off.
    bool Shown(const std::string& hint) { return At("Hints/" + hint + "/Panel").activeInTree(); }
    // The hints up now, by name.
    std::vector<std::string> ShownHints() {
        std::vector<std::string> shown;
        for (const char* hint : kHintNames) {
            // The pointer is used unchecked: each panel has to exist in the scene even while it is
            // hidden.
            if (runtime.FindPath(std::string("Hints/") + hint + "/Panel")->activeInTree())
                shown.push_back(hint);
        }
        return shown;
    }
    void Dismiss(const std::string& hint) { Click("Hints/" + hint + "/Panel/Close"); }
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct MomentCase {
    const char* name;
    // Hints dismissed on an earlier day.
    std::vector<const char*> dismissed;
    std::function<void(StoreHintsTest&)> moment;
    std::vector<std::string> shown;
};

class HintMomentTest : public StoreHintsTest, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(HintMomentTest, EachHintWaitsForItsMomentAndShowsOnceUntilDismissed) {
    // Stored ahead of Start, so the scene finds these hints already dismissed when it loads.
    for (const char* key : GetParam().dismissed) SettingsStore::Current().SetInt(key, 1);
    Start();
    EXPECT_TRUE(ShownHints().empty()) << "nothing before the moment";
    GetParam().moment(*this);
    RunFor(0.5f);
    // Comparing whole lists makes an extra hint fail as surely as a missing one; an empty list
    // demands that none is up.
    EXPECT_EQ(ShownHints(), GetParam().shown);
}

const MomentCase kMoments[] = {
    // The box is emptied too, and its hint waits for this one.
    {"the_first_pairs_on_a_shelf_teach_the_price",
     {},
     [](StoreHintsTest& t) { t.StockTheShelf(); },
     {"PriceHint"}},
    {"an_emptied_box_in_hand_points_at_the_dust_bin",
     {"PriceHint"},
     [](StoreHintsTest& t) { t.StockTheShelf(); },
     {"DustBinHint"}},
    {"opening_the_store_shows_the_speed_control",
     {},
     [](StoreHintsTest& t) { t.OpenTheStore(); },
     {"SpeedHint"}},
    {"carrying_a_full_box_is_no_moment", {}, [](StoreHintsTest& t) { t.Use(kWaitingBox); }, {}},
    {"dismissed_hints_stay_hidden_at_their_moments",
     {"PriceHint", "DustBinHint", "SpeedHint"},
     [](StoreHintsTest& t) {
         // Stocking passes the price and dust bin moments and opening passes the speed one, so a
         // single run covers all three dismissals.
         t.StockTheShelf();
         t.OpenTheStore();
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Moments, HintMomentTest, ::testing::ValuesIn(kMoments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreHintsTest, HintsComeOneAtATimeAndEachCloseIsStored) {
    Start();
    StockTheShelf();
    ASSERT_EQ(ShownHints(), std::vector<std::string>{"PriceHint"});
    Dismiss("PriceHint");
    // The fallback is 0, so a 1 can only come from a stored value.
    EXPECT_EQ(SettingsStore::Current().GetInt(HintMoments::kPriceHint.name, 0), 1);
    Frames(2);
    EXPECT_EQ(ShownHints(), std::vector<std::string>{"DustBinHint"}) << "the box is still in the hands";
    Dismiss("DustBinHint");
    EXPECT_EQ(SettingsStore::Current().GetInt(HintMoments::kDustBinHint.name, 0), 1);
    Frames(2);
    EXPECT_TRUE(ShownHints().empty());
}

TEST_F(StoreHintsTest, TheHintsGiveWayWhileTheCounterIsHeld) {
    Start();
    OpenTheStore();
    RunFor(0.5f);
    // The hint has to be up first, or its absence at the counter would prove nothing.
    ASSERT_TRUE(Shown("SpeedHint"));
    Use(kCounter);
    EXPECT_FALSE(At("Hints").activeSelf()) << "the payment screens need the bottom of the screen";
    Click("Checkout/LeaveCounter/Interact");
    Frames(2);
    EXPECT_TRUE(Shown("SpeedHint")) << "back, still to be dismissed";
}

}  // namespace
}  // namespace rt::testing
