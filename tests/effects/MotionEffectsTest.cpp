/*
 * Steps frames by hand and checks the paths of four motion effects: a dying swing, a scale pop, a
 * steady spin and a window sliding in. Expected values come from watching an object over a span of
 * frames with WatchFor, since a peak may show in a single frame, or from the pose after a known
 * number of frames. The sliding window also has a shield over its controls, so its last test goes
 * through layout, hit testing and input.
 */
#include <gtest/gtest.h>

#include <string>

#include "effects/PendulumEffect.h"
#include "effects/RotateUI.h"
#include "effects/ScaleEffect.h"
#include "effects/UISlideIn.h"
#include "runtime/input/InputService.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/UiRect.h"
#include "runtime/ui/UiService.h"
#include "tests/effects/EffectsFixture.h"

namespace rt::testing {
namespace {

constexpr float kNear = 1e-3f;

class PendulumTest : public EffectsFixture {
protected:
    PendulumTest() { slot.SetEulerAngles({0, 30, 0}); }

    // The swing about X now; the other angles should stay as they were.
    float Swing() const { return Signed(slot.eulerAngles().x); }
    // The largest swing out (positive) over the next `seconds`, watching that Y keeps its value.
    float HighestSwingFor(float seconds) {
        Extremes swing;
        WatchFor(seconds, [&] {
            swing.See(Swing());
            EXPECT_NEAR(slot.eulerAngles().y, 30.0f, 0.01f);
        });
        return swing.high;
    }
    bool AtRest(const Vec3& degrees) const {
        return DegreesBetween(slot.rotation(), EulerToQuat(degrees)) < 0.01f;
    }

