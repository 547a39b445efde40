/*
 * Follows items from pick-up through carrying, throwing and shelving, and checks the layers, looks
 * and hand state at each step. Box builds a carton whose units are taken out one at a time,
 * WholeUnit an item that goes onto the shelf itself; both start from Item. Key presses act on
 * whatever the focus ray found, so a frame has to run before the first press. PicKItem hands over
 * the real unit, while PicKStoredItem copies one from a template and leaves the template intact.
 * The log is shared, so tests that expect messages mute its echo and turn it back on.
 */
#include <gtest/gtest.h>

#include "interaction/Bags.h"
#include "interaction/ClothBox.h"
#include "interaction/Collectable.h"
#include "interaction/Laptop.h"
#include "interaction/MobilePhones.h"
#include "interaction/ShoeBox.h"
#include "interaction/SmartTV.h"
#include "interaction/Tablet.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Log.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/storage/JsonRecord.h"
#include "sound/SoundController.h"
#include "tests/support/InteractionFixture.h"

namespace rt::testing {
namespace {

using AddKind = Collectable& (*)(SceneObject&);

// Gives each kind a plain function of type AddKind, so that the case tables can hold kinds as data
// and build them in a loop.
template <class Kind>
Collectable& Add(SceneObject& object) {
    return object.Add<Kind>();
}

int LayerOf(std::string_view name) {
    return Layers::NameToLayer(name);
}

class CollectableTest : public InteractionFixture {
protected:
    // A weightless item of the given kind with a prompt and an interact button.
    Collectable& Item(const Vec3& at, AddKind add, float mass = 1) {
        SceneObject& object = Solid("Item", at);
        auto& body = object.Add<PhysicsBody>();
        // Without gravity the item stays where it was placed, in the line of the focus ray, and a
        // thrown one keeps a constant velocity that can be checked exactly.
        body.useGravity = false;
        body.mass = mass;
        Collectable& item = add(object);
        item.promptText = "Pick";
        item.interactButton = runtime.CreateObject("InteractButton");
        item.interactButton->SetActive(false);
        return item;
    }

    // A box with lids and `units` units "U0", "U1"... Each unit has a mesh, a packed look "Packed" (first
    // child, active) and a display look "Display" (second child, inactive).
    Collectable& Box(const Vec3& at, int units = 2, AddKind add = Add<Collectable>, float mass = 1) {
        Collectable& box = Item(at, add, mass);
        // The covers come first among the box's children, so units are reached through
        // insideObjects and not by child index. Within a unit, child 0 is the packed look and
        // child 1 the display look.
        box.leftCover = runtime.CreateObject("LeftCover", &box.object());
        box.rightCover = runtime.CreateObject("RightCover", &box.object());
        for (int i = 0; i < units; ++i) {
            SceneObject& unit = runtime.CreateObject("U" + std::to_string(i), &box.object());
            unit.Add<MeshRenderer>();
            runtime.CreateObject("Packed", &unit);
            runtime.CreateObject("Display", &unit).SetActive(false);
            // List order follows creation order: U0 is at index 0 and the highest number is last,
            // which the tests on taking and copying units rely on.
            box.insideObjects.emplace_back(unit);
        }
        return box;
    }

    // A whole unit: its first child "Packed" (active) and its packed object "Screen" (inactive).
    Collectable& WholeUnit(AddKind add) {
        Collectable& item = Item({0, 0, -2}, add);
        runtime.CreateObject("Packed", &item.object());
        SceneObject& screen = runtime.CreateObject("Screen", &item.object());
        screen.SetActive(false);
        // Only the screen is listed. The packed look is found as child 0 of the item, so it must
        // be created first.
        item.insideObjects = {Ref<SceneObject>(screen)};
        return item;
    }

    // The scene's sound board with the two sounds items play.
    SoundController& SoundBoard() {
        // Built before the controller is created, so that it gives the sources their clips.
        Runtime::Construction build(runtime);
        SceneObject& board = runtime.CreateObject("Sounds");
        auto& sounds = board.Add<SoundController>();
        sounds.pickSound = runtime.CreateObject("pickSound", &board).Add<AudioSource>();
        sounds.dropSound = runtime.CreateObject("dropSound", &board).Add<AudioSource>();
        return sounds;
    }

