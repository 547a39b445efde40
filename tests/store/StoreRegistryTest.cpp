/*
 * Checks the store registry through its own fields and the static lookups in Items and Store.
 * Templates and shelves are placed first, then a frame runs so the registry can sort its boxes and
 * gather its shelves. Sign changes are raised directly on the static event, so no sign object is
 * needed here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "store/Items.h"
#include "store/Store.h"
#include "store/StoreStatus.h"
#include "tests/store/RegistryFixture.h"

namespace rt::testing {
namespace {

using StoreRegistryTest = RegistryFixture;

// A box price is unit price times units, so Shoes (10 x 2), Cloth (5 x 4) and Bags (4 x 5) tie at
// 20 and must keep the order they were given in.
TEST_F(StoreRegistryTest, OrdersTemplatesByBoxPriceKeepingEqualPricesInOrder) {
    // Box prices: 20, 20, 3, 0, 20, 4.5.
    StoreManger& registry = Registry({
        {"Shoes", 1, 10, 2},
        {"Cloth", 2, 5, 4},
        {"Phones", 3, 1, 3},
        {"Laptop", 4, 450, 0},
        {"Bags", 5, 4, 5},
        {"Tablet", 6, 1.5f, 3},
    });
    Frames(1);
    EXPECT_EQ(NamesOf(registry.boxTemplates),
              (std::vector<std::string>{"Laptop", "Phones", "Tablet", "Shoes", "Cloth", "Bags"}));
    EXPECT_EQ(Items::GetItemCount(), 6);
    EXPECT_EQ(Items::GetCollectableByIndex(1)->object().name(), "Phones");
    // Six templates give the indices 0 to 5; one step past either end yields null.
    EXPECT_EQ(Items::GetCollectableByIndex(6), nullptr);
    EXPECT_EQ(Items::GetCollectableByIndex(-1), nullptr);
    EXPECT_FLOAT_EQ(StoreManger::BoxPrice(*registry.boxTemplates[2]), 4.5f);
}

TEST_F(StoreRegistryTest, LooksTemplatesUpByProductID) {
    // Box prices are 10, 2 and 4, so the sort moves Cheap ahead of Dear, and the shared ID 7 finds
    // Cheap although Dear was listed first.
    StoreManger& registry = Registry({{"Dear", 7, 5, 2}, {"Cheap", 7, 1, 2}, {"Other", 8, 2, 2}});
    Frames(1);
    EXPECT_EQ(Store::storeManger.get(), &registry);
    EXPECT_EQ(Items::storeManger.get(), &registry);
    // The first match in catalogue order, after the sort.
    EXPECT_EQ(Items::GetCollectable(7)->object().name(), "Cheap");
    EXPECT_EQ(Items::GetCollectable(8)->object().name(), "Other");
    EXPECT_EQ(Items::GetCollectable(9), nullptr);
}

TEST_F(StoreRegistryTest, WithoutARegistryTheStoreIsEmptyAndHasNoTemplates) {
    Frames(1);
    EXPECT_EQ(Items::GetCollectable(1), nullptr);
    EXPECT_EQ(Items::GetCollectableByIndex(0), nullptr);
    EXPECT_EQ(Items::GetItemCount(), 0);
    EXPECT_TRUE(Store::IsStoreEmpty());
    EXPECT_FALSE(Store::GetStoreStatus());
    Store::CloseStore();
    Store::CloseDoor();
}

TEST_F(StoreRegistryTest, GathersTheActiveShelvesBelowItInTreeOrder) {
    StoreManger& registry = Registry();
    SceneObject& aisle = runtime.CreateObject("Aisle", store);
    Shelf& first = AddShelf("First", aisle);
    AddShelf("Hidden", aisle).object().SetActive(false);
    // Second sits higher in the tree than First yet comes after it: the walk finishes the aisle
    // before going on to the store's next child.
    Shelf& second = AddShelf("Second", *store);
    AddShelf("Outside", runtime.CreateObject("Street"));
    Frames(1);
    ASSERT_EQ(registry.shelves.size(), 2u);
    EXPECT_EQ(registry.shelves[0].get(), &first);
    EXPECT_EQ(registry.shelves[1].get(), &second);
}

TEST_F(StoreRegistryTest, IsEmptyUntilAShelfHoldsAnItem) {
    const struct {
        const char* what;
        std::vector<bool> shelves;  // stocked or not
        bool empty;
    } cases[] = {
        {"no shelves", {}, true},
        {"empty shelves", {false, false}, true},
        {"one stocked shelf", {false, true}, false},
    };
    for (const auto& c : cases) {
        Registry();
        std::vector<Shelf*> shelves;
        for (std::size_t i = 0; i < c.shelves.size(); ++i) {
            shelves.push_back(&AddShelf("Shelf" + std::to_string(i), *store));
        }
        Frames(1);
        for (std::size_t i = 0; i < c.shelves.size(); ++i) {
            if (c.shelves[i]) Stock(*shelves[i]);
        }
        EXPECT_EQ(Store::IsStoreEmpty(), c.empty) << c.what;
        runtime.Destroy(*store);
        Frames(1);
    }
}

TEST_F(StoreRegistryTest, PassesTheSignsStateOnWhileLive) {
    StoreManger& registry = Registry();
    std::vector<bool> received;
    const SubscriptionId id = StoreManger::storeOpened.Subscribe([&](bool isOpened, StoreManger& from) {
        EXPECT_EQ(&from, &registry);
        received.push_back(isOpened);
    });
    Frames(1);
    StoreStatus::changeStoreStatus.Raise(true);
    EXPECT_TRUE(registry.iSOpen);
    StoreStatus::changeStoreStatus.Raise(false);
    EXPECT_FALSE(registry.iSOpen);

    // The flag is false at this point, so a registry that still listened while inactive would show
    // up both as an open flag and as a third entry.
    store->SetActive(false);
    StoreStatus::changeStoreStatus.Raise(true);
    EXPECT_FALSE(registry.iSOpen);
    EXPECT_EQ(received, (std::vector<bool>{true, false}));
    // The event is static and the handler refers to locals, so it has to go before they do.
    StoreManger::storeOpened.Unsubscribe(id);
}

}  // namespace
}  // namespace rt::testing