    SceneObject& slot = runtime.CreateObject("Slot");
    PendulumEffect& pendulum = slot.Add<PendulumEffect>();
};

TEST_F(PendulumTest, ByDefaultSwingsThreeTimesSmallerEachTimeAndSnapsBackAtSixSeconds) {
    Frames(1);
    pendulum.StartPendulumEffect();
    EXPECT_EQ(pendulum.currentAngle, 45.0f);
    EXPECT_NEAR(HighestSwingFor(2.0f), 45.0f, kNear);
    EXPECT_NEAR(HighestSwingFor(2.0f), 18.0f, kNear);
    // The three spans add up to 6.2 s, so this one takes in the snap at 6 s. The highest values
    // seen in them are 45, 18 and 0 degrees, so the third has no outward swing.
    EXPECT_NEAR(HighestSwingFor(2.2f), 0.0f, kNear);
    EXPECT_TRUE(AtRest({0, 30, 0}));
    EXPECT_NEAR(HighestSwingFor(3.0f), 0.0f, kNear) << "no fourth swing";
    EXPECT_TRUE(AtRest({0, 30, 0}));
}

TEST_F(PendulumTest, ARestartMidSwingRunsBesideTheFirstOnTheSameClock) {
    Frames(1);
    pendulum.StartPendulumEffect();
    RunFor(1.0f);
    pendulum.StartPendulumEffect();
    // One swing is entered in the clock as 2 s as soon as it begins. The earlier run is not
    // stopped and adds its own swings to the same count, so the 6 s are used up sooner than by one
    // run.
    EXPECT_EQ(pendulum.elapsedTime, 2.0f) << "reset to 0, then one swing accounted";
    // Both runs add to the same elapsedTime, so both are over by 4 s after the restart.
    RunFor(4.2f);
    EXPECT_TRUE(AtRest({0, 30, 0}));
    EXPECT_NEAR(HighestSwingFor(3.0f), 0.0f, kNear);
}

// A slot tilted about X comes back to its tilt, whatever the frame length: the last swing's tween may end
// in the very frame of the snap and must not write over it.
class PendulumFrameTest : public EffectsFixture, public ::testing::WithParamInterface<float> {};

TEST_P(PendulumFrameTest, StartedBeforeItsFirstFrameItSwingsAboutItsOwnHeadingAndComesBackToIt) {
    SceneObject& tilted = runtime.CreateObject("Tilted");
    tilted.SetEulerAngles({10, 30, 0});
    PendulumEffect& early = tilted.Add<PendulumEffect>();
    early.StartPendulumEffect();
    const double end = runtime.clock().realTime + 6.5;
    while (runtime.clock().realTime < end) {
        runtime.RunFrame(GetParam());
        EXPECT_NEAR(tilted.eulerAngles().y, 30.0f, 0.01f);
    }
    EXPECT_LT(DegreesBetween(tilted.rotation(), EulerToQuat({10, 30, 0})), 0.01f);
}

// Two seconds is no whole number of 0.07, 0.15 or 0.3 s frames, so with those lengths a swing ends
// inside a frame.
INSTANTIATE_TEST_SUITE_P(FrameLengths, PendulumFrameTest, ::testing::Values(kFrame, 0.07f, 0.15f, 0.3f));

class ScaleEffectTest : public EffectsFixture {
protected:
    // Whether the scale passed exactly through 1.3 and ended at 1.
    void ExpectPop(SceneObject& object) {
        bool popped = false;
        // Once seen, the peak stays seen. The narrow tolerance asks for a frame that shows 1.3
        // itself and not merely a value near it on the way.
        WatchFor(0.5f, [&] { popped = popped || std::abs(object.localScale().x - 1.3f) < 1e-5f; });
        EXPECT_TRUE(popped);
        EXPECT_EQ(object.localScale(), Vec3(1.0f));
    }
};

TEST_F(ScaleEffectTest, PopsToAbsoluteScalesEachTimeItIsActivated) {
    SceneObject& icon = runtime.CreateObject("Icon");
    // Starting at 2 and later at 0.5 tells absolute scales from relative ones: multiplying by 1.3
    // would give 2.6 and 0.65.
    icon.SetLocalScale(Vec3(2.0f));
    icon.Add<ScaleEffect>();
    ExpectPop(icon);
    icon.SetActive(false);
    icon.SetLocalScale(Vec3(0.5f));
    icon.SetActive(true);
    ExpectPop(icon);
}

struct SpinCase {
    const char* name;
    float degreesPerFrame;
};

class RotateUITest : public EffectsFixture, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(RotateUITest, TurnsAFixedStepEveryFrameAboutItsOwnZAxis) {
    SceneObject& parent = runtime.CreateObject("Panel");
    // The turned parent and the icon's own 90 degrees about Y keep the icon's Z axis apart from
    // the parent's and the world's, so a spin about the wrong axis gives another rotation.
    parent.SetEulerAngles({0, 0, 20});
    SceneObject& icon = runtime.CreateObject(GetParam().name, &parent);
    icon.SetLocalEulerAngles({0, 90, 0});
    const Quat start = icon.localRotation();
    icon.Add<RotateUI>();
    Frames(60);
    // Multiplying on the right applies the turn in the icon's own axes. Sixty frames make 600
    // degrees for Laptop, the same pose as 240, and -60 for the other names.
    const Quat expected = start * EulerToQuat({0, 0, 60 * GetParam().degreesPerFrame});
    EXPECT_LT(DegreesBetween(icon.localRotation(), expected), 0.05f);
    Frames(1);
    const Quat oneMore = expected * EulerToQuat({0, 0, GetParam().degreesPerFrame});
    EXPECT_LT(DegreesBetween(icon.localRotation(), oneMore), 0.05f) << "per frame, whatever its length";
}

INSTANTIATE_TEST_SUITE_P(Names, RotateUITest,
                         ::testing::Values(SpinCase{"Laptop", 10.0f}, SpinCase{"Fan", -1.0f},
                                           SpinCase{"laptop", -1.0f}, SpinCase{"Laptop ", -1.0f}));

// The headless screen is 1280 x 720; the canvas matches a 1080-high reference, so one screen is 1920 x 1080
// reference pixels.
class UISlideInTest : public EffectsFixture {
protected:
    UISlideIn& MakeWindow(SlideType type, float smooth) {
        // The scope stays open until the function returns, so the slide type and smoothing are set
        // before the window takes its starting place.
        Runtime::Construction building(runtime);
        SceneObject& window = runtime.CreateObject("Window", &canvas);
        window.Add<UiRect>().anchoredPosition = kRest;
        UISlideIn& slide = window.Add<UISlideIn>();
        slide.slideType = type;
        slide.smooth = smooth;
        return slide;
    }
    static Vec2 Position(const UISlideIn& slide) { return slide.object().Get<UiRect>()->anchoredPosition; }

