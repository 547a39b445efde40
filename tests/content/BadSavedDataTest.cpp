#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "content/FreeModeScene.h"
#include "flow/ShowTutorial.h"
#include "runtime/core/NumberText.h"
#include "runtime/storage/SettingsStore.h"
#include "runtime/ui/Text.h"
#include "saved/Data.h"
#include "saved/SavedPrefs.h"
#include "state/TimeManager.h"
#include "store/Items.h"
#include "store/ManageDelivery.h"
#include "store/SaleStore.h"
#include "store/Shelf.h"
#include "store/Store.h"
#include "store/StoreManger.h"
#include "tests/content/ContentFixture.h"

namespace rt::testing {
namespace {

// Every kind of bad value in the keys the store scene reads: the game starts, says what it could not use,
// and plays with the rest.
class BadSavedDataTest : public ContentFixture {};

int LinesNaming(const std::string& errors, const std::string& key) {
    int count = 0;
    for (std::size_t at = errors.find(key); at != std::string::npos; at = errors.find(key, at + 1)) ++count;
    return count;
}

TEST_F(BadSavedDataTest, TheStoreSceneStartsOnBadValuesAndNamesTheUnreadableOnes) {
    SettingsStore& store = SettingsStore::Current();
    store.SetInt("StorePurchased", 1);
    store.SetString("Coins", "lots");
    store.SetInt("CurrentDayIndex", std::numeric_limits<int>::min());
    store.SetString("ManageDelivery", "not a list");
    store.SetString("ShelvesShoesShelf", "{{{");
    store.SetString(
        "ShelvesBagsShelf",
        R"({"target":[{"itemInfo":{"ID":5,"itemName":"Canvas Tote","shelfType":"Bags","price":20},)"
        R"("itemProfit":1e30,"itemCount":1000000000}]})");
    store.SetString("ShelvesClothesShelf", std::string(100000, '['));
    store.SetString("ShelvesMobilesShelf", R"({"target":[{"itemInfo":{"ID":99999},"itemCount":-4}]})");
    Load(content::FreeModeScene::kName, 2);
    RunFor(3.0f);

    const std::string errors = ErrorLines();
    for (const char* key :
         {"ManageDelivery", "ShelvesShoesShelf", "ShelvesClothesShelf", "ShelvesMobilesShelf"}) {
        EXPECT_GE(LinesNaming(errors, key), 1) << key << " is named\n" << errors;
        EXPECT_LE(LinesNaming(errors, key), 2) << key << " is not repeated\n" << errors;
    }
    EXPECT_TRUE(std::isfinite(SavedPrefs::GetCoins()));
    EXPECT_EQ(At("HUD/Coins/Amount").Get<Text>()->text, "250")
        << "a balance stored as text reads as a new wallet";
    const std::string day = At("HUD/Clock/Day").Get<Text>()->text;
    const std::vector<std::string> week = TimeManager::DefaultDaysOfWeek();
    EXPECT_NE(std::ranges::find(week, day), week.end()) << "a weekday, not " << day;
    ASSERT_TRUE(Store::storeManger);
    for (const auto& shelf : Store::storeManger->shelves) {
        ASSERT_TRUE(shelf);
        EXPECT_LE(shelf->ItemCount(), shelf->Capacity()) << shelf->object().name();
    }
    EXPECT_EQ(At("Store/ElectronicStore/Shelves/BagsShelf").Get<Shelf>()->ItemCount(),
              At("Store/ElectronicStore/Shelves/BagsShelf").Get<Shelf>()->Capacity())
        << "a huge count stops at full";
    EXPECT_TRUE(At("Player").activeInTree()) << "and the game plays on";
}

// The keys the store scene reads: key (type), its readers, and what a bad value is for it.
//   Coins (float)            the wallet each frame, the checkout    another type, NaN, +-inf, below 0
//   Sound, Music (float)     sounds, doors, payments, music loop    another type, NaN, +-inf, not 0 to 2
//   StorePurchased (int)     the dealer, the first guidance         another type, not 0 or 1
//   IsTutorial (int)         the laptop and its tutorial            another type, not 0 to 2
//   CurrentDayIndex (int)    the day clock, when stored             another type, beyond the week
//   ManageDelivery (string)  the delivery spot: JSON list of IDs    another type, no such list, unknown IDs
//   DayHistory (string)      the day report: JSON list of days      another type, no such list, a figure
//                                                                   not finite, takings or spending below 0
//   Shelves<shelf> (string)  each shelf: JSON list of ShelfInfo     another type, no such list, unknown or
//                                                                   misplaced product, count below 0 or
//                                                                   beyond the slots, price below 0 or not
//                                                                   finite, profit not above -100 %, a
//                                                                   name not the product's
//   PriceHint, DustBinHint,  each one-time hint, at its moment      another type, not 0 or 1
//   SpeedHint (int)
// The test room scene reads no stored key. CurrentTime (the date screen), the other SavedPrefs and Data
// keys, FirstTime and the rate prompt's counters have no reader in these scenes.

using Stored = SettingsStore::Value;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
const std::string kLongText(100000, 'x');

struct BadValue {
    const char* key;
    Stored stored;
    // Error lines naming the key: 1 for a value the game cannot use, 0 for an unusual but valid one.
    int lines = 1;
    // What the game reads for a number key.
    std::optional<Stored> reads = std::nullopt;
};

struct Round {
    const char* name;
    std::vector<BadValue> values;
};

std::string Record(const std::string& itemInfo, const std::string& profit, const std::string& count) {
    return R"({"target":[{"itemInfo":)" + itemInfo + R"(,"itemProfit":)" + profit + R"(,"itemCount":)" +
           count + "}]}";
}
std::string Sneakers(const std::string& price = "12.5") {
    return R"({"ID":1,"itemName":"Runner Sneakers","shelfType":"Shoes","price":)" + price + "}";
}
std::string Totes(const std::string& price = "20", const std::string& name = "Canvas Tote") {
    return R"({"ID":5,"itemName":")" + name + R"(","shelfType":"Bags","price":)" + price + "}";
}
// `count` IDs 99999 after one known box: a 100,000-character list.
std::string UnknownIDs(int count) {
    std::string list = R"({"target":[5)";
    for (int i = 0; i < count; ++i) list += ",99999";
    return list + "]}";
}

// `count` days of one coin profit: more than a year reads as its newest year, with no error.
std::string ManyDays(int count) {
    std::string list = R"({"target":[)";
    for (int i = 0; i < count; ++i)
        list += std::string(i ? "," : "") + R"({"takings":1,"spending":0,"profit":1})";
    return list + "]}";
}

// A round that does not set StorePurchased plays in the bought store. Each key takes one bad value a
// round, so that its one line can be told from a repeat.
const std::vector<Round>& Rounds() {
    static const std::vector<Round> rounds = {
        {"text_where_a_number_is_read",
         {{"Coins", "lots", 1, 250.0f},
          {"Sound", "on", 1, 2.0f},
          {"Music", "", 1, 2.0f},
          {"IsTutorial", "2", 1, 1},
          {"CurrentDayIndex", "Friday", 1, 0},
          {"ManageDelivery", 5},
          {"DayHistory", 7},
          {"ShelvesShoesShelf", 1.5f},
          {"ShelvesBagsShelf", 3}}},
        {"numbers_of_the_other_type",
         {{"Coins", 500, 1, 250.0f},
          {"Sound", 1, 1, 2.0f},
          {"Music", 2, 1, 2.0f},
          {"IsTutorial", 1.0f, 1, 1},
          {"CurrentDayIndex", 3.0f, 1, 0},
          {"ManageDelivery", 2.5f},
          {"DayHistory", 1.5f}}},
        {"nan",
         {{"Coins", kNaN, 1, 250.0f},
          {"Sound", kNaN, 1, 2.0f},
          {"Music", kNaN, 1, 2.0f},
          {"IsTutorial", kNaN, 1, 1},
          {"CurrentDayIndex", kNaN, 1, 0},
          {"ManageDelivery", R"({"target":[NaN]})"},
          {"DayHistory", R"({"target":[{"takings":NaN,"spending":0,"profit":0}]})"},
          {"ShelvesShoesShelf", Record(Sneakers("NaN"), "0", "2")}}},
        {"plus_infinity",
         {{"Coins", kInfinity, 1, 250.0f},
          {"Sound", kInfinity, 1, 2.0f},
          {"Music", kInfinity, 1, 2.0f},
          {"IsTutorial", kInfinity, 1, 1},
          {"ManageDelivery", R"({"target":[1e400]})"},
          {"DayHistory", R"({"target":[{"takings":1e39,"spending":0,"profit":1e39}]})"},
          {"ShelvesShoesShelf", Record(Sneakers("1e39"), "0", "2")},
          {"ShelvesBagsShelf", Record(Totes(), "1e39", "2")}}},
        {"minus_infinity",
         {{"Coins", -kInfinity, 1, 250.0f},
          {"Sound", -kInfinity, 1, 2.0f},
          {"Music", -kInfinity, 1, 2.0f},
          {"ShelvesShoesShelf", Record(Sneakers("-1e39"), "0", "2")},
          {"ShelvesBagsShelf", Record(Totes(), "-1e39", "2")}}},
        {"negative",
         {{"Coins", -5.0f, 1, 250.0f},
          {"Sound", -1.0f, 1, 2.0f},
          {"Music", -0.5f, 1, 2.0f},
          {"IsTutorial", -3, 1, 1},
          {"CurrentDayIndex", -1, 1, 6},
          {"ManageDelivery", R"({"target":[-4,5]})"},
          {"DayHistory", R"({"target":[{"takings":10,"spending":-5,"profit":15}]})"},
          {"ShelvesShoesShelf", Record(Sneakers(), "0", "-4")},
          {"ShelvesBagsShelf", Record(Totes("-20"), "0", "2")},
          {"ShelvesClothesShelf",
           Record(R"({"ID":3,"itemName":"Cotton Shirts","shelfType":"Clothes","price":9})", "-100", "2")}}},
        {"huge",
         {{"Coins", 1e30f, 0, 1e30f},
          {"Sound", 1e30f, 1, 2.0f},
          {"Music", std::numeric_limits<float>::max(), 1, 2.0f},
          {"IsTutorial", kIntMax, 1, 1},
          {"CurrentDayIndex", kIntMax, 1, kIntMax % 7},
          {"ManageDelivery", R"({"target":[2147483647]})"},
          {"DayHistory", ManyDays(400), 0},
          {"ShelvesShoesShelf", Record(Sneakers(), "0", "2147483647")},
          {"ShelvesBagsShelf", Record(Totes(), "0", "99999999999999")},
          {"ShelvesClothesShelf",
           Record(R"({"ID":3,"itemName":"Cotton Shirts","shelfType":"Clothes","price":1e30})", "1e30", "2"),
           0}}},
        {"unknown_ids_and_steps",
         {{"IsTutorial", 3, 1, 1},
          {"CurrentDayIndex", 7, 1, 0},
          {"ManageDelivery", UnknownIDs(16666)},
          {"ShelvesShoesShelf",
           Record(R"({"ID":99999,"itemName":"Ghost","shelfType":"Shoes","price":1})", "0", "2")},
          {"ShelvesBagsShelf",
           Record(R"({"ID":1,"itemName":"Runner Sneakers","shelfType":"Shoes","price":1})", "0", "2")}}},
        {"long_strings",
         {{"Coins", kLongText, 1, 250.0f},
          {"Sound", kLongText, 1, 2.0f},
          {"Music", kLongText, 1, 2.0f},
          {"IsTutorial", kLongText, 1, 1},
          {"CurrentDayIndex", kLongText, 1, 0},
          {"ManageDelivery", std::string(100000, '[')},
          {"DayHistory", std::string(100000, '{')},
          {"ShelvesShoesShelf", std::string(100000, '{')},
          {"ShelvesBagsShelf", Record(Totes("20", kLongText), "0", "2")}}},
        {"unusual_but_valid_values",
         {{"Coins", std::numeric_limits<float>::max(), 0, std::numeric_limits<float>::max()},
          {"Sound", 1.0f, 0, 1.0f},
          {"Music", 0.0f, 0, 0.0f},
          {"IsTutorial", 2, 0, 2},
          {"CurrentDayIndex", 6, 0, 6},
          {"ManageDelivery", R"({"target":[]})", 0},
          {"DayHistory", R"({"target":[{"takings":5,"spending":80,"profit":-75}]})", 0},
          {"ShelvesShoesShelf", Record(Sneakers("0"), "0", "0"), 0},
          {"ShelvesBagsShelf", Record(Totes("1e30"), "250", "4"), 0}}},
        // A stocked shelf brings the price hint's moment at the start.
        {"hint_flag_as_text",
         {{"PriceHint", "seen", 1, 0}, {"ShelvesShoesShelf", Record(Sneakers(), "0", "2"), 0}}},
        {"hint_flag_unknown_step",
         {{"PriceHint", 2, 1, 0}, {"ShelvesShoesShelf", Record(Sneakers(), "0", "2"), 0}}},
        {"store_purchase_as_text", {{"StorePurchased", "yes", 1, 0}}},
        {"store_purchase_as_a_float", {{"StorePurchased", 1.0f, 1, 0}}},
        {"store_purchase_as_nan", {{"StorePurchased", kNaN, 1, 0}}},
        {"store_purchase_negative", {{"StorePurchased", -1, 1, 0}}},
        {"store_purchase_unknown_step", {{"StorePurchased", 2, 1, 0}}},
        {"store_purchase_huge", {{"StorePurchased", kIntMax, 1, 0}}},
        {"store_purchase_long_text", {{"StorePurchased", kLongText, 1, 0}}},
    };
    return rounds;
}

class BadSavedValues : public ContentFixture, public ::testing::WithParamInterface<Round> {
protected:
    static void Write(const std::string& key, const Stored& value) {
        SettingsStore& store = SettingsStore::Current();
        if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
        if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
        if (const std::string* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
    }

    // What the game reads for a number key.
    Stored Read(const std::string& key) {
        if (key == "Coins") return SavedPrefs::GetCoins();
        if (key == "Sound") return SavedPrefs::GetSound();
        if (key == "Music") return SavedPrefs::GetMusic();
        if (key == "StorePurchased") return SaleStore::kStorePurchased.Get();
        if (key == "IsTutorial") return Data::IsTutorial();
        if (key == "CurrentDayIndex") return Clock().currentDayIndex;
        if (key == "PriceHint") return At("Hints/PriceHint").Get<ShowTutorial>()->value;
        ADD_FAILURE() << "no reader for " << key;
        return 0;
    }

    TimeManager& Clock() {
        auto* clock = runtime.FindComponent<TimeManager>();
        if (!clock) throw std::runtime_error("no day clock");
        return *clock;
    }

    // The store, the player, the wallet and the clock are there; the clock runs and the player walks.
    void ExpectPlays() {
        const float minutes = Clock().currentTime;
        SceneObject& player = At("Player");
        const Vec3 start = player.position();
        input.KeyDown("W");
        RunFor(0.5f);
        input.KeyUp("W");
        RunFor(1.0f);
        EXPECT_GT(Clock().currentTime, minutes) << "the clock runs";
        EXPECT_GT(glm::length(player.position() - start), 0.2f) << "the player walks";
        const float coins = SavedPrefs::GetCoins();
        EXPECT_TRUE(std::isfinite(coins) && coins >= 0) << coins;
        EXPECT_EQ(At("HUD/Coins/Amount").Get<Text>()->text, WholeText(coins));
        const std::vector<std::string> week = TimeManager::DefaultDaysOfWeek();
        EXPECT_NE(std::ranges::find(week, At("HUD/Clock/Day").Get<Text>()->text), week.end());
    }

    // Whatever was restored can be sold and delivered.
    void ExpectUsableStock() {
        ASSERT_TRUE(Store::storeManger);
        for (const auto& shelf : Store::storeManger->shelves) {
            ASSERT_TRUE(shelf);
            const std::string name = shelf->object().name();
            EXPECT_LE(shelf->ItemCount(), shelf->Capacity()) << name;
            EXPECT_TRUE(std::isfinite(shelf->itemInfo.price) && shelf->itemInfo.price >= 0) << name;
            EXPECT_TRUE(std::isfinite(shelf->itemProfit) && shelf->itemProfit > -100) << name;
            EXPECT_LE(shelf->itemInfo.itemName.size(), 40u) << name;
        }
        auto* deliveries = runtime.FindComponent<ManageDelivery>();
        ASSERT_NE(deliveries, nullptr);
        for (int id : deliveries->productID) {
            EXPECT_NE(Items::GetCollectable(id), nullptr) << "pending ID " << id;
        }
    }
};

TEST_P(BadSavedValues, TheStoreSceneStartsNamesEachBadValueOnceAndPlays) {
    const Round& round = GetParam();
    const bool setsPurchase = std::ranges::any_of(
        round.values, [](const BadValue& value) { return std::string(value.key) == "StorePurchased"; });
    if (!setsPurchase) SaleStore::kStorePurchased.Set(1);
    for (const BadValue& value : round.values) Write(value.key, value.stored);
    Load(content::FreeModeScene::kName, 2);
    ExpectPlays();
    if (!setsPurchase) ExpectUsableStock();

    const std::string errors = ErrorLines();
    int expectedLines = 0;
    for (const BadValue& value : round.values) {
        const std::string quoted = "'" + std::string(value.key) + "'";
        EXPECT_EQ(LinesNaming(errors, quoted), value.lines) << value.key << "\n" << errors;
        if (value.reads) {
            EXPECT_EQ(Read(value.key), *value.reads) << value.key;
        }
        expectedLines += value.lines;
    }
    EXPECT_EQ(static_cast<int>(std::ranges::count(errors, '\n')), expectedLines) << "no other error\n"
                                                                                 << errors;
}

INSTANTIATE_TEST_SUITE_P(StoredKeys, BadSavedValues, ::testing::ValuesIn(Rounds()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rt::testing
