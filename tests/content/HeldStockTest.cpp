#include <gtest/gtest.h>

#include <string>

#include "content/FreeModeScene.h"
#include "content/TestRoomScene.h"
#include "customers/Customer.h"
#include "runtime/storage/SettingsStore.h"
#include "store/SaleStore.h"
#include "store/StoreStatus.h"
#include "tests/content/ContentFixture.h"

namespace rt::testing {
namespace {

// Stock a customer carries unpaid is still the store's: leaving the scene (a quit or a scene change) keeps
// it on the shelf's record, so the next start puts it back.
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

}  // namespace
}  // namespace rt::testing
