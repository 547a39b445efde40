#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/FreeModeScene.h"
#include "runtime/storage/SettingsStore.h"
#include "runtime/ui/Text.h"
#include "state/SavedPrefs.h"
#include "state/TimeManager.h"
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

}  // namespace
}  // namespace rt::testing
