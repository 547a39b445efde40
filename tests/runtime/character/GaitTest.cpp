#include <gtest/gtest.h>

#include <cmath>

#include "runtime/character/Gait.h"

namespace rt::testing {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kLeg = 0.88f;

// Walks `gait` at `speed` for `seconds`, returning how many cycles it ran.
float WalkFor(Gait& gait, float speed, float seconds) {
    float cycles = 0.0f;
    for (float t = 0.0f; t < seconds - 0.5f * kStep; t += kStep) {
        const float before = gait.phase();
        gait.Advance(speed, kStep);
        cycles += std::fmod(gait.phase() - before + 1.0f, 1.0f);
    }
    return cycles;
}

class GaitSpeedTest : public ::testing::TestWithParam<float> {};

// One cycle covers the same ground at any pace, so the cycle rate is the speed over the cycle's length.
TEST_P(GaitSpeedTest, TheCycleRateFollowsTheGroundSpeed) {
    const float speed = GetParam();
    Gait gait(kLeg);
    const float cycles = WalkFor(gait, speed, 2.0f);
    EXPECT_NEAR(cycles, speed * 2.0f / gait.cycleLength(), 1e-3f);
    if (speed == 0.0f) {
        const StridePose pose = gait.Pose();
        EXPECT_EQ(gait.stride(), 0.0f);
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(pose.hips[side], 0.0f) << "standing straight";
            EXPECT_EQ(pose.knees[side], 0.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, GaitSpeedTest, ::testing::Values(0.0f, 0.3f, 1.0f, 1.4f, 2.2f));

TEST(GaitTest, ALongerLegTakesFewerStepsForTheSameGround) {
    Gait shortLegs(0.7f);
    Gait tall(1.0f);
    EXPECT_GT(WalkFor(shortLegs, 1.2f, 1.0f), WalkFor(tall, 1.2f, 1.0f));
}

// At full stride the foot on the ground stays where it landed while the body walks over it, at the height
// of the sole: what swings the legs this far at this rate slides no foot.
TEST(GaitTest, ThePlantedFootStaysPutOnTheGround) {
    constexpr float kSpeed = 1.4f;
    Gait gait(kLeg);
    WalkFor(gait, kSpeed, 1.0f);
    ASSERT_EQ(gait.stride(), 1.0f);
    float walked = 0.0f;
    float landed = NAN;
    int planted = 0;
    for (int frame = 0; frame < 120; ++frame) {
        gait.Advance(kSpeed, kStep);
        walked += kSpeed * kStep;
        const StridePose pose = gait.Pose();
        // The left foot is down for the first half of the cycle.
        if (gait.phase() >= 0.5f) {
            landed = NAN;
            continue;
        }
        const float angle = glm::radians(pose.hips[0]);
        const float foot = walked + kLeg * std::sin(angle);
        const float sole = kLeg - pose.dip - kLeg * std::cos(angle);
        if (std::isnan(landed)) landed = foot;
        EXPECT_NEAR(foot, landed, 0.01f) << "frame " << frame;
        EXPECT_NEAR(sole, 0.0f, 1e-4f) << "frame " << frame;
        EXPECT_EQ(pose.knees[0], 0.0f);
        ++planted;
    }
    EXPECT_GT(planted, 40);
}

TEST(GaitTest, TheArmsSwingAgainstTheLegsAndTheElbowsNeverBendBack) {
    Gait gait(kLeg);
    for (int frame = 0; frame < 120; ++frame) {
        gait.Advance(1.4f, kStep);
        const StridePose pose = gait.Pose();
        for (int side = 0; side < 2; ++side) {
            EXPECT_GE(pose.shoulders[side] * pose.hips[1 - side], 0.0f) << "with the other leg";
            EXPECT_GE(pose.elbows[side], 0.0f);
            EXPECT_LE(pose.knees[side], 0.0f);
        }
    }
}

struct TurnCase {
    const char* name;
    float from, to;
};

class TurnEaseTest : public ::testing::TestWithParam<TurnCase> {};

// The heading turns the shorter way, never faster than the limit nor changing rate faster than allowed,
// never passes the wanted heading, and settles on it from a slow turn.
TEST_P(TurnEaseTest, TurnsAtALimitedRateAndSettlesOnTheHeading) {
    const TurnCase& c = GetParam();
    TurnEase turn;
    turn.Reset(c.from);
    const float wanted = std::remainder(c.to - c.from, 360.0f);
    float lastRate = 0.0f;
    float previous = c.from;
    for (int frame = 0; frame < 120; ++frame) {
        turn.Step(c.to, kStep);
        const float left = std::remainder(c.to - turn.heading(), 360.0f);
        const float turned = std::remainder(turn.heading() - previous, 360.0f);
        previous = turn.heading();
        EXPECT_LE(std::abs(turned), turn.maxDegreesPerSecond * kStep + 1e-3f) << "frame " << frame;
        if (turn.rate() != 0.0f) {
            EXPECT_LE(std::abs(turn.rate() - lastRate), turn.degreesPerSecondSquared * kStep + 1e-3f);
        } else {
            EXPECT_LE(std::abs(lastRate), 0.5f * turn.maxDegreesPerSecond) << "settled slowly";
        }
        EXPECT_GE(left * wanted, -1e-4f) << "overshot at frame " << frame;
        EXPECT_GE(turned * wanted, -1e-4f) << "turned the long way at frame " << frame;
        lastRate = turn.rate();
    }
    EXPECT_NEAR(std::remainder(turn.heading() - c.to, 360.0f), 0.0f, 1e-3f);
    EXPECT_EQ(turn.rate(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnEaseTest,
                         ::testing::Values(TurnCase{"QuarterLeft", 0.0f, 90.0f},
                                           TurnCase{"QuarterRight", 10.0f, -80.0f},
                                           TurnCase{"AboutFace", 0.0f, 179.0f},
                                           TurnCase{"AcrossTheSeam", 170.0f, -170.0f},
                                           TurnCase{"Nudge", 45.0f, 46.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TurnEaseTest, StartsSlowlyRatherThanSnapping) {
    TurnEase turn;
    turn.Reset(0.0f);
    turn.Step(120.0f, kStep);
    EXPECT_LT(turn.heading(), 1.0f);
    EXPECT_GT(turn.heading(), 0.0f);
}

}  // namespace
}  // namespace rt::testing
