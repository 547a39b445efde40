/*
 * Feeds key, button, pointer, stick, look and scroll changes into the input service and checks
 * what it reports frame by frame. Injected changes wait for the next snapshot, which Frames(1)
 * takes, so the usual order is inject, advance, read. The control calls differ: they alter the
 * current snapshot and can be read at once. Keys, buttons and the pointer share the edge tests
 * through a table of lambdas whose answers are folded into a short text. The last test reads the
 * same state through the static access, which follows whichever runtime is current.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/input/Input.h"
#include "runtime/input/InputService.h"
#include "tests/support/RuntimeFixture.h"

namespace rt::testing {
namespace {

class InputTest : public RuntimeFixture {
protected:
    // `runtime` comes from the base class, which is constructed before this member, so it exists
    // by the time the service is looked up.
    InputService& input = InputService::Of(runtime);
};

// One input channel of each kind, seen through the same three questions.
struct Channel {
    std::string kind;
    // `down` and `up` only inject a change; the three questions below answer from the snapshot, so
    // a frame has to pass in between.
    std::function<void(InputService&)> down;
    std::function<void(InputService&)> up;
    std::function<bool(const InputService&)> wentDown;
    std::function<bool(const InputService&)> held;
    std::function<bool(const InputService&)> released;
};

// The lambdas capture nothing and get the service as an argument, so the table can be built
// without a fixture and used with the service of the running test.
std::vector<Channel> Channels() {
    return {
        {"key", [](InputService& i) { i.KeyDown("I"); }, [](InputService& i) { i.KeyUp("I"); },
         [](const InputService& i) { return i.KeyWentDown("I"); },
         [](const InputService& i) { return i.KeyHeld("I"); },
         [](const InputService& i) { return i.KeyReleased("I"); }},
        {"button", [](InputService& i) { i.ButtonDown("Interact"); },
         [](InputService& i) { i.ButtonUp("Interact"); },
         [](const InputService& i) { return i.ButtonWentDown("Interact"); },
         [](const InputService& i) { return i.ButtonHeld("Interact"); },
         [](const InputService& i) { return i.ButtonReleased("Interact"); }},
        {"pointer", [](InputService& i) { i.PointerDown(); }, [](InputService& i) { i.PointerUp(); },
         [](const InputService& i) { return i.Pointer().wentDown; },
         [](const InputService& i) { return i.Pointer().held; },
         [](const InputService& i) { return i.Pointer().released; }},
    };
}

// "D": went down, "H": held, "R": released this frame, "-": nothing.
std::string State(const Channel& channel, const InputService& input) {
    // The letters are added in a fixed order, so each combination has one spelling: the frame of a
    // press reads "DH", never "HD".
    std::string state;
    if (channel.wentDown(input)) state += "D";
    if (channel.held(input)) state += "H";
    if (channel.released(input)) state += "R";
    return state.empty() ? "-" : state;
}

TEST_F(InputTest, EdgesLastOneFrameAndHeldStatesLastUntilReleased) {
    for (const Channel& channel : Channels()) {
        SCOPED_TRACE(channel.kind);
        channel.down(input);
        Frames(1);
        // A press counts as held from its first frame on, so both letters appear together.
        EXPECT_EQ(State(channel, input), "DH");
        Frames(1);
        EXPECT_EQ(State(channel, input), "H");
        channel.up(input);
        Frames(1);
        // In the frame of the release the channel is no longer held, hence "R" and not "HR".
        EXPECT_EQ(State(channel, input), "R");
        Frames(1);
        EXPECT_EQ(State(channel, input), "-");
    }
}

TEST_F(InputTest, ChangesBetweenTwoFramesAreSpreadOverFramesSoNoEdgeIsLost) {
    for (const Channel& channel : Channels()) {
        SCOPED_TRACE(channel.kind);
        // Four changes are injected before a single frame runs. Each frame takes one change of a
        // channel: press, release, press and release fill frames 1 to 4, and frame 5 has nothing
        // left to show.
        channel.down(input);
        channel.up(input);
        channel.down(input);
        channel.up(input);
        std::string seen;
        for (int frame = 0; frame < 5; ++frame) {
            Frames(1);
            // A space follows each state, the last one too, which is why the expected text ends in
            // one.
            seen += State(channel, input) + " ";
        }
        EXPECT_EQ(seen, "DH R DH R - ");
    }
}

TEST_F(InputTest, ChannelsMoveIndependentlyInTheSameFrame) {
    // A tap is a press and a release in one call, so its release has to wait for the second frame.
    // W is pressed after that waiting release and must still show in the first frame, because each
    // key and button has its own queue of changes.
    input.KeyTap("T");
    input.ButtonTap("Throw");
    input.KeyDown("W");
    Frames(1);
    EXPECT_TRUE(input.KeyWentDown("T"));
    EXPECT_TRUE(input.ButtonWentDown("Throw"));
    EXPECT_TRUE(input.KeyWentDown("W")) << "a deferred release of T holds back nothing else";
    EXPECT_FALSE(input.ButtonWentDown("Interact"));
    Frames(1);
    EXPECT_TRUE(input.KeyReleased("T"));
    EXPECT_TRUE(input.ButtonReleased("Throw"));
    EXPECT_TRUE(input.KeyHeld("W"));
}

TEST_F(InputTest, KeyNamesIgnoreCaseButtonNamesDoNot) {
    // The key is pressed, read and released under three spellings that all mean the same key. The
    // button pressed as "interact" is a different button from "Interact", which stays up.
    input.KeyDown("escape");
    input.ButtonDown("interact");
    Frames(1);
    EXPECT_TRUE(input.KeyWentDown("Escape"));
    // The back press is answered from the Escape key, here injected under its lower-case name.
    EXPECT_TRUE(input.BackPressed());
    EXPECT_FALSE(input.ButtonWentDown("Interact"));
    input.KeyUp("ESCAPE");
    Frames(1);
    EXPECT_TRUE(input.KeyReleased("Escape"));
}

TEST_F(InputTest, APressKeepsThePositionItWasMadeAt) {
    // The second move must wait together with the release. Frame 1 shows the press at (10, 20);
    // frame 2 shows the release at (300, 400) with the difference of the two snapshots as delta:
    // 300 - 10 = 290 and 400 - 20 = 380.
    input.PointerMove({10, 20});
    input.PointerDown();
    input.PointerMove({300, 400});
    input.PointerUp();
    Frames(1);
    EXPECT_TRUE(input.Pointer().wentDown);
    EXPECT_EQ(input.Pointer().position, Vec2(10, 20));
    Frames(1);
    EXPECT_TRUE(input.Pointer().released);
    EXPECT_EQ(input.Pointer().position, Vec2(300, 400));
    EXPECT_EQ(input.Pointer().delta, Vec2(290, 380));
}

TEST_F(InputTest, FingersBeyondThePrimaryComeAndGo) {
    input.PointerMove({5, 5}, 1);
    input.PointerDown(1);
    Frames(1);
    // Two entries: the primary pointer 0, listed even when it is not down, and finger 1. The
    // assertion stops the test here if the list has another size.
    ASSERT_EQ(input.pointers().size(), 2u);
    EXPECT_TRUE(input.Pointer(1).wentDown);
    EXPECT_FALSE(input.Pointer(0).held);
    input.PointerUp(1);
    Frames(1);
    // A lifted finger stays in the list for the frame of its release so that the edge can be read;
    // one frame later only the primary is left.
    EXPECT_TRUE(input.Pointer(1).released);
    Frames(1);
    EXPECT_EQ(input.pointers().size(), 1u);
}

TEST_F(InputTest, TheStickSumsKeysAndInjectedValuesUpToUnitLength) {
    struct Case {
        std::vector<std::string> keys;
        Vec2 injected;
        Vec2 expected;
    };
    // W and D add up to (1, 1), which is longer than 1 and is scaled to unit length, about 0.707
    // on each axis.
    const float diagonal = std::sqrt(0.5f);
    // A and Left both point left and their sum of -2 is cut to -1; Up and S cancel out; D plus 0.5
    // makes 1.5 and is cut to 1. The last vector has length 0.5 and stays as it is: short vectors
    // are not stretched.
    const std::vector<Case> cases = {
        {{"W"}, {0, 0}, {0, 1}},          {{"W", "D"}, {0, 0}, {diagonal, diagonal}},
        {{"A", "Left"}, {0, 0}, {-1, 0}}, {{"Up", "S"}, {0, 0}, {0, 0}},
        {{"D"}, {0.5f, 0}, {1, 0}},       {{}, {0.3f, -0.4f}, {0.3f, -0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        for (const auto& key : c.keys) input.KeyDown(key);
        // Set in each case, zero included, so that no injected value is left over from the case
        // before.
        input.SetJoystick(c.injected);
        Frames(1);
        EXPECT_NEAR(input.Joystick().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(input.Joystick().y, c.expected.y, 1e-5f);
        for (const auto& key : c.keys) input.KeyUp(key);
        // Lets the releases take effect; otherwise the keys of this case would add to the next
        // one.
        Frames(1);
    }
}

TEST_F(InputTest, LookAndScrollSumWithinAFrameAndStartOverInTheNext) {
    // The two look changes add up to (3 + 2, -1 + 4) = (5, 3). The second frame gets no new input
    // and reads zero, so a delta is never counted twice.
    input.AddLook({3, -1});
    input.AddLook({2, 4});
    input.AddScroll(1);
    Frames(1);
    EXPECT_EQ(input.LookDelta(), Vec2(5, 3));
    EXPECT_EQ(input.ScrollDelta(), 1.0f);
    Frames(1);
    EXPECT_EQ(input.LookDelta(), Vec2(0, 0));
    EXPECT_EQ(input.ScrollDelta(), 0.0f);
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingHeld) {
    input.KeyDown("W");
    input.ButtonDown("Interact");
    input.PointerDown();
    Frames(1);
    // The releases go through the same path as injected ones: they show in the next frame, with
    // their edges.
    input.ReleaseAll();
    Frames(1);
    EXPECT_TRUE(input.KeyReleased("W"));
    EXPECT_TRUE(input.ButtonReleased("Interact"));
    EXPECT_TRUE(input.Pointer().released);
    // W was the only stick key down, so its release brings the stick back to the centre.
    EXPECT_EQ(input.Joystick(), Vec2(0, 0));
}

TEST_F(InputTest, ReleaseAllInTheFrameOfAPressKeepsThePressForOneFrame) {
    input.KeyDown("I");
    // The press is still waiting here. It is not cancelled but comes first, and the release
    // follows one frame later.
    input.ReleaseAll();
    Frames(1);
    EXPECT_TRUE(input.KeyWentDown("I"));
    Frames(1);
    EXPECT_TRUE(input.KeyReleased("I"));
}

TEST_F(InputTest, ControlsChangeTheCurrentSnapshot) {
    Frames(1);
    // No frame runs between this call and the checks: a control's press and look must be readable
    // in the same frame. The next frame turns the press into a held state.
    input.PressControl("Throw");
    input.AddControlLook({4, 0});
    EXPECT_TRUE(input.ButtonWentDown("Throw"));
    EXPECT_EQ(input.LookDelta(), Vec2(4, 0));
    Frames(1);
    EXPECT_TRUE(input.ButtonHeld("Throw"));
    EXPECT_FALSE(input.ButtonWentDown("Throw"));
    input.ReleaseControl("Throw");
    EXPECT_TRUE(input.ButtonReleased("Throw"));
}

TEST_F(InputTest, AControlPressedAndReleasedInOneFrameReadsAsBothEdges) {
    Frames(1);
    input.PressControl("TapWorld", {30, 40});
    // Unlike an injected pair, which takes two frames, both edges land in one snapshot while the
    // button is already up again. The next frame clears both.
    input.ReleaseControl("TapWorld", {32, 41});
    EXPECT_TRUE(input.ButtonWentDown("TapWorld"));
    EXPECT_TRUE(input.ButtonReleased("TapWorld"));
    EXPECT_FALSE(input.ButtonHeld("TapWorld"));
    Frames(1);
    EXPECT_FALSE(input.ButtonWentDown("TapWorld"));
    EXPECT_FALSE(input.ButtonReleased("TapWorld"));
}

// A change of the button "B" at a pixel: injected ones count from the next snapshot.
enum class ButtonChange { InjectedPress, InjectedRelease, ControlPress, ControlRelease };

void ChangeButton(InputService& input, ButtonChange change, const Vec2& pixel) {
    switch (change) {
        case ButtonChange::InjectedPress:
            return input.ButtonDown("B", pixel);
        case ButtonChange::InjectedRelease:
            return input.ButtonUp("B", pixel);
        case ButtonChange::ControlPress:
            return input.PressControl("B", pixel);
        case ButtonChange::ControlRelease:
            return input.ReleaseControl("B", pixel);
    }
}

TEST_F(InputTest, AButtonKeepsThePixelOfItsLastPressOrRelease) {
    using enum ButtonChange;
    // The steps build on each other, so their order matters. The control press at (1, 1) finds the
    // button held by the first step and keeps (10, 20); the control release at (2, 2) finds it
    // free and keeps (12, 22). Only a real change of state moves the position.
    const struct {
        const char* what;
        ButtonChange change;
        Vec2 pixel;
        Vec2 kept;
    } steps[] = {
        {"injected press", InjectedPress, {10, 20}, {10, 20}},
        {"press of a held button", ControlPress, {1, 1}, {10, 20}},
        {"injected release", InjectedRelease, {12, 22}, {12, 22}},
        {"release of a free button", ControlRelease, {2, 2}, {12, 22}},
        {"control press", ControlPress, {50, 60}, {50, 60}},
        {"control release", ControlRelease, {55, 65}, {55, 65}},
    };
    EXPECT_EQ(input.ButtonPosition("B"), Vec2(0, 0)) << "never pressed";
    for (const auto& step : steps) {
        ChangeButton(input, step.change, step.pixel);
        // Injected changes need a frame to count. Control changes get none, so the check also
        // proves that their pixel is there at once.
        if (step.change == InjectedPress || step.change == InjectedRelease) Frames(1);
        EXPECT_EQ(input.ButtonPosition("B"), step.kept) << step.what;
    }
    EXPECT_EQ(Input::ButtonPosition("B"), Vec2(55, 65));
    EXPECT_EQ(input.ButtonPosition("b"), Vec2(0, 0)) << "button names are exact";
}

TEST_F(InputTest, TheStaticReadsFollowTheCurrentRuntime) {
    input.KeyDown("I");
    input.ButtonDown("Interact");
    input.PointerMove({7, 8});
    input.PointerDown();
    Frames(1);
    // On the static side KeyDown and ButtonDown are questions about the edge, while on the service
    // the same names inject a press.
    EXPECT_TRUE(Input::KeyDown("I"));
    EXPECT_TRUE(Input::ButtonDown("Interact"));
    EXPECT_TRUE(Input::PointerPressed());
    EXPECT_EQ(Input::PointerPosition(), Vec2(7, 8));
    {
        // A new runtime becomes the current one while it lives. The end of the block destroys it
        // and makes the fixture's runtime current again, so the last check must come after the
        // block.
        Runtime other;
        EXPECT_FALSE(Input::KeyDown("I")) << "a runtime without input reads as released";
        EXPECT_EQ(Input::PointerPosition(), Vec2(0, 0));
    }
    EXPECT_TRUE(Input::KeyHeld("I"));
}

}  // namespace
}  // namespace rt::testing
