/*
 * Builds a button with a press effect, clicks it and watches frame by frame what happens to its
 * scale, colour, rotation and handlers. MakeButton sets the start values, adds two handlers that
 * write to the shared journal and runs one frame, so a click comes after the effect has taken its
 * start values. WatchFor then samples the animation while a lambda keeps the extremes or the
 * moment of the peak. The parameterised suites reuse that setup and differ in the property they
 * sample and the peak they expect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/PressEffect.h"
#include "runtime/core/Time.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "tests/effects/EffectsFixture.h"

namespace rt::testing {
namespace {

using ::testing::ElementsAre;
using Effect = PressEffect::Effect;

// Tolerance for peaks caught by sampling. Scales and colours at the end are compared exactly, so
// an effect has to finish on its end value and not merely near it.
constexpr float kNear = 1e-4f;
// Four different channels, none equal to the same channel of a tested peak, so an untouched or
// swapped channel shows. The alpha of 0.8 lets the fade test tell an end at 1.0 from a return to
// the start.
const Vec4 kStartColor{0.2f, 0.4f, 0.6f, 0.8f};

class PressEffectTest : public EffectsFixture {
protected:
    // A button at scale `scale` whose two handlers write to the journal, with a press effect of `kind`
    // past its first frame.
    PressEffect& MakeButton(Effect kind, bool withImage = true, Vec3 scale = Vec3(1.0f)) {
        SceneObject& object = runtime.CreateObject("Button");
        object.SetLocalScale(scale);
        if (withImage) object.Add<Image>().color = kStartColor;
        // The image colour and the scale are set before the effect is added, so they are what it
        // finds as its start values.
        Button& button = object.Add<Button>();
        button.AddListener([this] { journal.push_back("first"); });
        button.AddListener([this] { journal.push_back("second"); });
        // Both handlers are on the button by now, so the tests cover an effect that takes over the
        // clicks of a button already wired.
        PressEffect& effect = PressEffect::AddTo(button, kind);
        Frames(1);
        return effect;
    }
    static void Click(PressEffect& effect) { effect.object().Get<Button>()->Click(); }
    static Vec4 ColorOf(PressEffect& effect) { return effect.object().Get<Image>()->color; }
};

TEST_F(PressEffectTest, AClickRunsTheButtonsHandlersOnceAHundredthOfARealSecondLater) {
    PressEffect& effect = MakeButton(Effect::ScaleUp);
    // With game time stopped, only a delay counted in real time can run out, and an animation in
    // game time cannot move.
    Time::SetScale(0.0f);
    Click(effect);
    EXPECT_TRUE(journal.empty()) << "the effect plays first";
    // Two frames of 0.004 s stay below the 0.01 s delay; the third brings the total to 0.012 s and
    // passes it.
    Frames(2, 0.004f);
    EXPECT_TRUE(journal.empty()) << "0.008 s";
    Frames(1, 0.004f);
    EXPECT_THAT(journal, ElementsAre("first", "second")) << "paused game time does not hold them back";
    EXPECT_EQ(effect.object().localScale(), Vec3(1.0f)) << "the effect itself waits for game time";

    // Game time runs again and the same press now animates. The journal still holding two entries
    // at the end shows that the handlers did not run a second time.
    Time::SetScale(1.0f);
    Extremes scale;
    WatchFor(0.5f, [&] { scale.See(effect.object().localScale().x); });
    EXPECT_NEAR(scale.high, 1.2f, kNear);
    EXPECT_EQ(effect.object().localScale(), Vec3(1.0f));
    EXPECT_EQ(journal.size(), 2u);
}

// A start scale of 2 tells a factor from an offset: ScaleUp reaches 1.2 times 2 = 2.4, where
// adding 0.2 would give 2.2.
struct ScaleCase {
    Effect effect;
    float peak;  // for a button at scale 2
};

class PressScaleTest : public PressEffectTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PressScaleTest, GoesToItsPeakAndBackToTheStartScale) {
    PressEffect& effect = MakeButton(GetParam().effect, true, Vec3(2.0f));
    Click(effect);
    Extremes scale;
    WatchFor(0.5f, [&] { scale.See(effect.object().localScale().y); });
    const float peak = GetParam().peak;
    // The side of 2 on which the peak lies decides which extreme must reach it. For 1.75 the low
    // has to hit the peak and the high has to stay at 2; for 2.4 the roles swap.
    EXPECT_NEAR(peak < 2.0f ? scale.low : scale.high, peak, kNear);
    EXPECT_NEAR(peak < 2.0f ? scale.high : scale.low, 2.0f, kNear) << "no overshoot the other way";
    EXPECT_EQ(effect.object().localScale(), Vec3(2.0f));
}

// Scaling down subtracts a quarter from each axis: 1.75, not half of 2 (1.5) nor 0.75 of it.
INSTANTIATE_TEST_SUITE_P(Kinds, PressScaleTest,
                         ::testing::Values(ScaleCase{Effect::ScaleDown, 1.75f},
                                           ScaleCase{Effect::ScaleUp, 2.4f}, ScaleCase{Effect::Pulse, 2.2f}));

struct ColorCase {
    Effect effect;
    Vec4 peak;
};

class PressColorTest : public PressEffectTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(PressColorTest, TurnsThatColourAndBackToTheStartColour) {
    PressEffect& effect = MakeButton(GetParam().effect);
    Click(effect);
    bool reached = false;
    // The comparison is exact, so some sampled frame has to show the peak colour itself; a blend
    // just short of it does not count.
    WatchFor(0.5f, [&] { reached = reached || ColorOf(effect) == GetParam().peak; });
    EXPECT_TRUE(reached);
    EXPECT_EQ(ColorOf(effect), kStartColor);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PressColorTest,
                         ::testing::Values(ColorCase{Effect::ColorChange, {1, 0, 0, 1}},
                                           ColorCase{Effect::ColorFlash, {1, 235.0f / 255, 4.0f / 255, 1}}));

TEST_F(PressEffectTest, FadeHalvesTheAlphaAndEndsFullyOpaqueWhateverItStartedAt) {
    PressEffect& effect = MakeButton(Effect::Fade);
    Click(effect);
    Extremes alpha;
    WatchFor(0.5f, [&] { alpha.See(ColorOf(effect).w); });
    EXPECT_NEAR(alpha.low, 0.5f, kNear);
    // Red, green and blue are those of kStartColor; only the alpha differs, ending at 1.0 and not
    // at the 0.8 it began with.
    EXPECT_EQ(ColorOf(effect), Vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST_F(PressEffectTest, WithoutAnImageTheColourEffectsPlayNothingButTheHandlersStillRun) {
    for (const Effect kind : {Effect::ColorChange, Effect::Fade, Effect::ColorFlash}) {
        PressEffect& effect = MakeButton(kind, false);
        // The buttons of earlier passes stay in the runtime and share this journal, so it is
        // emptied to leave only the entries of this click.
        journal.clear();
        Click(effect);
        Frames(30);
        EXPECT_THAT(journal, ElementsAre("first", "second")) << static_cast<int>(kind);
        EXPECT_FALSE(effect.buttonImage);
    }
}

struct TurnCase {
    Effect effect;
    float degrees;    // about the object's own Z axis
    float peakScale;  // at the same moment
};

class PressTurnTest : public PressEffectTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PressTurnTest, TurnsAboutItsOwnZAxisAndBackToNoRotation) {
    PressEffect& effect = MakeButton(GetParam().effect);
    Click(effect);
    float turned = 0.0f;
    float scaleThen = 0.0f;
    WatchFor(0.5f, [&] {
        const float z = Signed(effect.object().eulerAngles().z);
        // The scale is taken only when the angle sets a new maximum, so scaleThen belongs to the
        // frame of the furthest turn. A scale that peaked at another time would fail the check
        // below.
        if (z > turned) {
            turned = z;
            scaleThen = effect.object().localScale().x;
        }
    });
    EXPECT_NEAR(turned, GetParam().degrees, 0.01f);
    EXPECT_NEAR(scaleThen, GetParam().peakScale, kNear);
    // The check is on the angle between the two rotations, because a quaternion and its negative
    // stand for the same rotation.
    EXPECT_LT(DegreesBetween(effect.object().rotation(), IdentityQuat()), 0.01f);
    EXPECT_EQ(effect.object().localScale(), Vec3(1.0f));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PressTurnTest,
                         ::testing::Values(TurnCase{Effect::Rotate, 15.0f, 1.0f},
                                           TurnCase{Effect::RotateAndScale, 45.0f, 1.2f}));

TEST_F(PressEffectTest, ShakeMovesTheScaleAndEndsExactlyWhereItStarted) {
    PressEffect& effect = MakeButton(Effect::Shake, true, Vec3(1.5f));
    Click(effect);
    float furthest = 0.0f;
    // The path of the shake is not predicted; only the distance from the start scale, as a length
    // over all three axes, is tracked.
    WatchFor(0.5f, [&] { furthest = std::max(furthest, glm::length(effect.object().localScale() - 1.5f)); });
    EXPECT_GT(furthest, 0.1f);
    EXPECT_EQ(effect.object().localScale(), Vec3(1.5f));
}

TEST_F(PressEffectTest, QuickClicksOverlapAndStillEndAtTheCapturedScale) {
    PressEffect& effect = MakeButton(Effect::ScaleUp);
    Click(effect);
    Frames(4);
    const float reached = effect.object().localScale().x;
    Click(effect);
    Extremes scale;
    WatchFor(0.5f, [&] { scale.See(effect.object().localScale().x); });
    // The two bounds show that presses do not stack: a second press scaling from 1.1 by 1.2 would
    // reach 1.32.
    EXPECT_GE(scale.low, 1.0f - kNear);
    EXPECT_LE(scale.high, 1.2f + kNear) << "the second press heads for the same target from " << reached;
    EXPECT_EQ(effect.object().localScale(), Vec3(1.0f));
    EXPECT_THAT(journal, ElementsAre("first", "second", "first", "second"));
}

TEST_F(PressEffectTest, AScaleChangedAfterStartUpIsUndoneByTheNextEffect) {
    PressEffect& effect = MakeButton(Effect::Pulse);
    // Set after the first frame, when the start scale of 1 is already taken. A pulse from 3 would
    // peak at 3.3 and come back to 3.
    effect.object().SetLocalScale(Vec3(3.0f));
    Click(effect);
    bool pulsed = false;
    WatchFor(0.5f, [&] { pulsed = pulsed || std::abs(effect.object().localScale().z - 1.1f) < kNear; });
    EXPECT_TRUE(pulsed) << "the pulse is 1.1 of the captured scale, not of the scale at the click";
    EXPECT_EQ(effect.object().localScale(), Vec3(1.0f));
}

TEST_F(PressEffectTest, RemovedItGivesTheClicksBackAndAGoneButtonRunsNothing) {
    PressEffect& effect = MakeButton(Effect::ScaleDown);
    // The button is fetched before the effect is destroyed, as the effect must not be used to
    // reach it afterwards.
    Button& button = *effect.button;
    runtime.Destroy(effect);
    Frames(1);
    button.Click();
    EXPECT_THAT(journal, ElementsAre("first", "second")) << "at once";

    PressEffect& other = MakeButton(Effect::ScaleDown);
    journal.clear();
    Click(other);
    // The object goes while the handlers of the click are still waiting for their delay, so the
    // frames that follow must not run them.
    runtime.Destroy(other.object());
    Frames(3);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace rt::testing
