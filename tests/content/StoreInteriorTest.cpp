#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/FreeModeScene.h"
#include "content/StoreInterior.h"
#include "interaction/Doors.h"
#include "interaction/Interactor.h"
#include "runtime/physics/Collider.h"
#include "store/SaleStore.h"
#include "store/Shelf.h"
#include "store/StoreManger.h"
#include "store/StoreStatus.h"
#include "tests/content/ContentFixture.h"

namespace rt::testing {
namespace {

class StoreInteriorTest : public ContentFixture {
protected:
    void LoadFreeMode(bool purchased, int frames = 2) {
        SaleStore::kStorePurchased.Set(purchased ? 1 : 0);
        Load(content::FreeModeScene::kName, frames);
    }
    SceneObject& Store() { return At("Store/ElectronicStore"); }
    StoreManger& Registry() { return *Store().Get<StoreManger>(); }
};

TEST_F(StoreInteriorTest, AFreshSaveShowsTheDealerAndKeepsTheStoreShut) {
    LoadFreeMode(false);
    EXPECT_EQ(ErrorLines(), "");
    EXPECT_FALSE(Store().activeSelf());
    ASSERT_NE(Store().Get<StoreManger>(), nullptr);
    EXPECT_EQ(Registry().boxTemplates.size(), At("Templates").ChildCount()) << "every catalogue template";

    auto* sale = At("Store/Dealer").Get<SaleStore>();
    ASSERT_NE(sale, nullptr);
    EXPECT_TRUE(sale->object().activeInTree());
    EXPECT_EQ(sale->storePrice, 150);
    EXPECT_EQ(sale->electronicStore.get(), &Store());
    ASSERT_TRUE(sale->purchasePanel);
    EXPECT_FALSE(sale->purchasePanel->activeSelf());
    EXPECT_FALSE(At("Popups/PriceUI/SetPricePanel").activeSelf());

    auto* doors = At("Store/Walls/Doors").Get<Doors>();
    ASSERT_NE(doors, nullptr);
    EXPECT_TRUE(doors->leftDoor && doors->rightDoor);
    EXPECT_NE(doors->object().Get<BoxCollider>(), nullptr);
}

TEST_F(StoreInteriorTest, BuyingTheStoreOnAFreshWalletLeavesCoinsForAnOrder) {
    LoadFreeMode(false);
    At("Store/Dealer").Get<SaleStore>()->PurchaseStore();
    Frames(2);
    EXPECT_TRUE(Store().activeInTree());
    EXPECT_EQ(At("HUD/Coins/Amount").Get<Text>()->text, "100");
}

TEST_F(StoreInteriorTest, ABoughtStoreStandsWithItsShelvesGathered) {
    LoadFreeMode(true);
    EXPECT_EQ(ErrorLines(), "");
    EXPECT_TRUE(Store().activeInTree());
    EXPECT_FALSE(At("Store/Dealer").activeSelf()) << "the dealer has gone";
    ASSERT_GE(Registry().shelves.size(), 8u);
    std::set<std::string> types;
    for (const auto& shelf : Registry().shelves) {
        ASSERT_TRUE(shelf);
        types.insert(shelf->itemInfo.shelfType);
        EXPECT_FALSE(shelf->positionsToPlace.empty()) << shelf->object().name();
        EXPECT_TRUE(shelf->customerPosition) << shelf->object().name();
        EXPECT_TRUE(shelf->shelfPrice) << shelf->object().name();
        EXPECT_EQ(shelf->object().Get<BoxCollider>()->navRole, NavRole::Obstacle);
    }
    EXPECT_TRUE(types.count("Laptops") && types.count("TV")) << "whole units have shelves of their own";
    auto* sign = At("Store/ElectronicStore/StoreStatus").Get<StoreStatus>();
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->closeTag->activeSelf());
    EXPECT_FALSE(sign->openTag->activeSelf());
}

TEST_F(StoreInteriorTest, CarryingAShoeBoxToItsShelfPutsItsUnitsOnTheSlots) {
    LoadFreeMode(true);
    SceneObject& box = At("Deliveries/RunnerSneakersBox");
    AimPlayer({box.position().x, 0.3f, box.position().z + 1.3f}, box.position());
    Frames(2);
    input.KeyTap("I");
    Frames(30);
    ASSERT_TRUE(At("Player").Get<Interactor>()->isPicked);

    SceneObject& shelfObject = At("Store/ElectronicStore/Shelves/ShoesShelf");
    const Vec3 face = shelfObject.position() + Vec3(0.0f, 0.3f, 0.3f);
    AimPlayer({face.x, 0.35f, face.z + 1.4f}, face);
    Frames(2);
    input.KeyTap("I");
    RunFor(4.0f);

    const Shelf& shelf = *shelfObject.Get<Shelf>();
    ASSERT_EQ(shelf.ItemCount(), 6);
    for (std::size_t k = 0; k < shelf.placedItems.size(); ++k) {
        ASSERT_TRUE(shelf.placedItems[k]);
        EXPECT_EQ(shelf.placedItems[k]->parent(), shelf.positionsToPlace[k].get()) << "unit " << k;
    }
    EXPECT_EQ(shelf.itemInfo.itemName, "Runner Sneakers");
}

}  // namespace
}  // namespace rt::testing