    void PressInteract() {
        // The tap is only queued here; the frame that follows lets the interactor act on it.
        input.KeyTap("I");
        Frames(1);
    }
    void PressThrow() {
        input.KeyTap("T");
        Frames(1);
    }
};

TEST_F(CollectableTest, PickingUpCarriesTheItemOpenAtThePickUpPoint) {
    SoundController& sounds = SoundBoard();
    Collectable& box = Box({0, 0, -2});
    // This frame lets the ray find the box and show its prompt. Without it the press would have no
    // target.
    Frames(1);
    EXPECT_TRUE(PromptShown());
    EXPECT_TRUE(box.interactButton->activeSelf());
    PressInteract();

    EXPECT_TRUE(interactor->isPicked);
    EXPECT_EQ(interactor->collectedItem.get(), &box);
    EXPECT_TRUE(throwButton->activeSelf());
    EXPECT_EQ(box.interactor.get(), interactor);
    EXPECT_TRUE(box.isPickedUp);
    EXPECT_TRUE(box.itemRB->isKinematic);
    EXPECT_EQ(box.object().parent(), pickUpPoint);
    ExpectRotation(box.object().localRotation(), {-15, 0, 0}, "carried pitch");
    EXPECT_TRUE(sounds.pickSound->IsPlaying());
    // Three depths are checked: the box, a unit, and the unit's display look, which is inactive.
    // The layer must reach inactive objects too.
    for (const SceneObject* part :
         {&box.object(), box.insideObjects[0].get(), box.insideObjects[0]->Child(1)}) {
        EXPECT_EQ(part->layer(), LayerOf("PickedObject")) << part->name();
    }
    EXPECT_FALSE(PromptShown());

    // Long enough for the carry motion and the lids to finish, so the box sits exactly at the
    // pick-up point and the lids have turned 160 degrees outwards.
    RunFor(0.3f);
    EXPECT_NEAR(glm::length(box.object().localPosition()), 0.0f, 1e-5f);
    ExpectRotation(box.leftCover->localRotation(), {0, 0, -160}, "left lid open");
    ExpectRotation(box.rightCover->localRotation(), {0, 0, 160}, "right lid open");
    EXPECT_EQ(interactor->collectedItem.get(), &box) << "a carried item is out of the focus ray's layers";
}

TEST_F(CollectableTest, FullHandsShowNoPromptAndPickNothingUp) {
    Collectable& box = Box({0, 0, -2});
    // Only the flag is set, with no item behind it: the flag alone must block both the prompt and
    // the pick-up.
    interactor->isPicked = true;
    Frames(1);
    EXPECT_FALSE(PromptShown());
    EXPECT_FALSE(box.interactButton->activeSelf());
    PressInteract();
    EXPECT_FALSE(box.isPickedUp);
    EXPECT_EQ(box.object().parent(), nullptr);
    EXPECT_FALSE(interactor->collectedItem);
}

TEST_F(CollectableTest, ACarriedItemIsNotPickedUpAgain) {
    Collectable& box = Box({0, 0, -2});
    Frames(1);
    PressInteract();
    Interactor& other = runtime.CreateObject("Other").Add<Interactor>();
    other.pickUpPoint = runtime.CreateObject("OtherHold");
    // Called directly, since the carried box can no longer be reached by a focus ray. The first
    // holder must keep it and the second must stay empty-handed.
    box.Interact(other);
    EXPECT_EQ(box.interactor.get(), interactor);
    EXPECT_EQ(box.object().parent(), pickUpPoint);
    EXPECT_FALSE(other.isPicked);
}

TEST_F(CollectableTest, ThrowPushesAlongTheItemsForwardWithAnUpwardKick) {
    // The expected velocity is the item's forward divided by its mass, plus 2 * throwForce / mass
    // upwards. Force 3 and mass 2 at yaw 90 give 1 / 2 = 0.5 along -X and 2 * 3 / 2 = 3 up; force
    // 1 and mass 1 give 1 along -Z and 2 up.
    const struct {
        const char* what;
        float throwForce;
        float yaw;
        float mass;
        Vec3 velocity;
    } cases[] = {
        {"default force", 1, 0, 1, {0, 2, -1}},
        {"forward is not scaled", 3, 90, 2, {-0.5f, 3, 0}},
    };
    for (const auto& c : cases) {
        Collectable& box = Box({0, 0, -2}, 1, Add<Collectable>, c.mass);
        box.throwForce = c.throwForce;
        box.object().SetEulerAngles({0, c.yaw, 0});
        Frames(1);
        // Stands in for being carried: ThrowItem has to make the body dynamic again before the
        // push can move it.
        box.itemRB->isKinematic = true;
        box.ThrowItem();
        EXPECT_FALSE(box.itemRB->isKinematic) << c.what;
        ExpectNear(box.itemRB->velocity(), c.velocity, 1e-4f, c.what);
        EXPECT_EQ(box.object().layer(), LayerOf("Interactable")) << c.what;
        runtime.Destroy(box.object());
        Frames(1);
    }
}

TEST_F(CollectableTest, ThrowingFreesTheHandsAndClosesTheBox) {
    SoundController& sounds = SoundBoard();
    Collectable& box = Box({0, 0, -2});
    Frames(1);
    PressInteract();
    PressThrow();
    EXPECT_FALSE(interactor->isPicked);
    EXPECT_FALSE(interactor->collectedItem);
    EXPECT_FALSE(interactor->interactable);
    EXPECT_FALSE(throwButton->activeSelf());
    EXPECT_FALSE(box.interactor);
    EXPECT_FALSE(box.isPickedUp);
    EXPECT_EQ(box.object().parent(), nullptr);
    EXPECT_TRUE(sounds.dropSound->IsPlaying());
    // The way back through the layers is checked on the other unit and its other look, so that
    // between the two tests both branches of the box are covered.
    for (const SceneObject* part : {&box.object(), box.insideObjects[1]->Child(0)}) {
        EXPECT_EQ(part->layer(), LayerOf("Interactable")) << part->name();
    }

    // Thrown before the carry motion ended: it flies on from where it left the hands.
    const Vec3 thrownAt = box.object().position();
    const Vec3 velocity = box.itemRB->velocity();
    const double start = runtime.clock().physicsTime;
    RunFor(0.3f);
    // The distance is measured over the time physics really advanced, which need not be exactly
    // the 0.3 s asked for. A carry motion still running would pull the box back to the hands and
    // break the straight line.
    const float flown = static_cast<float>(runtime.clock().physicsTime - start);
    ExpectNear(box.object().position(), thrownAt + velocity * flown, 0.05f, "flight");
    ExpectRotation(box.leftCover->localRotation(), {0, 0, 0}, "left lid closed");
    ExpectRotation(box.rightCover->localRotation(), {0, 0, 0}, "right lid closed");
}

TEST_F(CollectableTest, AShelfTakesTheUnitsLastFirstAndLeavesTheEmptyBoxInTheHands) {
    Collectable& box = Box({0, 0, -2});
    Frames(1);
    PressInteract();
    // Remembered before the call, because PicKItem takes the unit out of the list.
    SceneObject* last = box.insideObjects[1].get();
    EXPECT_FALSE(box.ISEmpty());
    EXPECT_EQ(box.PicKItem(), last);
    EXPECT_EQ(last->layer(), LayerOf("Interactable"));
    EXPECT_EQ(last->Child(0)->layer(), LayerOf("Interactable"));
    EXPECT_EQ(box.PicKItem()->name(), "U0");
    EXPECT_TRUE(box.ISEmpty());
    // An empty box answers null and stays in the hands; taking the last unit does not free them.
    EXPECT_EQ(box.PicKItem(), nullptr);
    EXPECT_TRUE(interactor->isPicked);
    EXPECT_EQ(interactor->collectedItem.get(), &box);
    EXPECT_EQ(box.object().parent(), pickUpPoint);
}

// The looks of a unit going onto a shelf: placed from a carried box, or restored from a template.
TEST_F(CollectableTest, EachKindGivesItsUnitsTheirShelfLook) {
    struct Look {
        bool packed;
        bool display;
        bool mesh;
    };
    // Each look reads packed, display, own mesh. The tablet is the kind whose two looks differ:
    // placing one turns both children on, restoring one leaves both off. hideBox changes the
    // unit's own mesh only where a carried unit is placed or a phone is restored.
    const struct {
        const char* kind;
        AddKind add;
        bool hideBox;
        Look placed;
        Look restored;
    } cases[] = {
        {"Bags", Add<Bags>, false, {true, false, true}, {true, false, true}},
        {"ClothBox", Add<ClothBox>, false, {false, true, true}, {false, true, true}},
        {"ShoeBox", Add<ShoeBox>, false, {false, true, true}, {false, true, true}},
        {"MobilePhones", Add<MobilePhones>, false, {true, true, true}, {true, true, true}},
        {"MobilePhones hideBox", Add<MobilePhones>, true, {true, true, false}, {true, true, false}},
        {"Tablet", Add<Tablet>, false, {true, true, true}, {false, false, true}},
        {"Tablet hideBox", Add<Tablet>, true, {true, true, false}, {false, false, true}},
    };
    // A failed ASSERT leaves just this lambda, so a null unit skips its own checks and the
    // remaining kinds are still tested.
    auto expectLook = [](const SceneObject* unit, const Look& look, const std::string& what) {
        ASSERT_NE(unit, nullptr) << what;
        EXPECT_TRUE(unit->activeSelf()) << what;
        EXPECT_EQ(unit->Child(0)->activeSelf(), look.packed) << what << ": packed look";
        EXPECT_EQ(unit->Child(1)->activeSelf(), look.display) << what << ": display look";
        EXPECT_EQ(unit->Get<MeshRenderer>()->enabled(), look.mesh) << what << ": own mesh";
    };
    for (const auto& c : cases) {
        Collectable& box = Box({0, 0, -2}, 1, c.add);
        // The two kinds declare hideBox separately, so each needs its own cast; for other kinds
        // both casts give null.
        if (auto* phones = dynamic_cast<MobilePhones*>(&box)) phones->hideBox = c.hideBox;
        if (auto* tablets = dynamic_cast<Tablet*>(&box)) tablets->hideBox = c.hideBox;
        // Phones and tablets are packed with the product hidden.
        const bool productHidden = std::string_view(c.kind).starts_with("MobilePhones") ||
                                   std::string_view(c.kind).starts_with("Tablet");
        // With child 0 hidden beforehand, a packed look that is on afterwards was turned on by the
        // call under test.
        if (productHidden) box.insideObjects[0]->Child(0)->SetActive(false);

        // The copy is taken first because it leaves the box's single unit in place. PicKItem
        // removes that unit, after which nothing would be left to copy.
        expectLook(box.PicKStoredItem(), c.restored, std::string(c.kind) + " restored");
        expectLook(box.PicKItem(), c.placed, std::string(c.kind) + " placed");
        runtime.Destroy(box.object());
        Frames(1);
    }
}

TEST_F(CollectableTest, StoredUnitsAreCopiedInTurnForAsLongAsTheGameRuns) {
    // Three units and five calls: the cursor runs 0, 1, 2, then wraps to 0 and 1. The sixth call,
    // ten frames later, gives U2, so the turn is kept between frames.
    Collectable& shelfTemplate = Box({0, 0, -20}, 3);
    std::vector<std::string> copied;
    for (int i = 0; i < 5; ++i) {
        SceneObject* copy = shelfTemplate.PicKStoredItem();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->parent(), nullptr) << "a copy is a new root object";
        copied.push_back(copy->name());
    }
    EXPECT_EQ(copied, (std::vector<std::string>{"U0", "U1", "U2", "U0", "U1"}));
    EXPECT_EQ(shelfTemplate.insideObjects.size(), 3u) << "the template keeps its units";
    Frames(10);
    EXPECT_EQ(shelfTemplate.PicKStoredItem()->name(), "U2");

