/*
 * Tests how the Interactor picks a focus along the view ray, tells the focused object about it and
 * turns keys, buttons and taps into interactions. Fake targets write the calls they get into a
 * shared journal, whose order shows the sequence within a frame; tests clear it after setting up
 * the focus. Input is queued first and takes effect when Frames or TapAt runs. The later tests
 * cover throwing, highlighting, the stored first-time flag and the start-up links to the minimap
 * and aiming mark.
 */
#include <gtest/gtest.h>

#include "interaction/Collectable.h"
#include "interaction/Interactor.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/storage/SettingKey.h"
#include "runtime/ui/Minimap.h"
#include "tests/support/InteractionFixture.h"

namespace rt::testing {
namespace {

using Strings = std::vector<std::string>;

class InteractorTest : public InteractionFixture {};

TEST_F(InteractorTest, FocusMovesFromOneObjectToTheNextInOneFrame) {
    FakeInteractable& a = Target("A", {0, 0, -2});
    // B stands two units to the side, off the ray, until LookAt turns the view towards it.
    FakeInteractable& b = Target("B", {2, 0, -2});
    Frames(1);
    EXPECT_EQ(journal, Strings{"A.SetFocus"});
    EXPECT_EQ(interactor->Interactable(), &a);
    EXPECT_TRUE(PromptShown());
    Frames(1);
    EXPECT_EQ(journal, (Strings{"A.SetFocus", "A.SetFocus"})) << "the focus is told again every frame";

    journal.clear();
    LookAt(b.object().position());
    Frames(1);
    // The old focus is released before the new one is told, both within one frame, so two objects
    // are not focused at once.
    EXPECT_EQ(journal, (Strings{"A.RemoveFocus", "B.SetFocus"}));
    EXPECT_EQ(interactor->Interactable(), &b);
}

TEST_F(InteractorTest, EmptySpaceKeepsTellingTheLastObjectAndThePromptStaysHidden) {
    FakeInteractable& a = Target("A", {0, 0, -2});
    Frames(1);
    journal.clear();
    LookAway();
    Frames(3);
    // One RemoveFocus per frame, three for three frames: the kept reference is told again as long
    // as the view is empty, so RemoveFocus has to bear repetition.
    EXPECT_EQ(journal, (Strings{"A.RemoveFocus", "A.RemoveFocus", "A.RemoveFocus"}));
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(interactor->Interactable(), &a) << "losing the focus keeps the reference";
}

TEST_F(InteractorTest, OnlyInteractablesOnTheTestedLayersWithinReachTakeTheFocus) {
    // Both the distance and the layer decide: 4 units is within reach and 6 is not, while an
    // object only 2 units away on the Customer layer is passed over.
    const struct {
        const char* what;
        Vec3 at;
        std::string_view layer;
        bool focused;
    } cases[] = {
        {"within reach", {0, 0, -4}, "Interactable", true},
        {"beyond radius", {0, 0, -6}, "Interactable", false},
        {"other layer", {0, 0, -2}, "Customer", false},
    };
    for (const auto& c : cases) {
        FakeInteractable& target = Target("T", c.at, c.layer);
        Frames(1);
        EXPECT_EQ(interactor->Interactable() == &target, c.focused) << c.what;
        runtime.Destroy(target.object());
        // Lets a frame pass without the old target, so that the next case begins with nothing on
        // the ray.
        Frames(1);
    }
}

// The world's solid geometry stops the aim: a usable object behind a wall or under a floor is neither
// focused nor used by the key I, nor by a tap where it would show.
TEST_F(InteractorTest, SolidWorldInFrontOfAnObjectTakesTheAimAndFocusesNothing) {
    const struct {
        const char* what;
        std::string_view layer;  // of the box between the eye and the object; "" for none
        bool reached;
    } cases[] = {
        {"nothing between", "", true},
        {"a wall between", "Default", false},
        {"a floor between", "Ground", false},
        {"a customer between", "Customer", true},
    };
    for (const auto& c : cases) {
        FakeInteractable& target = Target("Target", {0, 0, -4});
        SceneObject* between = c.layer.empty() ? nullptr : &Solid("Between", {0, 0, -2}, c.layer);
        Frames(1);
        EXPECT_EQ(interactor->Interactable() == &target, c.reached) << c.what;
        EXPECT_EQ(PromptShown(), c.reached) << c.what;
        // The key is tapped in each case, reached or not, so a blocked target must also stay at 0
        // interactions.
        input.KeyTap("I");
        Frames(1);
        EXPECT_EQ(target.interacts, c.reached ? 1 : 0) << c.what;
        runtime.Destroy(target.object());
        if (between) runtime.Destroy(*between);
        Frames(1);
    }
}

TEST_F(InteractorTest, AnInteractableOnAParentOfTheHitColliderIsNotFound) {
    // At z -10 the parent is itself out of reach, so it could gain the focus only through the
    // child's collider. The component is looked up on the object that was hit, not on its
    // ancestors.
    FakeInteractable& parent = Target("Parent", {0, 0, -10});
    Solid("Child", {0, 0, -2}, "Interactable", &parent.object());
    Frames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(interactor->Interactable(), nullptr);
}

TEST_F(InteractorTest, KeyAndButtonInTheSameFrameInteractTwice) {
    FakeInteractable& a = Target("A", {0, 0, -2});
    Frames(1);
    journal.clear();
    input.KeyTap("I");
    input.ButtonTap("Interact");
    Frames(1);
    // Within the frame the focus comes first, then the key, then the button. Each interaction is
    // followed by RemoveFocus, which hides the prompt, yet the reference survives the first one
    // and lets the button interact again.
    EXPECT_EQ(journal, (Strings{"A.SetFocus", "A.Interact", "A.RemoveFocus", "A.Interact", "A.RemoveFocus"}));
    EXPECT_FALSE(PromptShown());
    Frames(1);
    EXPECT_EQ(a.interacts, 2) << "a held key or button interacts once";
    EXPECT_TRUE(PromptShown()) << "the next frame focuses the object again";
}

TEST_F(InteractorTest, ATapInteractsOnlyWithTheFocusedObjectWithinThreeUnits) {
    // Focus and tap have different limits: at 4 units an object still takes the focus, as the
    // ASSERT below demands, but a tap on it is refused because 4 exceeds 3.
    const struct {
        const char* what;
        Vec3 focusedAt;
        bool tapOther;
        bool pressOnWidget;
        int interacts;
    } cases[] = {
        {"tap on the focused object", {0, 0, -2}, false, false, 1},
        {"tap on another object", {0, 0, -2}, true, false, 0},
        {"focused object beyond 3 units", {0, 0, -4}, false, false, 0},
        {"press taken by a widget", {0, 0, -2}, false, true, 0},
    };
    for (const auto& c : cases) {
        FakeInteractable& focused = Target("Focused", c.focusedAt);
        // Off the focus ray but only √(1.44 + 0.64 + 4) ≈ 2.5 units from the origin, so it is the
        // missing focus and not the distance that keeps it from being used.
        FakeInteractable& other = Target("Other", {1.2f, 0.8f, -2});
        // Set anew in each case, so a press taken by a widget does not carry over into another
        // case.
        widgets.active = c.pressOnWidget;
        Frames(1);
        // Without this precondition a count of 0 could merely mean that nothing was focused.
        ASSERT_EQ(interactor->Interactable(), &focused) << c.what;
        TapAt(c.tapOther ? PixelOf(other.object().position()) : ScreenCentre());
        EXPECT_EQ(focused.interacts, c.interacts) << c.what;
        EXPECT_EQ(other.interacts, 0) << c.what;
        runtime.Destroy(focused.object());
        runtime.Destroy(other.object());
        Frames(1);
    }
}

TEST_F(InteractorTest, ATapAimsThroughTheFingerThatTappedNotThePrimaryPointer) {
    const struct {
        const char* what;
        bool primaryOnFocused;
        bool tapOnFocused;
        int interacts;
    } cases[] = {
        {"thumb on the stick, other finger taps the focused object", false, true, 1},
        {"primary pointer over the focused object, tap elsewhere", true, false, 0},
    };
    for (const auto& c : cases) {
        FakeInteractable& focused = Target("Focused", {0, 0, -2});
        FakeInteractable& other = Target("Other", {1.2f, 0.8f, -2});
        const Vec2 onOther = PixelOf(other.object().position());
        input.PointerMove(c.primaryOnFocused ? ScreenCentre() : onOther, 0);
        // Pointer 0 stays down during the tap and rests on the object that is not being tapped.
        // Aiming through it would swap the two expected counts.
        input.PointerDown(0);
        Frames(1);
        ASSERT_EQ(interactor->Interactable(), &focused) << c.what;
        TapAt(c.tapOnFocused ? ScreenCentre() : onOther);
        EXPECT_EQ(focused.interacts, c.interacts) << c.what;
        EXPECT_EQ(other.interacts, 0) << c.what;
        // Releases the held pointer before the next case moves and presses it again.
        input.PointerUp(0);
        runtime.Destroy(focused.object());
        runtime.Destroy(other.object());
        Frames(1);
    }
}

TEST_F(InteractorTest, EachInteractionIsReportedWithTheFocusedComponent) {
    FakeInteractable& a = Target("A", {0, 0, -2});
    std::vector<Component*> reported;
    interactor->interacted.Subscribe([&](Component& component) { reported.push_back(&component); });
    Frames(1);
    EXPECT_TRUE(reported.empty()) << "the focus alone is no interaction";
    input.KeyTap("I");
    Frames(1);
    TapAt(ScreenCentre());
    // One report for the key and one for the tap, both naming the same component; the frame that
    // merely focused it adds none.
    EXPECT_EQ(reported, (std::vector<Component*>{&a, &a}));
    EXPECT_EQ(a.interacts, 2);
}

TEST_F(InteractorTest, ADestroyedFocusIsNeverTouchedAndItsPromptGoes) {
    FakeInteractable& a = Target("A", {0, 0, -2});
    Frames(1);
    journal.clear();
    runtime.Destroy(a.object());
    Frames(2);
    // A destroyed object gets no RemoveFocus call: the reference reads as null, and the prompt is
    // hidden without the object's help.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(interactor->Interactable(), nullptr);
}

TEST_F(InteractorTest, DeactivationRemovesTheFocus) {
    Target("A", {0, 0, -2});
    Frames(1);
    journal.clear();
    // RemoveFocus and the hidden prompt are expected right after this call, with no frame in
    // between.
    interactor->object().SetActive(false);
    EXPECT_EQ(journal, Strings{"A.RemoveFocus"});
    EXPECT_FALSE(PromptShown());
}

TEST_F(InteractorTest, ThrowInputWithFreeHandsChangesNothing) {
    FakeInteractable& a = Target("A", {0, 0, -2});
    Frames(1);
    LookAway();
    input.KeyTap("T");
    input.ButtonTap("Throw");
    Frames(1);
    EXPECT_FALSE(interactor->isPicked);
    // The focus reference outlives both looking away and a throw with free hands; only a throw
    // with isPicked set clears it, as the next test shows.
    EXPECT_EQ(interactor->Interactable(), &a);
}

TEST_F(InteractorTest, ThrowingAGarbageBagOnlyFreesTheHands) {
    Target("A", {0, 0, -2});
    // The bag is merely a child of the pick-up point and is not set as collectedItem. The throw
    // therefore has no item to release and changes only isPicked and interactable.
    SceneObject& bag = runtime.CreateObject("Bag", pickUpPoint);
    Frames(1);
    LookAway();
    interactor->isPicked = true;
    // Switched on by hand, so that finding it still active afterwards shows this kind of throw
    // does not hide it.
    throwButton->SetActive(true);
    input.ButtonTap("Throw");
    Frames(1);
    EXPECT_FALSE(interactor->isPicked);
    EXPECT_FALSE(interactor->interactable);
    EXPECT_EQ(bag.parent(), pickUpPoint) << "the bag stays at the pick-up point";
    EXPECT_TRUE(throwButton->activeSelf());
}

TEST_F(InteractorTest, HighlighterIsAppendedAndRemovedOnlyAboveOneMaterial) {
    interactor->highlighter.emissive = {1, 1, 0};
    auto& renderer = runtime.CreateObject("Mesh").Add<MeshRenderer>();
    // Highlighting appends one material even to an empty list, 0 to 1. Removal goes by the count
    // alone and takes one away only above one: 2 becomes 1, while 1 and 0 stay.
    const struct {
        const char* what;
        std::size_t before;
        bool highlight;
        std::size_t after;
    } cases[] = {
        {"highlight one", 1, true, 2},    {"highlight none", 0, true, 1},    {"remove from two", 2, false, 1},
        {"remove from one", 1, false, 1}, {"remove from none", 0, false, 0},
    };
    for (const auto& c : cases) {
        renderer.materials.assign(c.before, Material{});
        if (c.highlight) {
            interactor->HighlightObject(&renderer);
            EXPECT_EQ(renderer.materials.back().emissive, interactor->highlighter.emissive) << c.what;
        } else {
            interactor->RemoveHighlighter(&renderer);
        }
        EXPECT_EQ(renderer.materials.size(), c.after) << c.what;
    }
    // Both calls must accept a null renderer; the test passes by getting through them.
    interactor->HighlightObject(nullptr);
    interactor->RemoveHighlighter(nullptr);
}

TEST_F(InteractorTest, FirstTimeMarksTheStoredFlagOnlyFromZero) {
    constexpr SettingKey<int> kFirstTime{"FirstTime", 0};
    const struct {
        const char* what;
        int stored;
        int after;
    } cases[] = {{"fresh", 0, 1}, {"marked", 1, 1}, {"other value", 5, 5}};
    for (const auto& c : cases) {
        kFirstTime.Set(c.stored);
        // Called twice to show that repeating it is harmless: from 0 the first call stores 1 and
        // the second leaves it, and a stored 5 is not overwritten.
        interactor->FirstTime();
        interactor->FirstTime();
        EXPECT_EQ(kFirstTime.Get(), c.after) << c.what;
    }
}

TEST_F(InteractorTest, BeforeItsFirstFrameItBecomesTheMinimapTargetAndShowsTheAimingMark) {
    auto& minimap = runtime.CreateObject("Map").Add<Minimap>();
    // Switched off before the first frame, so the interactor has to find the minimap even while it
    // is inactive.
    minimap.object().SetActive(false);
    SceneObject& aim = runtime.CreateObject("Aim");
    aim.SetActive(false);
    interactor->targetImage = aim;
    Frames(1);
    EXPECT_EQ(minimap.target.get(), &interactor->object());
    EXPECT_TRUE(aim.activeSelf());
}

}  // namespace
}  // namespace rt::testing
