/*
 * Covers the life of a shelf's stock: a carried box is accepted or refused, its units move onto
 * the slots over several frames, customers take them off again, and the content is saved and
 * restored. Tests that place units therefore let time run between Interact and their checks. The
 * saved record lives in the current SettingsStore under "Aisle" plus the shelf's name and is read
 * back in the shelf's first frame. The restore tests use this by building a second runtime over
 * the same settings while the first still stands.
 */
#include <gtest/gtest.h>

#include <string>

#include "effects/PendulumEffect.h"
#include "interaction/Instruction.h"
#include "runtime/core/Runtime.h"
#include "store/Shelf.h"
#include "tests/store/ShelfFixture.h"
#include "tests/support/TempFolder.h"

namespace rt::testing {
namespace {

// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped. The dot product is the cosine of half the angle between the two, so a tolerance of 1e-4
// allows about 1.6 degrees.
void ExpectRotation(const Quat& actual, const Vec3& degrees, const std::string& what) {
    EXPECT_NEAR(std::abs(glm::dot(actual, EulerToQuat(degrees))), 1.0f, 1e-4f) << what;
}

class ShelfTest : public ShelfFixture {};

// Each case breaks one condition for placing. The first box says "shoes" where the shelf says
// "Shoes", so the type has to match in case too; the shelf is empty there, which rules out a
// product mismatch as the reason.
TEST_F(ShelfTest, RefusesBoxesOfAnotherTypeOrProductAndEmptyBoxes) {
    const struct {
        const char* what;
        ItemInfo box;
        int units;
        bool shelfStocked;
    } cases[] = {
        {"another shelf type", {3, "Sneakers", "shoes", 12.5f}, 2, false},
        {"an empty box", kSneakers, 0, false},
        {"another product on a stocked shelf", kBoots, 2, true},
    };
    for (const auto& c : cases) {
        Shelf& shelf = scene.AddShelf(std::string("Shelf") + c.what);
        Frames(1);
        if (c.shelfStocked) Stock(shelf, *scene.sneakerTemplate);
        const int before = shelf.ItemCount();
        Collectable& box = scene.UnitBox(c.box, c.units);
        Frames(1);
        scene.Carry(box);

        shelf.SetFocus(*scene.interactor);
        EXPECT_FALSE(scene.PromptShown()) << c.what;
        EXPECT_FALSE(shelf.interactButton->activeSelf()) << c.what;
        shelf.Interact(*scene.interactor);
        EXPECT_FALSE(shelf.isPlacing) << c.what;
        // Units go onto the shelf over time, so a box taken by mistake might show up only after a
        // wait. The counts on both sides are compared after it.
        RunFor(1.0f);
        EXPECT_EQ(shelf.ItemCount(), before) << c.what;
        EXPECT_EQ(box.insideObjects.size(), static_cast<std::size_t>(c.units)) << c.what;

        // The shelf, the box and the carried state must all go before the next case, or its Carry
        // would start with hands that are still full.
        runtime.Destroy(shelf.object());
        runtime.Destroy(box.object());
        FreeHands();
        Frames(1);
    }
}

TEST_F(ShelfTest, AMatchingBoxHopsOntoTheSlotsAndSetsTheShelfsPrice) {
    // The slots start hidden and outnumber the three units, so the test can tell a slot shown by
    // placing from the fourth, which must stay hidden.
    Shelf& shelf = scene.AddShelf("ShelfA", 4, "Shoes", /*slotsActive=*/false);
    ShoeBox& box = scene.UnitBox(kSneakers, 3);
    Frames(1);
    scene.Carry(box);
    shelf.SetFocus(*scene.interactor);
    EXPECT_TRUE(scene.PromptShown());
    EXPECT_TRUE(shelf.interactButton->activeSelf());

    shelf.Interact(*scene.interactor);
    EXPECT_TRUE(shelf.isPlacing);
    EXPECT_FALSE(scene.PromptShown());
    EXPECT_EQ(scene.Guidance(), Instruction::kGoOutsideAndOpenStore);
    // A unit counts as soon as it sets off, before it has landed; the sound checked a little later
    // belongs to the landing.
    EXPECT_EQ(shelf.ItemCount(), 1) << "the first unit goes at once";
    EXPECT_EQ(shelf.itemSprite, "Sneakers.png");

    RunFor(0.27f);
    EXPECT_TRUE(scene.sounds->itemPlacement->IsPlaying()) << "the landing plays the placement sound";
    RunFor(1.0f);
    EXPECT_FALSE(shelf.isPlacing);
    // Stops the test here on a wrong count, because the loop below indexes the first three placed
    // items.
    ASSERT_EQ(shelf.ItemCount(), 3);
    EXPECT_TRUE(box.ISEmpty());
    for (int k = 0; k < 3; ++k) {
        SceneObject& unit = *shelf.placedItems[k];
        SceneObject& slot = *shelf.positionsToPlace[k];
        EXPECT_EQ(unit.parent(), &slot) << k;
        EXPECT_TRUE(slot.activeSelf()) << "placing shows the slot it fills";
        EXPECT_NEAR(glm::distance(unit.position(), slot.position()), 0.0f, 1e-4f) << k;
        ExpectRotation(unit.rotation(), kSlotAngles, "unit " + std::to_string(k));
        EXPECT_TRUE(unit.Child(1)->activeSelf()) << "a shoe shows its display look";
    }
    EXPECT_FALSE(shelf.positionsToPlace[3]->activeSelf());
    EXPECT_EQ(shelf.itemInfo, (ItemInfo{1, "Sneakers", "Shoes", 12.5f}));
    EXPECT_EQ(shelf.itemProfit, 0.0f);
    EXPECT_TRUE(shelf.shelfPrice->object().activeSelf());
    EXPECT_EQ(shelf.shelfPrice->priceText->text, "$12");
}

TEST_F(ShelfTest, WithThePlaceEffectALandingSwingsItsSlotUntilItSettles) {
    Shelf& shelf = scene.AddShelf("Swinging", 2, "Shoes");
    shelf.placeEffect = true;
    // The effect sits on the slots, not on the units. A unit is a child of its slot and so swings
    // along with it.
    for (const auto& slot : shelf.positionsToPlace) slot->Add<PendulumEffect>();
    ShoeBox& box = scene.UnitBox(kSneakers, 1);
    Frames(1);
    scene.Carry(box);
    shelf.Interact(*scene.interactor);
    RunFor(0.6f);
    const Quat rest = EulerToQuat(kSlotAngles);
    // The bound matches the tolerance of ExpectRotation: below 0.9999 the slot is more than about
    // 1.6 degrees off its rest position, so the same slot would fail the check made after it
    // settles.
    EXPECT_LT(std::abs(glm::dot(shelf.positionsToPlace[0]->localRotation(), rest)), 0.9999f) << "swinging";
    RunFor(6.0f);
    ExpectRotation(shelf.positionsToPlace[0]->rotation(), kSlotAngles, "the swing settles");
}

TEST_F(ShelfTest, GuidanceFollowsTheSign) {
    const std::pair<bool, std::string_view> cases[] = {
        {false, Instruction::kGoOutsideAndOpenStore},
        {true, Instruction::kHoldCounter},
    };
    for (const auto& [open, guidance] : cases) {
        // The flag becomes part of the name, "Shelf0" and "Shelf1", which also gives the two
        // shelves separate save keys.
        Shelf& shelf = scene.AddShelf("Shelf" + std::to_string(open));
        scene.SetStoreOpen(open);
        Frames(1);
        Stock(shelf, *scene.sneakerTemplate);
        EXPECT_EQ(scene.Guidance(), guidance) << "open " << open;
    }
}

// Two of the five units fit, so three stay in the box and the box stays in the player's hands.
// Placing must end when the slots run out, not when the box is empty.
TEST_F(ShelfTest, ABoxBiggerThanTheFreeSlotsFillsTheShelfAndKeepsTheRest) {
    Shelf& shelf = scene.AddShelf("ShelfA", 2);
    ShoeBox& box = scene.UnitBox(kSneakers, 5);
    Frames(1);
    scene.Carry(box);
    shelf.Interact(*scene.interactor);
    RunFor(0.65f);
    EXPECT_EQ(shelf.ItemCount(), 2);
    EXPECT_FALSE(shelf.isPlacing) << "placing ends as soon as the shelf is full";
    EXPECT_EQ(box.insideObjects.size(), 3u);
    EXPECT_EQ(scene.interactor->collectedItem.get(), &box) << "the rest stays in the player's hands";
}

// A box of four sneakers brought to a shelf as it stands: the prompt tells whether the shelf takes it, and
// a full one refuses it aloud, keeping its units, its price and the box's.
TEST_F(ShelfTest, AFullShelfSaysSoAndRefusesTheBoxWithASound) {
    // The refusal sound belongs to one situation: the shelf is full and the box holds the product
    // it already sells. A full shelf facing another product gives neither prompt nor sound.
    const struct {
        const char* what;
        int slots;
        bool stockedWithSneakers;  // four, priced 30 at 140 % profit
        ItemInfo box;
        const char* prompt;  // null: none
        bool refused;
        int itemsAfter;
    } cases[] = {
        {"an empty shelf", 4, false, kSneakers, "Place", false, 4},
        {"a partly full shelf", 6, true, kSneakers, "Place", false, 6},
        {"a full shelf", 4, true, kSneakers, "Shelf Full", true, 4},
        {"a full shelf of another product", 4, true, kBoots, nullptr, false, 4},
    };
    for (const auto& c : cases) {
        Shelf& shelf = scene.AddShelf(std::string("Shelf") + c.what, c.slots);
        Frames(1);
        if (c.stockedWithSneakers) {
            Stock(shelf, *scene.sneakerTemplate);
            // A price of 30 differs from the box's 12.5, so a restock that overwrote the shelf's
            // price would be caught below.
            shelf.SetNewPrice(30, 140);
        }
        ShoeBox& box = scene.UnitBox(c.box, 4);
        Frames(1);
        scene.Carry(box);

        shelf.SetFocus(*scene.interactor);
        EXPECT_EQ(scene.PromptShown(), c.prompt != nullptr) << c.what;
        if (c.prompt) {
            EXPECT_EQ(scene.PromptShownText(), c.prompt) << c.what;
        }
        EXPECT_EQ(shelf.interactButton->activeSelf(), c.prompt != nullptr) << c.what;
        shelf.Interact(*scene.interactor);
        EXPECT_EQ(scene.sounds->refusalSound->IsPlaying(), c.refused) << c.what;
        // The wait covers the placing of up to four units. The refusal sound of the third case
        // must also have ended by the time the fourth expects silence.
        RunFor(2.0f);
        EXPECT_EQ(shelf.ItemCount(), c.itemsAfter) << c.what;
        // Units that came from this box: the partly full shelf ends at 6 after starting with 4, so
        // 2 were placed and 2 remain in the box. A full shelf gives 4 - 4 = 0 and the box keeps
        // all four.
        const int placed = c.itemsAfter - (c.stockedWithSneakers ? 4 : 0);
        EXPECT_EQ(box.insideObjects.size(), static_cast<std::size_t>(4 - placed)) << c.what;
        EXPECT_EQ(shelf.itemInfo.price, c.stockedWithSneakers ? 30.0f : kSneakers.price) << c.what;

        runtime.Destroy(shelf.object());
        runtime.Destroy(box.object());
        FreeHands();
        Frames(1);
    }
}

TEST_F(ShelfTest, CustomersTakeTheLastPlacedUnitFirstAndTheLabelHidesWhenEmpty) {
    Shelf& shelf = scene.AddShelf();
    Frames(1);
    Stock(shelf, *scene.sneakerTemplate);
    ASSERT_EQ(shelf.ItemCount(), 4);
    shelf.placedItems[2]->SetTag("Bag");
    // The order is copied before the first pick, because PickItem takes units off the shelf and
    // placedItems no longer holds them afterwards.
    const std::vector<SceneObject*> placed = {shelf.placedItems[0].get(), shelf.placedItems[1].get(),
                                              shelf.placedItems[2].get(), shelf.placedItems[3].get()};

    for (int k = 3; k >= 0; --k) {
        // Starts as false so that a true result must have been written by PickItem. The laptop
        // test starts from true for the same reason.
        bool canPickAnother = false;
        SceneObject* taken = shelf.PickItem(canPickAnother);
        EXPECT_EQ(taken, placed[k]) << k;
        EXPECT_TRUE(canPickAnother) << k;
        EXPECT_EQ(shelf.shelfPrice->object().activeSelf(), k > 0) << k;
        // A bag unit keeps its look; the others go back to their packed look.
        const bool bag = k == 2;
        EXPECT_EQ(taken->Child(0)->activeSelf(), !bag) << k;
        EXPECT_EQ(taken->Child(1)->activeSelf(), bag) << k;
    }
    bool canPickAnother = false;
    // An empty shelf answers with null but still allows another pick, so a caller has to stop on
    // the null and not on the flag.
    EXPECT_EQ(shelf.PickItem(canPickAnother), nullptr);
    EXPECT_TRUE(canPickAnother);
    EXPECT_TRUE(shelf.IsEmpty());
}

// Selling out doesn't clear the product, price or profit; the next accepted box replaces them.
// That is why boots may go onto a shelf whose fields still say sneakers, while a shelf with
// sneakers on it refuses them.
TEST_F(ShelfTest, RestockingAnEmptiedShelfResetsItsPrice) {
    Shelf& shelf = scene.AddShelf();
    Frames(1);
    Stock(shelf, *scene.sneakerTemplate);
    shelf.SetNewPrice(20.9f, 67.2f);
    bool canPickAnother = true;
    while (shelf.PickItem(canPickAnother)) {
    }
    EXPECT_EQ(shelf.itemInfo.itemName, "Sneakers") << "an emptied shelf keeps its product fields";
    EXPECT_EQ(shelf.itemInfo.price, 20.9f);

    ShoeBox& boots = scene.UnitBox(kBoots, 2);
    Frames(1);
    scene.Carry(boots);
    shelf.Interact(*scene.interactor);
    RunFor(1.0f);
    EXPECT_EQ(shelf.ItemCount(), 2);
    EXPECT_EQ(shelf.itemInfo, kBoots);
    EXPECT_EQ(shelf.itemProfit, 0.0f);
    EXPECT_EQ(shelf.itemSprite, "Boots.png");
    EXPECT_TRUE(shelf.shelfPrice->object().activeSelf());
    EXPECT_EQ(shelf.shelfPrice->priceText->text, "$8");
}

// Two boxes of four fill the eight slots. The second finds units of its own product there, so the
// price of 25 stays instead of going back to the box's 12.5.
TEST_F(ShelfTest, RestockingAShelfThatHoldsTheProductKeepsItsPrice) {
    Shelf& shelf = scene.AddShelf("ShelfA", 8);
    Frames(1);
    Stock(shelf, *scene.sneakerTemplate);
    shelf.SetNewPrice(25, 100);
    Stock(shelf, *scene.sneakerTemplate);
    EXPECT_EQ(shelf.ItemCount(), 8);
    EXPECT_EQ(shelf.itemInfo.price, 25.0f);
    EXPECT_EQ(shelf.itemProfit, 100.0f);
}

// A laptop has no units to unpack: the carried object itself becomes the placed item, which is why
// placing it empties the player's hands. PickItem then hands back that same object and clears the
// flag, so the customer takes no second one.
TEST_F(ShelfTest, LaptopsGoOnWholeAndACustomerTakesOneAtATime) {
    Shelf& shelf = scene.AddShelf("TechShelf", 4, "Tech");
    Laptop& laptop = scene.Delivered(*scene.laptopTemplate);
    Frames(1);
    scene.Carry(laptop);
    shelf.Interact(*scene.interactor);
    RunFor(1.0f);
    EXPECT_EQ(shelf.ItemCount(), 1);
    EXPECT_EQ(shelf.placedItems[0].get(), &laptop.object());
    EXPECT_FALSE(scene.interactor->isPicked) << "placing a laptop frees the hands";

    bool canPickAnother = true;
    EXPECT_EQ(shelf.PickItem(canPickAnother), &laptop.object());
    EXPECT_FALSE(canPickAnother);
    EXPECT_FALSE(laptop.object().activeSelf()) << "the customer's laptop is hidden";
}

TEST_F(ShelfTest, AnEmptyShelfSavesOneRecordWithCountZero) {
    Shelf& shelf = scene.AddShelf();
    Frames(1);
    // The save is asked for directly, since nothing has been placed or priced yet. The record
    // still carries the shelf's own type, with ID 0 and an empty name for the product.
    shelf.AppliactionDisabled();
    EXPECT_EQ(Stored("AisleShelfA"),
              R"({"target":[{"itemInfo":{"ID":0,"itemName":"","shelfType":"Shoes","price":0.0},)"
              R"("itemProfit":0.0,"itemCount":0}]})");
}

TEST_F(ShelfTest, APlainShelfSavesOneRecordOfItsProductWithItsPrice) {
    Shelf& shelf = scene.AddShelf();
    Frames(1);
    Stock(shelf, *scene.sneakerTemplate);
    shelf.SetNewPrice(18.75f, 50);
    // No save call comes before this: SetNewPrice has already written the record with the new
    // price. The comparison is on the exact text, so the order of the fields and the form of the
    // numbers are part of the saved format.
    EXPECT_EQ(Stored("AisleShelfA"),
              R"({"target":[{"itemInfo":{"ID":1,"itemName":"Sneakers","shelfType":"Shoes","price":18.75},)"
              R"("itemProfit":50.0,"itemCount":4}]})");
}

// Units of the same product are merged into one record with a count, even though each laptop is an
// object of its own and was placed separately.
TEST_F(ShelfTest, ThreeLaptopsSaveAsOneRecordOfCountThree) {
    Shelf& shelf = scene.AddShelf("TechShelf", 4, "Tech");
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        Stock(shelf, *scene.laptopTemplate);
    }
    ASSERT_EQ(shelf.ItemCount(), 3);
    shelf.AppliactionDisabled();
    EXPECT_EQ(Stored("AisleTechShelf"),
              R"({"target":[{"itemInfo":{"ID":7,"itemName":"Laptop","shelfType":"Tech","price":450.0},)"
              R"("itemProfit":0.0,"itemCount":3}]})");
}

TEST_F(ShelfTest, PausingSavesAndResumingLoadsNothing) {
    Shelf& shelf = scene.AddShelf();
    Frames(1);
    // A marker written after the first frame, when loading is over. Resuming must neither
    // overwrite it nor try to read it; pausing replaces it with the shelf's real, empty content.
    SettingsStore::Current().SetString("AisleShelfA", "untouched");
    runtime.NotifyAppPaused(false);
    EXPECT_EQ(Stored("AisleShelfA"), "untouched");
    EXPECT_TRUE(shelf.IsEmpty());
    runtime.NotifyAppPaused(true);
    EXPECT_EQ(Stored("AisleShelfA"),
              R"({"target":[{"itemInfo":{"ID":0,"itemName":"","shelfType":"Shoes","price":0.0},)"
              R"("itemProfit":0.0,"itemCount":0}]})");
}

// Until its first frame the shelf hasn't loaded its record and holds nothing. Saving at that
// moment would replace the two stored units with an empty record, so the pause must leave the
// entry as it is for the frame that follows.
TEST_F(ShelfTest, APauseBeforeTheFirstFrameLeavesTheSavedContentAlone) {
    const std::string saved =
        R"({"target":[{"itemInfo":{"ID":1,"itemName":"Sneakers","shelfType":"Shoes","price":20.0},)"
        R"("itemProfit":60.0,"itemCount":2}]})";
    SettingsStore::Current().SetString("AisleShelfA", saved);
    Shelf& shelf = scene.AddShelf();
    runtime.NotifyAppPaused(true);
    EXPECT_EQ(SettingsStore::Current().Entries().size(), 1u);
    Frames(1);
    EXPECT_EQ(shelf.ItemCount(), 2);
}

TEST_F(ShelfTest, AShelfDestroyedWithItsSceneKeepsItsLastRecord) {
    Shelf& shelf = scene.AddShelf();
    Frames(1);
    Stock(shelf, *scene.sneakerTemplate);
    const std::string saved = Stored("AisleShelfA");
    // Clears the log so that the count of error lines covers the teardown alone.
    Log::Clear();
    runtime.Destroy(*scene.aisle);
    Frames(1);
    EXPECT_EQ(Stored("AisleShelfA"), saved);
    EXPECT_EQ(ErrorLines(), 0);
}

// A second runtime over the same settings restores what the first one saved, without the first one
// having been deactivated or closed.
class ShelfRestoreTest : public ShelfFixture {
protected:
    // Builds the scene and the shelf "Store/Aisle/<name>" in a fresh runtime and runs its first frame.
    Shelf& RestoreIn(Runtime& fresh, const std::string& name, int slots, const std::string& shelfType) {
        restored = std::make_unique<ShelfScene>(fresh);
        Shelf& shelf = restored->AddShelf(name, slots, shelfType);
        // The saved record is loaded during this frame, so the shelf is handed back already
        // restored.
        fresh.RunFrame(kFrame);
        return shelf;
    }
    // Kept after RestoreIn returns because the tests still need the new scene, for example to
    // compare restored laptops with its template. A further call replaces it.
    std::unique_ptr<ShelfScene> restored;
};

TEST_F(ShelfRestoreTest, SavedUnitsPriceAndProfitComeBack) {
    Shelf& shelf = scene.AddShelf();
    Frames(1);
    Stock(shelf, *scene.sneakerTemplate);
    shelf.shelfPrice->SetPrice(30, 140);

    Runtime fresh;
    Shelf& copy = RestoreIn(fresh, "ShelfA", 4, "Shoes");
    ASSERT_EQ(copy.ItemCount(), 4);
    EXPECT_EQ(copy.itemInfo, (ItemInfo{1, "Sneakers", "Shoes", 30.0f}));
    EXPECT_EQ(copy.itemProfit, 140.0f);
    // The record holds product fields, profit and count but no picture, so the sprite has to come
    // from the product found in the new scene.
    EXPECT_EQ(copy.itemSprite, "Sneakers.png");
    EXPECT_TRUE(copy.shelfPrice->object().activeSelf());
    EXPECT_EQ(copy.shelfPrice->priceText->text, "$30");
    for (int k = 0; k < 4; ++k) {
        SceneObject& unit = *copy.placedItems[k];
        EXPECT_EQ(unit.parent(), copy.positionsToPlace[k].get()) << k;
        EXPECT_NE(&unit, shelf.placedItems[k].get()) << "fresh copies";
        EXPECT_TRUE(unit.Child(1)->activeSelf()) << "restored shoes show their display look";
        ExpectRotation(unit.rotation(), kSlotAngles, "restored unit " + std::to_string(k));
    }
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(ShelfRestoreTest, LaptopsAreRebuiltFromFreshCopiesOfTheTemplate) {
    Shelf& shelf = scene.AddShelf("TechShelf", 4, "Tech");
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        Stock(shelf, *scene.laptopTemplate);
    }

    Runtime fresh;
    Shelf& copy = RestoreIn(fresh, "TechShelf", 4, "Tech");
    ASSERT_EQ(copy.ItemCount(), 3);
    for (const auto& unit : copy.placedItems) {
        auto* laptop = unit->Get<Laptop>();
        ASSERT_NE(laptop, nullptr);
        // Restoring must copy the template, not put the template itself on the shelf; the last
        // check makes sure that the copies also differ from one another.
        EXPECT_NE(laptop, restored->laptopTemplate);
        EXPECT_TRUE(laptop->isPickedUp) << "a restored laptop stands on the shelf";
    }
    EXPECT_NE(copy.placedItems[0].get(), copy.placedItems[1].get());
}

TEST_F(ShelfRestoreTest, AnEmptyShelfRecordRestoresTheProductButNoUnitsAndNoLabel) {
    Shelf& shelf = scene.AddShelf();
    Frames(1);
    Stock(shelf, *scene.sneakerTemplate);
    shelf.SetNewPrice(15, 20);
    // A picked unit stays in the saved count until UnitGone reports it. Without that call the
    // record would still count four units, and the new run would put them back on the shelf.
    bool canPickAnother = true;
    while (SceneObject* taken = shelf.PickItem(canPickAnother)) shelf.UnitGone(*taken);

    Runtime fresh;
    Shelf& copy = RestoreIn(fresh, "ShelfA", 4, "Shoes");
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(copy.itemInfo, (ItemInfo{1, "Sneakers", "Shoes", 15.0f}));
    EXPECT_EQ(copy.itemProfit, 20.0f);
    EXPECT_FALSE(copy.shelfPrice->object().activeSelf());
}

// ID 0 stands for a shelf without a product. Restoring must not treat it as an unknown product,
// which would log an error.
TEST_F(ShelfRestoreTest, AShelfThatNeverHeldAnythingRestoresQuietly) {
    Shelf& shelf = scene.AddShelf();
    Frames(1);
    shelf.AppliactionDisabled();

    Runtime fresh;
    Shelf& copy = RestoreIn(fresh, "ShelfA", 4, "Shoes");
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(copy.itemInfo.ID, 0);
    for (const LogLine& line : Log::Captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(ShelfRestoreTest, EveryChangeIsWrittenAtOnceToTheStoreOnDisk) {
    const TempFolder folder("shelf-test");
    auto opened = SettingsStore::Open(folder.path());
    ASSERT_TRUE(opened) << opened.error();
    // The store on disk has to be current before the shelf is added, because the shelf loads from
    // and saves to whichever store is current.
    SettingsStore::SetCurrent(std::move(opened.value()));

    Shelf& shelf = scene.AddShelf();
    Frames(1);
    Stock(shelf, *scene.sneakerTemplate);
    bool canPickAnother = true;
    // Two of the four units are picked, but UnitGone is called for one alone. The saved count is
    // therefore 4 - 1 = 3, although two units are left on the shelf.
    SceneObject* sold = shelf.PickItem(canPickAnother);
    ASSERT_NE(sold, nullptr);
    SceneObject* held = shelf.PickItem(canPickAnother);
    ASSERT_NE(held, nullptr);
    shelf.UnitGone(*sold);
    ASSERT_TRUE(shelf.object().activeInTree()) << "no deactivation, pause or quit";

    // The next run reads the file: the unit sold is gone, the one a customer still holds unpaid comes back
    // to the shelf. No batch is open, so closing this run's store writes nothing more.
    SettingsStore::SetCurrent(nullptr);
    auto reopened = SettingsStore::Open(folder.path());
    ASSERT_TRUE(reopened) << reopened.error();
    EXPECT_EQ(reopened.value()->GetString("AisleShelfA", ""),
              R"({"target":[{"itemInfo":{"ID":1,"itemName":"Sneakers","shelfType":"Shoes","price":12.5},)"
              R"("itemProfit":0.0,"itemCount":3}]})");
    SettingsStore::SetCurrent(std::move(reopened.value()));
    {
        Runtime fresh;
        Shelf& copy = RestoreIn(fresh, "ShelfA", 4, "Shoes");
        EXPECT_EQ(copy.ItemCount(), 3);
        // Lets go of the scene while its runtime still exists; at the end of this block the
        // runtime is gone.
        restored.reset();
    }
    // Moves the current store off the temporary folder before the folder object goes out of scope.
    SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
}

TEST_F(ShelfRestoreTest, BadStoredTextLogsOneLineNamingTheKeyAndKeepsTheValidRest) {
    // A good record to stand beside the bad ones. Its profit of 60 tells it apart from the
    // rejected records, which carry 0.
    const std::string valid = R"({"itemInfo":{"ID":1,"itemName":"Sneakers","shelfType":"Shoes","price":20},)"
                              R"("itemProfit":60,"itemCount":2})";
    const struct {
        const char* what;
        std::string stored;
        // Text that can't be read as a whole restores 0 units. A single bad record is skipped and
        // the valid one still gives 2. A count above the slots is no reason to skip: it is cut
        // down to the 4 slots.
        int units;
    } cases[] = {
        {"not JSON", R"({"target":[)" + valid, 0},
        {"a key given twice", R"({"target":[)" + valid + "," + valid + R"(],"target":[]})", 0},
        {"no record list", R"({"target":{"itemCount":2}})", 0},
        {"wrong types",
         R"({"target":[{"itemInfo":{"ID":"1","itemName":"Sneakers","shelfType":"Shoes","price":20},)"
         R"("itemProfit":0,"itemCount":3},)" +
             valid + "]}",
         2},
        {"negative count",
         R"({"target":[{"itemInfo":{"ID":1,"itemName":"Sneakers","shelfType":"Shoes","price":20},)"
         R"("itemProfit":0,"itemCount":-3},)" +
             valid + "]}",
         2},
        {"count above the slots",
         R"({"target":[{"itemInfo":{"ID":1,"itemName":"Sneakers","shelfType":"Shoes","price":20},)"
         R"("itemProfit":60,"itemCount":2147483647}]})",
         4},
        {"count beyond an int",
         R"({"target":[{"itemInfo":{"ID":1,"itemName":"Sneakers","shelfType":"Shoes","price":20},)"
         R"("itemProfit":0,"itemCount":99999999999999}, )" +
             valid + "]}",
         2},
        {"unknown ID",
         R"({"target":[{"itemInfo":{"ID":99,"itemName":"Ghost","shelfType":"Shoes","price":20},)"
         R"("itemProfit":0,"itemCount":1},)" +
             valid + "]}",
         2},
    };
    for (const auto& c : cases) {
        // The position in the table gives each case its own shelf name and so its own key, from
        // "Shelf0" on. Earlier shelves stay in the scene, and the log is cleared to count this
        // case's lines alone.
        const std::string name = "Shelf" + std::to_string(&c - cases);
        SettingsStore::Current().SetString("Aisle" + name, c.stored);
        Log::Clear();
        Shelf& shelf = scene.AddShelf(name);
        Frames(1);
        EXPECT_EQ(ErrorLines(), 1) << c.what;
        // Together with the total above, this proves that the one error logged is the one that
        // names the key.
        EXPECT_EQ(ErrorLinesWith("'Aisle" + name + "'"), 1) << c.what;
        EXPECT_EQ(shelf.ItemCount(), c.units) << c.what;
        if (c.units > 0) {
            EXPECT_EQ(shelf.itemInfo.price, 20.0f) << c.what;
            EXPECT_EQ(shelf.itemProfit, 60.0f) << c.what;
            EXPECT_TRUE(shelf.shelfPrice->object().activeSelf()) << c.what;
        }
    }
}

}  // namespace
}  // namespace rt::testing
