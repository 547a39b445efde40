/*
 * Plays a player disposing of boxes in a DustBin inside the fixture's simulated runtime.
 * CarriedItem puts an item in the interactor's hands, a frame lets the bin on the focus ray react
 * to it, and PressInteract or a direct Interact call attempts the disposal. Results are then read
 * from the interactor, the prompt, the two buttons and the bin's children. Because focus, key
 * presses and the box's flight advance with time, the order of Frames and RunFor calls matters.
 */
#include <gtest/gtest.h>

#include "interaction/Collectable.h"
#include "interaction/DustBin.h"
#include "interaction/Laptop.h"
#include "runtime/physics/PhysicsBody.h"
#include "state/TimeManager.h"
#include "tests/support/InteractionFixture.h"

namespace rt::testing {
namespace {

class DustBinTest : public InteractionFixture {
protected:
    DustBinTest() {
        // The bin lies on the focus ray, so with no other target in front it is what the player
        // aims at.
        SceneObject& binObject = Solid("Bin", {0, 0, -2});
        bin = &binObject.Add<DustBin>();
        bin->promptText = "Discard";
        bin->interactButton = runtime.CreateObject("BinButton");
        bin->interactButton->SetActive(false);
    }

    // A box (or a laptop) with `units` units, lying off the focus ray, picked up by the player.
    template <class Kind = Collectable>
    Collectable& CarriedItem(int units) {
        SceneObject& object = Solid("Box", {3, 0, 0});
        object.Add<PhysicsBody>().useGravity = false;
        Collectable& item = object.Add<Kind>();
        // A box counts as emptied when insideObjects is empty: with 0 units the bin takes it, with
        // 2 it refuses.
        for (int i = 0; i < units; ++i)
            item.insideObjects.emplace_back(runtime.CreateObject("Unit", &object));
        Frames(1);
        // Called directly, because the item lies off the ray and could not be picked up by aiming.
        item.Interact(*interactor);
        return item;
    }

    void PressInteract() {
        input.KeyTap("I");
        Frames(1);
    }

    DustBin* bin = nullptr;
};

TEST_F(DustBinTest, TakesAnEmptiedBoxAndFreesTheHands) {
    Collectable& box = CarriedItem(0);
    Frames(1);
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(display->promptText->text, "Discard");
    EXPECT_TRUE(bin->interactButton->activeSelf());

    PressInteract();
    EXPECT_FALSE(interactor->isPicked);
    EXPECT_FALSE(interactor->collectedItem);
    EXPECT_FALSE(interactor->interactable);
    EXPECT_FALSE(throwButton->activeSelf());
    EXPECT_FALSE(bin->interactButton->activeSelf());
    EXPECT_FALSE(PromptShown());
    // The box becomes the bin's child at once, while its shrinking and flight still lie ahead.
    EXPECT_EQ(box.object().parent(), &bin->object());

    RunFor(0.3f);
    ExpectNear(box.object().localScale(), Vec3(0), 1e-5f, "shrunk");
    RunFor(0.8f);
    ExpectNear(box.object().position(), {0, 0, -2}, 1e-4f, "landed in the bin");
    EXPECT_FALSE(box.IsDestroyed());
}

TEST_F(DustBinTest, IgnoresAnythingButAnEmptiedBox) {
    const struct {
        const char* what;
        int units;
        bool laptop;
        bool carried;
    } cases[] = {
        {"a box with units left", 2, false, true},
        {"a laptop", 0, true, true},
        {"empty hands", 0, false, false},
    };
    for (const auto& c : cases) {
        Collectable* item = nullptr;
        if (c.carried) item = c.laptop ? &CarriedItem<Laptop>(c.units) : &CarriedItem(c.units);
        Frames(1);
        EXPECT_FALSE(PromptShown()) << c.what;
        EXPECT_FALSE(bin->interactButton->activeSelf()) << c.what;

        // Bypasses focus and prompt, so the refusal has to come from the bin's own Interact.
        bin->Interact(*interactor);
        EXPECT_EQ(interactor->isPicked, c.carried) << c.what;
        EXPECT_EQ(bin->object().ChildCount(), 0u) << c.what;
        if (item) {
            EXPECT_EQ(interactor->collectedItem.get(), item) << c.what;
            EXPECT_TRUE(throwButton->activeSelf()) << c.what;
            runtime.Destroy(item->object());
        }
        // Frees the hands by hand, so that the next case does not start with the last item's
        // state.
        interactor->isPicked = false;
        interactor->collectedItem.Reset();
        Frames(1);
    }
}

TEST_F(DustBinTest, LandedBoxesLeaveThePhysicsWorldAndTheDayChangeEmptiesTheBin) {
    // A Ref turns false once its object is destroyed, so it can still be asked after the day
    // change.
    const Ref<SceneObject> first(CarriedItem(0).object());
    PressInteract();
    const Ref<SceneObject> second(CarriedItem(0).object());
    PressInteract();
    SceneObject& lid = runtime.CreateObject("Lid", &bin->object());
    RunFor(1.1f);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->activeSelf()) << "landed: out of the physics world";
    EXPECT_EQ(first->parent(), &bin->object());

    TimeManager::startNextDay.Raise();
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(bin->object().ChildCount(), 1u) << "only the boxes go";
    EXPECT_EQ(bin->object().Child(0), &lid);
}

}  // namespace
}  // namespace rt::testing
