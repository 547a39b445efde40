/*
 * Checks the store in the free-mode scene, from the dealer's sale to shelves filled with each
 * product. Tests write the save first, with the purchase flag and any waiting boxes, and then load
 * the scene, which sets itself up from it. Some then act as a player would, aiming and tapping I,
 * while others call the components directly. For the full-shelf test, the geometry helpers measure
 * the drawn vertices in world space, so units can be compared with their slots, the boards and the
 * shelf's body.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/FreeModeLayout.h"
#include "content/FreeModeScene.h"
#include "content/Kit.h"
#include "content/StoreInterior.h"
#include "interaction/Door.h"
#include "interaction/Interactor.h"
#include "runtime/core/Camera.h"
#include "runtime/core/Time.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/PointLight.h"
#include "runtime/ui/UiService.h"
#include "saved/Serialization.h"
#include "state/NightLight.h"
#include "store/Doors.h"
#include "store/ManageDelivery.h"
#include "store/SaleStore.h"
#include "store/Shelf.h"
#include "store/ShelfPrice.h"
#include "store/StoreManger.h"
#include "store/StoreStatus.h"
#include "tests/content/ContentFixture.h"

namespace rt::testing {
namespace {

class StoreInteriorTest : public ContentFixture {
protected:
    // The flag has to be in the save before the load, since it decides whether the scene starts
    // with the dealer or with the store active.
    void LoadFreeMode(bool purchased, int frames = 2) {
        SaleStore::kStorePurchased.Set(purchased ? 1 : 0);
        Load(content::FreeModeScene::kName, frames);
    }
    // A bought store with these boxes waiting outside, as a save left them: set down again at the start.
    void LoadWithDeliveries(const std::vector<int>& boxIDs) {
        Serialization<int>(boxIDs).SaveTo(ManageDelivery::kSaveKey);
        LoadFreeMode(true);
        RunFor(1.5f);
    }
    SceneObject& Store() { return At("Store/ElectronicStore"); }
    // Carries the delivered box at `boxPath` to the shelf at `shelfPath` and lets its units hop on.
    void StockShelf(std::string_view boxPath, std::string_view shelfPath) {
        SceneObject& box = At(boxPath);
        // The player is put 1.3 m in front of the box on the +Z side and looks at its origin. The
        // frames that follow let the interactor focus it before the key is tapped.
        AimPlayer({box.position().x, 0.3f, box.position().z + 1.3f}, box.position());
        Frames(2);
        input.KeyTap("I");
        Frames(30);
        // Without a box in the hands the second tap would stock nothing, so the helper stops here.
        // That ends only this helper, not the test that called it.
        ASSERT_TRUE(At("Player").Get<Interactor>()->isPicked);
        SceneObject& shelf = At(shelfPath);
        // The aim point is 0.3 above the shelf's origin and 0.3 towards +Z, and the player stands
        // 1.4 further out. For a shelf at z = 2 the point is at 2.3 and the player at 3.7.
        const Vec3 face = shelf.position() + Vec3(0.0f, 0.3f, 0.3f);
        AimPlayer({face.x, 0.35f, face.z + 1.4f}, face);
        Frames(2);
        input.KeyTap("I");
        RunFor(4.0f);
    }
    // Drops what the player holds into the dust bin.
    void DiscardIntoDustBin() {
        SceneObject& bin = At("Store/ElectronicStore/DustBin");
        AimPlayer({bin.position().x - 1.2f, 0.35f, bin.position().z}, bin.position());
        Frames(2);
        input.KeyTap("I");
        Frames(30);
    }
    // Works for an unsold store as well: the tree is then inactive, but its components can still
    // be reached.
    StoreManger& Registry() { return *Store().Get<StoreManger>(); }
    // Gives the first match in the registry's order and passes over empty references. Callers get
    // a reference, so a type without a shelf throws, which gtest reports as a failure of the test.
    Shelf& FirstShelfOf(const std::string& shelfType) {
        for (const auto& shelf : Registry().shelves) {
            if (shelf && shelf->itemInfo.shelfType == shelfType) return *shelf;
        }
        throw std::runtime_error("no shelf for " + shelfType);
    }
};

// The world-space box around what is drawn under an object.
struct DrawnExtent {
    // The box starts inside out, so the first point added sets both corners. An extent that
    // received no point keeps min above max, which is how Empty knows it; x alone is enough
    // because each point widens all three axes.
    Vec3 min{1e9f};
    Vec3 max{-1e9f};
    bool Empty() const { return min.x > max.x; }
    // Slack loosens this test: with an outer edge at 1 and a slack of 0.001, a unit reaching
    // 1.0005 still counts as inside.
    bool Within(const DrawnExtent& outer, float slack) const {
        return glm::all(glm::greaterThanEqual(min, outer.min - slack)) &&
               glm::all(glm::lessThanEqual(max, outer.max + slack));
    }
    // Boxes overlap only when they do so on all three axes. Here slack tightens the test, so
    // touching neighbours pass: for spans 0 to 1 and 1 to 2, 1 + 0.001 < 1 is false.
    bool Overlaps(const DrawnExtent& other, float slack) const {
        return glm::all(glm::lessThan(min + slack, other.max)) &&
               glm::all(glm::lessThan(other.min + slack, max));
    }
};

void AddDrawn(const SceneObject& object, DrawnExtent& extent) {
    // An inactive object ends the walk for its whole subtree. The parents of the object the walk
    // starts from are not looked at, so it can be measured inside a hidden tree.
    if (!object.activeSelf()) return;
    const auto* renderer = object.Get<MeshRenderer>();
    if (renderer && renderer->enabled() && renderer->mesh) {
        for (const Vec3& local : renderer->mesh->positions) {
            // Transforming each vertex, rather than the corners of a local box, keeps the extent
            // tight when a unit is rotated.
            const Vec3 world = object.TransformPoint(local);
            extent.min = glm::min(extent.min, world);
            extent.max = glm::max(extent.max, world);
        }
    }
    for (const auto& child : object.children()) AddDrawn(*child, extent);
}

DrawnExtent Drawn(const SceneObject& object) {
    DrawnExtent extent;
    AddDrawn(object, extent);
    return extent;
}

// Under the board above a slot: the next higher slot's board, or the shelf's top.
float TierCeiling(const Shelf& shelf, float slotHeight, float bodyTop, float board) {
    // Finds the lowest slot above this one, treating heights within a millimetre as the same tier,
    // then takes off the board's thickness to reach its underside. With slots at 0.4 and 0.8, a
    // top of 1.2 and a board of 0.03, the lower slot gets 0.77 and the upper one 1.17.
    float ceiling = bodyTop;
    for (const auto& slot : shelf.positionsToPlace) {
        const float y = slot->position().y;
        if (y > slotHeight + 1e-3f) ceiling = std::min(ceiling, y);
    }
    return ceiling - board;
}

TEST_F(StoreInteriorTest, AFreshSaveShowsTheDealerAndKeepsTheStoreShut) {
    LoadFreeMode(false);
    EXPECT_EQ(ErrorLines(), "");
    EXPECT_FALSE(Store().activeSelf());
    // Checked before Registry is called, because that dereferences the component.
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
    // A new wallet holds 250 coins and the store costs 150, which leaves the 100 expected here.
    EXPECT_EQ(At("HUD/Coins/Amount").Get<Text>()->text, "100");
}

TEST_F(StoreInteriorTest, TheSaleTourShowsTheStoreThenGivesThePlayerBack) {
    LoadFreeMode(false);
    At("Store/Dealer").Get<SaleStore>()->PurchaseStore();
    Frames(1);
    auto* tourCamera = At("Store/CutScene/Camera").Get<Camera>();
    EXPECT_EQ(Camera::Active(), tourCamera);
    EXPECT_FALSE(At("Player").activeSelf());
    EXPECT_FALSE(At("HUD").activeSelf());
    const Vec3 start = tourCamera->object().position();
    RunFor(2.0f);
    EXPECT_GT(glm::distance(tourCamera->object().position(), start), 1.0f) << "the camera moves around";
    // The dot product of two unit vectors reaches 1 only when they point the same way, so a
    // smaller value means the camera is not looking straight along -Z.
    EXPECT_LT(glm::dot(tourCamera->object().forward(), Vec3(0.0f, 0.0f, -1.0f)), 1.0f);

    // Five seconds of game time in slow motion.
    RunFor(SaleStore::kCutSceneSeconds / SaleStore::kCutSceneTimeScale);
    // A full tour's length has now been run on top of the two seconds above, so the tour is over
    // and everything it switched off has to be back.
    EXPECT_FALSE(At("Store/CutScene").activeSelf());
    EXPECT_TRUE(At("Player").activeSelf());
    EXPECT_TRUE(At("HUD").activeSelf());
    EXPECT_FALSE(At("Store/Dealer").activeSelf());
    EXPECT_EQ(Camera::Active(), At("Player/Eye").Get<Camera>());
    // A scale left below 1 would keep the rest of the game in slow motion.
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f);
}

TEST_F(StoreInteriorTest, TheBackRoomDoorSwingsAwayAndFreesTheWay) {
    LoadFreeMode(false);
    SceneObject& hinge = At("Store/Walls/BackRoomDoor");
    // Read while the door is closed: the leaf moves as it swings, and both the ray and the
    // player's place are worked out from the opening.
    const Vec3 doorway = At("Store/Walls/BackRoomDoor/Leaf").position();
    const Vec3 inside = doorway + Vec3(2.0f, 0.0f, 0.0f);
    auto blocked = [&] {
        // The ray starts 2 m into the store and runs 4 m along -X, so it covers 2 m on either side
        // of the closed leaf. Anything it meets counts as blocking, not just the door.
        return PhysicsWorld::Of(runtime).Raycast(inside, Vec3(-1.0f, 0.0f, 0.0f), 4.0f).has_value();
    };
    EXPECT_TRUE(blocked()) << "closed, the door fills the opening";

    AimPlayer({inside.x + 0.5f, 0.35f, doorway.z}, doorway);
    Frames(2);
    // Confirms that the door has the focus, so the key tap below goes to it.
    ASSERT_EQ(At("Player").Get<Interactor>()->Interactable(), hinge.Get<Door>());
    input.KeyTap("I");
    // The extra 0.2 s lets the swing finish before the leaf is measured.
    RunFor(Door::kSwingSeconds + 0.2f);
    EXPECT_LT(At("Store/Walls/BackRoomDoor/Leaf").position().x, hinge.position().x - 0.3f)
        << "opened from the store, it swings into the back room";
    EXPECT_FALSE(blocked());
}

TEST_F(StoreInteriorTest, ABoughtStoreStandsWithItsShelvesGathered) {
    LoadFreeMode(true);
    EXPECT_EQ(ErrorLines(), "");
    EXPECT_TRUE(Store().activeInTree());
    EXPECT_FALSE(At("Store/Dealer").activeSelf()) << "the dealer has gone";
    ASSERT_GE(Registry().shelves.size(), 8u);
    std::set<std::string> types;
    for (const auto& shelf : Registry().shelves) {
        // Stops at an unset entry, since the checks below dereference the shelf.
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

    SceneObject& advert = At("Store/ElectronicStore/AdvertScreen");
    int shown = 0;
    // The screen holds one slide for each box template, but only one of them may be active at a
    // time.
    for (const auto& slide : advert.children()) shown += slide->activeSelf() ? 1 : 0;
    EXPECT_EQ(advert.ChildCount(), Registry().boxTemplates.size()) << "a slide per product";
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(At("Store/Walls/Ticker/Line").Get<Text>()->text, "OPEN 10 AM - 10 PM");
}

// The sign hangs on the front wall outside: from the street it offers to open the store, from inside the
// wall takes the aim, so the prompt stays hidden and I does nothing.
TEST_F(StoreInteriorTest, TheSignAnswersFromTheStreetButNotThroughTheFrontWall) {
    const struct {
        const char* where;
        float ahead;  // metres from the sign's face along the store's front (+Z)
        float feetHeight;
        bool reached;
    } cases[] = {
        {"outside on the pavement", 1.2f, 0.3f, true},
        {"inside behind the wall", -1.2f, 0.35f, false},
    };
    for (const auto& c : cases) {
        // Loaded afresh for each case, so the store opened from the street is shut again before
        // the try from inside.
        LoadFreeMode(true);
        SceneObject& sign = At("Store/ElectronicStore/StoreStatus");
        const Vec3 face = sign.position();
        AimPlayer({face.x, c.feetHeight, face.z + c.ahead}, face);
        Frames(2);
        EXPECT_EQ(At("HUD/Prompt").activeSelf(), c.reached) << c.where;
        if (c.reached) {
            EXPECT_EQ(At("HUD/Prompt/Text").Get<Text>()->text, "Open") << c.where;
        }
        // The key is tapped in both cases, because behind the wall it must leave the store closed,
        // not just hide the prompt.
        input.KeyTap("I");
        Frames(2);
        EXPECT_EQ(sign.Get<StoreStatus>()->isStoreOpen, c.reached) << c.where;
    }
}

TEST_F(StoreInteriorTest, CarryingAShoeBoxToItsShelfPutsItsUnitsOnTheSlots) {
    LoadWithDeliveries({1});
    StockShelf("Deliveries/RunnerSneakersBox", "Store/ElectronicStore/Shelves/ShoesShelf");
    const Shelf& shelf = *At("Store/ElectronicStore/Shelves/ShoesShelf").Get<Shelf>();
    ASSERT_EQ(shelf.ItemCount(), 6);
    for (std::size_t k = 0; k < shelf.placedItems.size(); ++k) {
        ASSERT_TRUE(shelf.placedItems[k]);
        // The two lists run in step: unit k has to hang under slot k, so both the number of units
        // and their places are checked.
        EXPECT_EQ(shelf.placedItems[k]->parent(), shelf.positionsToPlace[k].get()) << "unit " << k;
    }
    // The product's details have to pass from the box to the shelf along with its units.
    EXPECT_EQ(shelf.itemInfo.itemName, "Runner Sneakers");
}

TEST_F(StoreInteriorTest, APricedShelfShowsItsPriceAndKeepsItAcrossARestart) {
    LoadWithDeliveries({5});
    const std::string shelfPath = "Store/ElectronicStore/Shelves/BagsShelf";
    // Held by reference, because the box gets a new parent when it is binned and its old path no
    // longer finds it.
    SceneObject& emptyBox = At("Deliveries/CanvasToteBox");
    StockShelf("Deliveries/CanvasToteBox", shelfPath);
    SceneObject& label = At(shelfPath + "/PriceLabel");
    // Looks the text up on each call, because the scene is loaded again further down and a pointer
    // kept from before would be stale.
    auto priceShown = [&] { return At(shelfPath + "/PriceLabel/PriceText").Get<Text>()->text; };
    ASSERT_TRUE(label.activeSelf()) << "a stocked shelf shows its label";
    EXPECT_EQ(priceShown(), "$20");
    EXPECT_TRUE(At(shelfPath + "/PriceLabel/PriceText").Get<MeshRenderer>()->mesh) << "drawn in the world";
    // The emptied box is still in the hands after stocking, so it is put away before the player
    // turns to the label.
    DiscardIntoDustBin();
    EXPECT_FALSE(At("Player").Get<Interactor>()->isPicked);
    EXPECT_EQ(emptyBox.parent(), &At("Store/ElectronicStore/DustBin")) << "the empty box went into the bin";

    AimPlayer({label.position().x, 0.35f, label.position().z + 1.2f}, label.position());
    Frames(2);
    // The label sits on the shelf, so the test makes sure that the label and not something beside
    // it will receive the key.
    ASSERT_EQ(At("Player").Get<Interactor>()->Interactable(), label.Get<ShelfPrice>());
    input.KeyTap("I");
    Frames(2);
    ASSERT_TRUE(At("Popups/PriceUI/SetPricePanel").activeSelf());
    const std::string dialog = "Popups/PriceUI/SetPricePanel/Dialog/";
    EXPECT_EQ(At(dialog + "Cost").Get<Text>()->text, "$20");
    auto& ui = UiService::Of(runtime);
    // Ten clicks take the price from $20 to $30. The extra $10 on a cost of $20 is the 50 % read
    // from the dialog below.
    for (int step = 0; step < 10; ++step) {
        ASSERT_TRUE(ui.Click(At(dialog + "More")).ok());
        Frames(2);
    }
    EXPECT_EQ(At(dialog + "Profit").Get<Text>()->text, "50 %");
    ASSERT_TRUE(ui.Click(At(dialog + "Confirm")).ok());
    Frames(2);
    EXPECT_EQ(priceShown(), "$30");
    // The advert screen's slide of the product shows the price the shelf now charges.
    SceneObject& slide = At("Store/ElectronicStore/AdvertScreen/Canvas Tote");
    // Another product's slide may be the one showing, so this one is switched on by hand and given
    // a frame to update.
    slide.SetActive(true);
    Frames(1);
    // The slide writes the price with two decimals, where the shelf's label shows plain dollars.
    EXPECT_EQ(At("Store/ElectronicStore/AdvertScreen/Canvas Tote/Price").Get<Text>()->text, "$30.00");
    EXPECT_TRUE(At("Store/ElectronicStore/AdvertScreen/Canvas Tote/Price").Get<MeshRenderer>()->mesh);

    // Loads the scene again without touching the save, so the units and the price have to come
    // back from what was stored. The shelf is looked up anew because the earlier references belong
    // to the previous build.
    Load(content::FreeModeScene::kName, 2);
    const Shelf& shelf = *At(shelfPath).Get<Shelf>();
    EXPECT_EQ(shelf.ItemCount(), 4);
    EXPECT_EQ(priceShown(), "$30");
    // The markup is kept as a percentage: 50 on the cost of $20 gives the $30 shown.
    EXPECT_FLOAT_EQ(shelf.itemProfit, 50.0f);
}

// The night finds what it lights by its night-light marker: every lamp in the scene carries one, and
// every marked object has something to light (a glow to raise, and a lamp where it is one). The store's
// ceiling stays lit all day, so a closed store at night is lit from inside.
TEST_F(StoreInteriorTest, EveryLampAndLitSignIsMarkedForTheNight) {
    LoadFreeMode(true);
    int marked = 0;
    runtime.VisitAll(Visit::All, [&](const SceneObject& object) {
        const bool lamp = object.Get<NightLight>() != nullptr;
        // The check runs one way: a point light needs the marker, but a marked object without a
        // point light is accepted as long as it has a renderer.
        if (object.Get<PointLight>()) EXPECT_TRUE(lamp) << object.name() << " lights without a night light";
        if (lamp) {
            ++marked;
            EXPECT_TRUE(object.Get<MeshRenderer>()) << object.name() << " is marked but draws no glow";
        }
        return true;
    });
    // Without this a scene with no marked objects and no lamps would pass the visit above.
    EXPECT_GT(marked, 0);
    for (const char* path : {"Store/Fittings/CeilingLights/CeilingLight1", "Town/Lamps/Lamp1/Head"})
        EXPECT_TRUE(At(path).Get<PointLight>()) << path;
    EXPECT_TRUE(At("Store/Fittings/CeilingLights/CeilingLight1").Get<NightLight>()->litAllDay);
}

// Each product fills a shelf of its type: every unit shows, standing on its slot's board under the board
// above, inside the shelf's body and clear of the other units.
TEST_F(StoreInteriorTest, AFullShelfShowsEveryUnitStandingInItsTierWithinTheShelf) {
    // Taken from the layout instead of being written here, so the test follows a change in the
    // board's thickness.
    const float board = content::FreeModeLayout::Load().value().store.shelves.frame.board;
    constexpr float kSlack = 1e-3f;
    // Only the count is needed from the catalogue. Product p is then read from box template p, so
    // there must be at least as many templates as products.
    const std::size_t products = content::Catalogue::LoadShipped().value().products().size();
    for (std::size_t p = 0; p < products; ++p) {
        // FirstShelfOf gives the same shelf for products of one type, so each product starts from
        // a fresh scene with that shelf empty.
        LoadFreeMode(true);
        Collectable& box = *Registry().boxTemplates[p];
        const std::string name = box.itemInfo.itemName;
        Shelf& shelf = FirstShelfOf(box.itemInfo.shelfType);
        // Fills the shelf straight from the template, with no box delivered or carried, asking for
        // as many units as the shelf can hold.
        shelf.itemInfo = box.itemInfo;
        shelf.PlaceOnShelfFromStotage(box, shelf.Capacity());
        Frames(1);
        ASSERT_TRUE(shelf.IsFull()) << name;

        // The body is worked out as the shelf's position plus and minus half the collider's size,
        // which takes the collider as centred on the shelf, unscaled and in line with the world
        // axes.
        const Vec3 half = 0.5f * shelf.object().Get<BoxCollider>()->size;
        const DrawnExtent body{shelf.object().position() - half, shelf.object().position() + half};
        std::vector<DrawnExtent> units;
        for (std::size_t k = 0; k < shelf.placedItems.size(); ++k) {
            const SceneObject& unit = *shelf.placedItems[k];
            const SceneObject& slot = *shelf.positionsToPlace[k];
            ASSERT_EQ(unit.parent(), &slot) << name << " unit " << k;
            const DrawnExtent drawn = Drawn(unit);
            ASSERT_FALSE(drawn.Empty()) << name << " unit " << k << " shows nothing";
            // The lowest drawn point may be 5 mm off the board either way; the checks on the
            // ceiling and the sides allow only 1 mm.
            EXPECT_NEAR(drawn.min.y, slot.position().y, 0.005f)
                << name << " unit " << k << " stands on its board";
            EXPECT_LE(drawn.max.y, TierCeiling(shelf, slot.position().y, body.max.y, board) + kSlack)
                << name << " unit " << k << " reaches into the board above";
            EXPECT_TRUE(drawn.Within(body, kSlack)) << name << " unit " << k << " pokes out of the shelf";
            // Comparing each unit with the earlier ones covers every pair once: unit 3 is tested
            // against 0, 1 and 2, and is added to the list only afterwards, so it is not compared
            // with itself.
            for (std::size_t other = 0; other < units.size(); ++other) {
                EXPECT_FALSE(drawn.Overlaps(units[other], kSlack))
                    << name << " units " << other << " and " << k;
            }
            units.push_back(drawn);
        }
    }
}

}  // namespace
}  // namespace rt::testing