    // With no units there is nothing to wrap around to, and the answer is null.
    Collectable& empty = Box({0, 0, -30}, 0);
    EXPECT_EQ(empty.PicKStoredItem(), nullptr);
}

TEST_F(CollectableTest, AFailedStoredUnitFallsBackToTheFirst) {
    Log::SetEchoToStderr(false);
    // Both cases end with a copy of U0 and the cursor at 1, the turn after it. The log line
    // carries the cursor as it was before the fallback, hence -1 in the first case.
    const struct {
        const char* what;
        int cursor;
        bool destroyCursorUnit;
        const char* line;
    } cases[] = {
        {"cursor below zero", -1, false, "Items Picked ==-1 Inside Objects ==3"},
        {"unit gone", 1, true, "Items Picked ==1 Inside Objects ==3"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a line found below was written by this case.
        Log::Clear();
        Collectable& shelfTemplate = Box({0, 0, -20}, 3);
        shelfTemplate.itemsPicked = c.cursor;
        // The destroyed unit keeps its place in the list, which is why the message still counts 3
        // objects.
        if (c.destroyCursorUnit) runtime.Destroy(*shelfTemplate.insideObjects[c.cursor]);
        SceneObject* copy = shelfTemplate.PicKStoredItem();
        ASSERT_NE(copy, nullptr) << c.what;
        EXPECT_EQ(copy->name(), "U0") << c.what;
        EXPECT_EQ(shelfTemplate.itemsPicked, 1) << c.what;
        EXPECT_TRUE(Log::Contains(c.line, LogLevel::Info)) << c.what;
        runtime.Destroy(shelfTemplate.object());
        Frames(1);
    }
    Log::SetEchoToStderr(true);
}

TEST_F(CollectableTest, WholeUnitsGoOntoTheShelfThemselves) {
    const struct {
        const char* kind;
        AddKind add;
        bool packedOnShelf;
    } cases[] = {
        {"Laptop", Add<Laptop>, true},
        {"SmartTV", Add<SmartTV>, false},
    };
    for (const auto& c : cases) {
        Collectable& unit = WholeUnit(c.add);
        // The packed look and the screen are held by reference here so that the same two objects
        // can be followed onto the shelf and off it again.
        SceneObject& packed = *unit.object().Child(0);
        SceneObject& screen = *unit.insideObjects[0];
        Frames(1);
        PressInteract();
        ASSERT_EQ(interactor->collectedItem.get(), &unit) << c.kind;
        EXPECT_FALSE(unit.ISEmpty()) << c.kind;

        // The answer is the unit itself, not something from inside it. Its list is not used up
        // either, so ISEmpty is still false afterwards.
        EXPECT_EQ(unit.PicKItem(), &unit.object()) << c.kind;
        // A shelved unit still counts as picked up although the hands are free.
        EXPECT_TRUE(unit.isPickedUp) << c.kind;
        EXPECT_TRUE(screen.activeSelf()) << c.kind;
        EXPECT_EQ(packed.activeSelf(), c.packedOnShelf) << c.kind;
        EXPECT_EQ(unit.object().layer(), LayerOf("Interactable")) << c.kind;
        // Unlike a box, which stays in the hands even when empty, a whole unit leaves them as it
        // goes onto the shelf.
        EXPECT_FALSE(interactor->isPicked) << c.kind << ": hands freed";
        EXPECT_FALSE(interactor->collectedItem) << c.kind;
        EXPECT_FALSE(interactor->interactable) << c.kind;
        EXPECT_FALSE(throwButton->activeSelf()) << c.kind;
        EXPECT_FALSE(unit.ISEmpty()) << c.kind;

        // On the shelf it shows nothing when focused.
        unit.SetFocus(*interactor);
        EXPECT_FALSE(PromptShown()) << c.kind;
        EXPECT_FALSE(unit.interactButton->activeSelf()) << c.kind;

        // Taking it off the shelf reverses the look, screen off and packed look on, and hides the
        // whole unit.
        unit.ItemPicked();
        EXPECT_FALSE(screen.activeSelf()) << c.kind;
        EXPECT_TRUE(packed.activeSelf()) << c.kind;
        EXPECT_FALSE(unit.object().activeSelf()) << c.kind;
        runtime.Destroy(unit.object());
        Frames(1);
    }
}

TEST_F(CollectableTest, WholeUnitTemplatesCopyThemselvesReadyForTheShelf) {
    const struct {
        const char* kind;
        AddKind add;
        bool packedOnShelf;
    } cases[] = {
        {"Laptop", Add<Laptop>, true},
        {"SmartTV", Add<SmartTV>, false},
    };
    for (const auto& c : cases) {
        Collectable& shelfTemplate = WholeUnit(c.add);
        SceneObject* copy = shelfTemplate.PicKStoredItem();
        ASSERT_NE(copy, nullptr) << c.kind;
        ASSERT_NE(copy, &shelfTemplate.object()) << c.kind;
        EXPECT_EQ(copy->parent(), nullptr) << c.kind;
        auto* copied = copy->Get<Collectable>();
        ASSERT_NE(copied, nullptr) << c.kind;
        // Get asks for the base class, so comparing type names is what shows that the copy is
        // still a laptop or a TV.
        EXPECT_EQ(copied->TypeName(), shelfTemplate.TypeName()) << c.kind;
        EXPECT_TRUE(copied->isPickedUp) << c.kind;
        // The copy's list has to point at the copy's own screen. If it pointed at the template's,
        // showing it would change the template.
        ASSERT_EQ(copied->insideObjects[0]->parent(), copy) << c.kind << ": packed object of the copy";
        EXPECT_TRUE(copied->insideObjects[0]->activeSelf()) << c.kind;
        EXPECT_EQ(copy->Child(0)->activeSelf(), c.packedOnShelf) << c.kind;
        EXPECT_FALSE(shelfTemplate.isPickedUp) << c.kind << ": the template is left as it is";
        EXPECT_FALSE(shelfTemplate.insideObjects[0]->activeSelf()) << c.kind;
        runtime.Destroy(shelfTemplate.object());
        // The copy is a root object, so it does not go away with the template.
        runtime.Destroy(*copy);
        Frames(1);
    }
}

TEST_F(CollectableTest, LayerChangeReachesEveryDescendantOrReportsAnUnknownName) {
    Log::SetEchoToStderr(false);
    Collectable& box = Box({0, 0, -2});
    // The inactive display look of the second unit, two levels below the box.
    SceneObject& deepest = *box.insideObjects[1]->Child(1);
    Collectable::MoveToLayer(box.object(), "PickedObject");
    EXPECT_EQ(deepest.layer(), LayerOf("PickedObject"));

    // An unknown name is reported and changes nothing: the box and its deepest child both keep the
    // layer from the call before.
    Collectable::MoveToLayer(box.object(), "Shelves");
    EXPECT_TRUE(Log::Contains("Layer not found: Shelves"));
    EXPECT_EQ(box.object().layer(), LayerOf("PickedObject"));
    EXPECT_EQ(deepest.layer(), LayerOf("PickedObject"));
    Log::SetEchoToStderr(true);
}

TEST_F(CollectableTest, ItemInfoRoundTripsThroughJsonByFieldName) {
    // 12.5 has an exact binary form, so both the text and the parsed price can be compared without
    // a tolerance.
    const ItemInfo info{7, "Sneakers", "Shoes", 12.5f};
    const std::string text = ToJsonText(info);
    EXPECT_EQ(text, R"({"ID":7,"itemName":"Sneakers","shelfType":"Shoes","price":12.5})");
    auto parsed = ParseJsonRecord<ItemInfo>(text);
    // Stops the test on a parse error, since value() is read next.
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed.value(), info);
}

}  // namespace
}  // namespace rt::testing
