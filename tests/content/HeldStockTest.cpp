#include <gtest/gtest.h>

#include <string>

#include "content/FreeModeScene.h"
#include "content/TestRoomScene.h"
#include "customers/Customer.h"
#include "runtime/core/Json.h"
#include "runtime/storage/SettingsStore.h"
#include "state/TimeManager.h"
#include "store/SaleStore.h"
#include "store/Shelf.h"
#include "store/StoreStatus.h"
#include "tests/content/ContentFixture.h"

namespace rt::testing {
namespace {

// Stock a customer carries unpaid is still the store's: leaving the scene (a quit or a scene change) keeps
// it on the shelf's record, so the next start puts it back. Stock customers carry home at the day change
// has left the store: the shelf's record loses it in the same frame.
class HeldStockTest : public ContentFixture {};

constexpr const char* kShelfKey = "ShelvesShoesShelf";
constexpr const char* kSixPairs =
    R"({"target":[{"itemInfo":{"ID":1,"itemName":"Runner Sneakers","shelfType":"Shoes","price":12.5},)"
    R"("itemProfit":0.0,"itemCount":6}]})";

int UnitsHeldByCustomers(const Runtime& runtime) {
    int held = 0;
    runtime.VisitAll(Visit::ActiveOnly, [&held](const SceneObject& object) {
        if (const Customer* customer = object.Get<Customer>())
            held += static_cast<int>(customer->pickedItems.size());
        return true;
    });
    return held;
}

TEST_F(HeldStockTest, LeavingTheSceneKeepsWhatCustomersCarryOnTheShelfRecord) {
    SaleStore::kStorePurchased.Set(1);
    SettingsStore::Current().SetString(kShelfKey, kSixPairs);
    Load(content::FreeModeScene::kName, 5);
    StoreStatus::changeStoreStatus.Raise(true);
    for (int frame = 0; frame < 60 * 60 && UnitsHeldByCustomers(runtime) == 0; ++frame) Frames(1);
    ASSERT_GT(UnitsHeldByCustomers(runtime), 0) << "a customer took a pair off the shelf";

    ASSERT_TRUE(runtime.LoadSceneNow(content::TestRoomScene::kName));
    Frames(2);
    EXPECT_NE(SettingsStore::Current().GetString(kShelfKey, "").find(R"("itemCount":6)"), std::string::npos)
        << SettingsStore::Current().GetString(kShelfKey, "");
}

// The units the records stored under `key` count; -1 when the stored text is no list of records.
int StoredUnits(const char* key) {
    const Json json = Json::parse(SettingsStore::Current().GetString(key, ""), nullptr, false);
    if (!json.is_object() || !json.contains("target") || !json["target"].is_array()) return -1;
    int units = 0;
    for (const Json& record : json["target"]) units += record.value("itemCount", 0);
    return units;
}

const Shelf* ShelfSavedAs(const Runtime& runtime, const std::string& key) {
    const Shelf* found = nullptr;
    runtime.VisitAll(Visit::All, [&](const SceneObject& object) {
        if (const Shelf* shelf = object.Get<Shelf>(); shelf && shelf->fileName == key) found = shelf;
        return !found;
    });
    return found;
}

TEST_F(HeldStockTest, StockCarriedHomeAtTheDayChangeLeavesTheShelfRecordInThatFrame) {
    SaleStore::kStorePurchased.Set(1);
    SettingsStore::Current().SetString(kShelfKey, kSixPairs);
    Load(content::FreeModeScene::kName, 5);
    StoreStatus::changeStoreStatus.Raise(true);
    for (int frame = 0; frame < 60 * 60 && UnitsHeldByCustomers(runtime) == 0; ++frame) Frames(1);
    ASSERT_GT(UnitsHeldByCustomers(runtime), 0) << "a customer took a pair off the shelf";

    // Closing time with the customer still in the store, then the end of the day: nobody holds the counter,
    // so it carries its pairs home when the day change resets the customers.
    TimeManager& clock = *At("DayClock").Get<TimeManager>();
    clock.currentTime = static_cast<float>(clock.totalInGameMinutes) - 0.5f;
    RunFor(1.0f);
    ASSERT_TRUE(TimeManager::dayEnd);
    Click("HUD/EndDay");
    int carried = 0;
    for (int frame = 0; frame < 5 * 60 && UnitsHeldByCustomers(runtime) > 0; ++frame) {
        carried = UnitsHeldByCustomers(runtime);
        Frames(1);
    }
    ASSERT_EQ(UnitsHeldByCustomers(runtime), 0) << "the day change sent the customers home";
    ASSERT_GT(carried, 0);

    // Right after the frame of the day change, with no other write of the shelf since.
    const Shelf* shelf = ShelfSavedAs(runtime, kShelfKey);
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->heldByCustomers.size(), 0u) << "no customer holds a pair any more";
    EXPECT_EQ(shelf->ItemCount(), 6 - carried) << "nothing was sold";
    EXPECT_EQ(StoredUnits(kShelfKey), shelf->ItemCount())
        << "the pairs carried home are gone from the record: "
        << SettingsStore::Current().GetString(kShelfKey, "");
}

}  // namespace
}  // namespace rt::testing
