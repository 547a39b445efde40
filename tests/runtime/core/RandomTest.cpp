/*
 * Checks that the random generator replays exactly from a seed and that its ranges keep their
 * bounds. Its state is shared and used without an instance, so a seed affects all the draws after
 * it, and the tests set one before they draw. Integer ranges leave out the upper bound, while
 * float ranges may reach it.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "runtime/core/Random.h"

namespace {

std::vector<float> Draws(std::uint64_t seed) {
    rt::Random::Seed(seed);
    std::vector<float> draws;
    for (int i = 0; i < 20; ++i) {
        // Mixes the three kinds of draw, so that a replay also covers how they share one sequence.
        // Integers below 1000 convert to float exactly.
        draws.push_back(static_cast<float>(rt::Random::Range(0, 1000)));
        draws.push_back(rt::Random::Range(-5.0f, 5.0f));
        draws.push_back(rt::Random::Value01());
    }
    return draws;
}

TEST(Random, SameSeedReplaysTheSameSequence) {
    const auto first = Draws(42);
    const auto again = Draws(42);
    const auto other = Draws(43);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // Draws(43) seeded last, and drawing does not change the reported seed.
    EXPECT_EQ(rt::Random::CurrentSeed(), 43u);
}

// Pinned draws: a change of engine or of the mapping to ranges (such as the standard distributions, which
// differ between standard libraries) would break replays of recorded runs.
TEST(Random, SequenceIsPinned) {
    rt::Random::Seed(7);
    // Each draw moves the sequence on, so the order of these calls is part of what is pinned: an
    // extra draw here would shift the two floats below.
    for (int expected : {15, 50, 78, 46}) EXPECT_EQ(rt::Random::Range(0, 100), expected);
    EXPECT_FLOAT_EQ(rt::Random::Value01(), 0.283130109f);
    EXPECT_FLOAT_EQ(rt::Random::Range(-5.0f, 5.0f), -0.93421638f);
}

TEST(Random, SeedFromClockReportsTheSeedItUsed) {
    const std::uint64_t seed = rt::Random::SeedFromClock();
    EXPECT_EQ(rt::Random::CurrentSeed(), seed);
    // Has to be drawn before the generator is seeded again, since it is the first value of the
    // clock's seed.
    const float first = rt::Random::Value01();
    rt::Random::Seed(seed);
    EXPECT_EQ(rt::Random::Value01(), first);
}

TEST(Random, IntRangeIsHalfOpenAndCoversEveryValue) {
    rt::Random::Seed(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = rt::Random::Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    // The values from -3 to 2. The fixed seed makes the outcome the same on every run.
    EXPECT_EQ(seen.size(), 6u);
}

TEST(Random, IntRangeSpanningAllInts) {
    rt::Random::Seed(2);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 4294967295, which overflows a 32-bit int, so it has to be
        // computed in a wider or unsigned type.
        const int value = rt::Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(value, INT32_MAX);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, FloatRangesAreClosed) {
    rt::Random::Seed(3);
    for (int i = 0; i < 5000; ++i) {
        const float unit = rt::Random::Value01();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        // Neither bound is exact in binary, so a scaled result could round just past one of them;
        // the checks below demand that it does not.
        const float value = rt::Random::Range(0.1f, 0.7f);
        ASSERT_GE(value, 0.1f);
        ASSERT_LE(value, 0.7f);
    }
}

TEST(Random, DegenerateRanges) {
    rt::Random::Seed(4);
    EXPECT_EQ(rt::Random::Range(5, 5), 5);
    // An empty or reversed integer range gives its first argument. Reversed float bounds, below,
    // still give a value between the two.
    EXPECT_EQ(rt::Random::Range(5, 2), 5);
    EXPECT_EQ(rt::Random::Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 100; ++i) {
        const float swapped = rt::Random::Range(3.0f, 1.0f);
        ASSERT_GE(swapped, 1.0f);
        ASSERT_LE(swapped, 3.0f);
    }
}

}  // namespace