    // Neither coordinate is 0, so a position that left out the rest offset would fail the checks.
    static constexpr Vec2 kRest{100.0f, 50.0f};
    SceneObject& canvas = [this]() -> SceneObject& {
        SceneObject& object = runtime.CreateObject("Canvas");
        object.Add<Canvas>();
        return object;
    }();
};

struct SlideCase {
    SlideType type;
    Vec2 offset;
};

class UISlideInEdgeTest : public UISlideInTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(UISlideInEdgeTest, StartsOneScreenOffTowardsItsEdgeAndWithNoSmoothingStaysThere) {
    UISlideIn& slide = MakeWindow(GetParam().type, 0.0f);
    EXPECT_EQ(slide.anchoredPosition, kRest);
    EXPECT_EQ(Position(slide), kRest + GetParam().offset);
    Frames(30);
    EXPECT_EQ(Position(slide), kRest + GetParam().offset);
}

// y grows downwards: from the bottom is below the screen.
INSTANTIATE_TEST_SUITE_P(Edges, UISlideInEdgeTest,
                         ::testing::Values(SlideCase{SlideType::FromBottom, {0, 1080}},
                                           SlideCase{SlideType::FromTop, {0, -1080}},
                                           SlideCase{SlideType::FromLeft, {-1920, 0}},
                                           SlideCase{SlideType::FromRight, {1920, 0}}));

TEST_F(UISlideInTest, EachFrameCoversTheSameShareOfWhatIsLeft) {
    UISlideIn& slide = MakeWindow(SlideType::FromRight, 0.2f);
    Frames(1);
    // The share is 3 times s squared less 2 times s cubed with s = 0.2, which is 0.12 - 0.016 =
    // 0.104. Of 1920 to go, 1720.32 is left after one frame and about 1541.41 after two.
    const float share = 3 * 0.04f - 2 * 0.008f;
    EXPECT_NEAR(Position(slide).x, kRest.x + 1920 * (1 - share), 0.01f);
    Frames(1);
    EXPECT_NEAR(Position(slide).x, kRest.x + 1920 * (1 - share) * (1 - share), 0.01f);
    EXPECT_EQ(Position(slide).y, kRest.y);
    Frames(200);
    EXPECT_NEAR(Position(slide).x, kRest.x, 0.01f);
}

TEST_F(UISlideInTest, ActivatedAgainBeforeSettlingItStartsFurtherOff) {
    UISlideIn& slide = MakeWindow(SlideType::FromBottom, 0.2f);
    Frames(3);
    const Vec2 cutOff = Position(slide);
    slide.object().SetActive(false);
    slide.object().SetActive(true);
    // The screen height is added to where the window was cut off, not to the rest position. After
    // three frames y is about 826.9, so it starts again at about 1906.9.
    EXPECT_EQ(Position(slide), cutOff + Vec2(0, 1080));
    Frames(300);
    EXPECT_NEAR(Position(slide).y, kRest.y, 0.01f) << "still heading for the rest position";
}

// A tap while the window slides would land on whatever passes under the finger: its shield takes it. Once
// at rest (snapped there, not merely close) the window's button clicks.
TEST_F(UISlideInTest, ItsControlsTakeNoPressesWhileItSlidesAndClickOnceItHasSettled) {
    UISlideIn& slide = MakeWindow(SlideType::FromBottom, UISlideIn::kPanelSmooth);
    SceneObject& key = runtime.CreateObject("Key", &slide.object());
    key.Add<UiRect>().Stretch();
    key.Add<Image>();
    int clicks = 0;
    key.Add<Button>().AddListener([&clicks] { ++clicks; });
    UiService& ui = UiService::Of(runtime);
    Frames(3);
    ASSERT_FALSE(UISlideIn::IsSettled(key));
    // The key's rectangle is read after a layout, so the point lies under the window's present
    // position in the slide.
    ui.Layout();
    const Vec2 underFinger = key.Get<UiRect>()->screenRect().centre();
    ASSERT_NE(ui.HitTest(underFinger), nullptr);
    EXPECT_EQ(ui.HitTest(underFinger)->name(), UISlideIn::kShieldName);
    EXPECT_FALSE(ui.Click(key).ok()) << "covered while it slides";
    InputService::Of(runtime).Tap(underFinger);
    // The tap needs frames to be handled, so the count is read after two of them; without that a
    // count of 0 would prove nothing.
    Frames(2);
    EXPECT_EQ(clicks, 0);

    RunFor(1.0f);
    EXPECT_TRUE(UISlideIn::IsSettled(key));
    EXPECT_EQ(Position(slide), kRest);
    ASSERT_TRUE(ui.Click(key).ok());
    Frames(2);
    EXPECT_EQ(clicks, 1);

    slide.object().SetActive(false);
    slide.object().SetActive(true);
    EXPECT_FALSE(UISlideIn::IsSettled(key)) << "each opening slides in again";
}

}  // namespace
}  // namespace rt::testing
