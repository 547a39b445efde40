/*
 * Puts fingers on a look area, a stick and two buttons, and checks what game code would read from
 * Input. Press, MoveTo and Release drive a single finger, and their effect can be read right after
 * the call. Tests with several fingers feed numbered pointers to the input directly and then run a
 * frame to have them handled. The positions in the tests depend on the layout made in the
 * fixture's constructor.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/input/Input.h"
#include "runtime/ui/LookArea.h"
#include "runtime/ui/OnScreenButton.h"
#include "runtime/ui/OnScreenJoystick.h"
#include "tests/runtime/ui/UiFixture.h"

namespace rt::testing {
namespace {

// Controls of a landscape screen: look area over the right half, stick bottom left, two buttons right.
class OnScreenControlsTest : public UiFixture {
protected:
    // Both buttons lie inside the look area and are made after it. The stick covers (100, 680) to
    // (400, 980), so its centre is (250, 830) and its radius 150; the tests aim at these numbers.
    OnScreenControlsTest() {
        SceneObject& canvas = MakeCanvas("Controls");
        MakeWidget("Look", canvas, {960, 0}, {960, 1080}).Add<LookArea>().tapButton = "TapWorld";
        stick = &MakeWidget("Stick", canvas, {100, 680}, {300, 300}).Add<OnScreenJoystick>();
        interact = &MakeControl("Interact", canvas, {1600, 700});
        MakeControl("Throw", canvas, {1600, 900});
    }

    // The object's name also serves as the name of the button that Input reports.
    SceneObject& MakeControl(const std::string& name, SceneObject& canvas, Vec2 corner) {
        SceneObject& object = MakeWidget(name, canvas, corner, {150, 150});
        object.Add<OnScreenButton>().buttonName = name;
        return object;
    }

    OnScreenJoystick* stick = nullptr;
    SceneObject* interact = nullptr;
};

TEST_F(OnScreenControlsTest, AButtonFeedsItsNamedButtonInTheFrameOfThePress) {
    Press({1650, 750});
    EXPECT_TRUE(Input::ButtonDown("Interact"));
    EXPECT_TRUE(Input::ButtonHeld("Interact"));
    EXPECT_FALSE(Input::ButtonDown("Throw"));
    EXPECT_TRUE(Input::PressConsumedByUi());
    // The press counts as down for one frame, while held lasts as long as the finger.
    Frames(1);
    EXPECT_FALSE(Input::ButtonDown("Interact"));
    EXPECT_TRUE(Input::ButtonHeld("Interact"));
    // Far off the button, which still owns the finger that pressed it and so still gets the
    // release.
    MoveTo({900, 100});
    Release();
    EXPECT_TRUE(Input::ButtonUp("Interact")) << "released wherever the finger leaves the screen";
}

TEST_F(OnScreenControlsTest, AQuickTapIsDownInOneFrameAndUpInTheNext) {
    // Press and release arrive together before a frame has run. They are spread over two frames,
    // so code that polls once a frame misses neither.
    input.Tap({1650, 950});
    Frames(1);
    EXPECT_TRUE(Input::ButtonDown("Throw"));
    Frames(1);
    EXPECT_TRUE(Input::ButtonUp("Throw"));
}

TEST_F(OnScreenControlsTest, AHiddenButtonGivesNoInputAndHidingReleasesIt) {
    interact->SetActive(false);
    Press({1650, 750});
    EXPECT_FALSE(Input::ButtonHeld("Interact"));
    Release();

    interact->SetActive(true);
    Press({1650, 750});
    // Hidden with the finger still on it: the button has to report its release by itself, and
    // lifting the finger afterwards must not report a second one.
    interact->SetActive(false);
    Frames(1);
    EXPECT_TRUE(Input::ButtonUp("Interact"));
    Release();
    EXPECT_FALSE(Input::ButtonUp("Interact"));
}

TEST_F(OnScreenControlsTest, DisablingTheControlsCanvasLetsGoOfHeldControls) {
    input.PointerMove({1650, 750}, 0);
    input.PointerDown(0);
    // 150 pixels above the stick's centre, so the stick is fully deflected while the other finger
    // holds the button.
    input.PointerMove({250, 680}, 1);
    input.PointerDown(1);
    Frames(1);
    ASSERT_TRUE(Input::ButtonHeld("Interact"));
    ASSERT_NE(Input::Joystick(), Vec2(0, 0));
    // Switches off the canvas component and leaves the objects active, a different path from
    // hiding a single button.
    interact->parent()->Get<Canvas>()->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(Input::ButtonUp("Interact"));
    EXPECT_EQ(Input::Joystick(), Vec2(0, 0));
    // Both fingers are still down, yet the UI no longer holds on to them.
    EXPECT_FALSE(input.PointerCapturedByUi());
}

TEST_F(OnScreenControlsTest, TheStickFollowsTheFingerAndCentresOnRelease) {
    // 75 pixels right of the centre is half of the radius of 150, hence 0.5.
    Press({250 + 75, 830});
    EXPECT_NEAR(Input::Joystick().x, 0.5f, 1e-5f);
    EXPECT_NEAR(Input::Joystick().y, 0.0f, 1e-5f);
    // Four times the radius away, cut to 1. Screen y grows downwards, so moving up gives a
    // positive value on the stick.
    MoveTo({250, 830 - 600});
    EXPECT_NEAR(Input::Joystick().y, 1.0f, 1e-5f) << "up the screen is forward, at most full";
    Release();
    EXPECT_EQ(Input::Joystick(), Vec2(0, 0));
    EXPECT_EQ(stick->value(), Vec2(0, 0));
}

TEST_F(OnScreenControlsTest, DraggingInTheLookAreaLooks) {
    Press({1200, 500});
    // The press sets the point to measure from; the delta is what the finger moves after it, and
    // drops to zero in a frame without movement.
    EXPECT_EQ(Input::LookDelta(), Vec2(0, 0));
    MoveTo({1230, 490});
    EXPECT_EQ(Input::LookDelta(), Vec2(30, -10));
    Frames(1);
    EXPECT_EQ(Input::LookDelta(), Vec2(0, 0));
    Release();
}

TEST_F(OnScreenControlsTest, ALookAreaThatIsAlsoANamedButtonLooksAndReportsItsRelease) {
    // Both components sit on one object, and neither may keep the press, the drag or the release
    // from the other.
    runtime.FindPath("Controls/Look")->Add<OnScreenButton>().buttonName = "Tap";
    Press({1200, 500});
    EXPECT_TRUE(Input::ButtonDown("Tap"));
    MoveTo({1210, 500});
    EXPECT_EQ(Input::LookDelta(), Vec2(10, 0));
    Release();
    EXPECT_TRUE(Input::ButtonUp("Tap"));
}

TEST_F(OnScreenControlsTest, APressReleasedWithinTheSlopTapsTheLookAreaButtonAndADragDoesNot) {
    // Pixels in reference pixels of the 1080-line canvas; `scale` is the screen's size over it.
    const struct {
        const char* what;
        float scale;
        std::vector<Vec2> path;  // the press, the moves, the release
        bool taps;
    } cases[] = {
        {"still finger", 1, {{1200, 500}, {1200, 500}}, true},
        {"wobble within the slop", 1, {{1200, 500}, {1215, 510}, {1210, 512}}, true},
        {"the slop grows with the screen", 2, {{1200, 500}, {1220, 500}}, true},
        {"drag beyond the slop", 1, {{1200, 500}, {1240, 500}}, false},
        {"drag out and back", 1, {{1200, 500}, {1300, 500}, {1200, 500}}, false},
        {"drag beyond the slop on a larger screen", 2, {{1200, 500}, {1230, 500}}, false},
    };
    for (const auto& c : cases) {
        Screen::SetSize(static_cast<int>(1920 * c.scale), static_cast<int>(1080 * c.scale));
        const Vec2 press = c.path.front() * c.scale;
        const Vec2 release = c.path.back() * c.scale;
        Press(press);
        // The first point was the press. The last one is moved to before the release, so the
        // finger lifts where the path ends.
        for (std::size_t i = 1; i < c.path.size(); ++i) MoveTo(c.path[i] * c.scale);
        EXPECT_FALSE(Input::ButtonHeld("TapWorld")) << c.what << ": nothing while the finger is down";
        Release();
        // Whether it is a tap is known at the release, so down and up are both reported in that
        // same frame.
        EXPECT_EQ(Input::ButtonDown("TapWorld"), c.taps) << c.what;
        EXPECT_EQ(Input::ButtonUp("TapWorld"), c.taps) << c.what;
        if (c.taps) {
            EXPECT_EQ(Input::ButtonPosition("TapWorld"), release) << c.what;
        }
        // Ends the tap's frame, so the next case starts without a button left over from this one.
        Frames(1);
        EXPECT_FALSE(Input::ButtonUp("TapWorld")) << c.what << ": a tap lasts one frame";
    }
}

TEST_F(OnScreenControlsTest, AFingerTapsTheLookAreaWhileAnotherDragsOnIt) {
    input.PointerMove({1200, 300}, 0);
    input.PointerDown(0);
    input.PointerMove({1500, 600}, 1);
    input.PointerDown(1);
    Frames(1);
    // 100 pixels, well beyond the slop. Each finger's movement is judged by itself, so this drag
    // must not spoil the tap of the finger that keeps still.
    input.PointerMove({1300, 300}, 0);
    Frames(1);
    input.PointerUp(1);
    Frames(1);
    EXPECT_TRUE(Input::ButtonUp("TapWorld")) << "the second finger tapped";
    EXPECT_EQ(Input::ButtonPosition("TapWorld"), Vec2(1500, 600));
    input.PointerUp(0);
    Frames(1);
    EXPECT_FALSE(Input::ButtonUp("TapWorld")) << "the first finger dragged";
}

TEST_F(OnScreenControlsTest, TwoFingersWalkAndLookAtOnce) {
    input.PointerMove({250, 680}, 1);
    input.PointerDown(1);
    input.PointerMove({1200, 500}, 0);
    input.PointerDown(0);
    Frames(1);
    // Just the looking finger moves in this frame; the stick has to keep its value for a finger
    // that rests.
    input.PointerMove({1220, 500}, 0);
    Frames(1);
    EXPECT_NEAR(Input::Joystick().y, 1.0f, 1e-5f);
    EXPECT_EQ(Input::LookDelta(), Vec2(20, 0));
    input.PointerUp(1);
    Frames(1);
    EXPECT_EQ(Input::Joystick(), Vec2(0, 0));
}

}  // namespace
}  // namespace rt::testing
