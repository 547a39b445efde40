/*
 * Pins down how floats and integers turn into text, how typed text turns back into a float, and
 * how amounts round to cents. The tests are tables of inputs with their exact expected results,
 * walked by a loop. Two rounding rules stand side by side: fixed decimals round the exact binary
 * value, while cents round the decimal number the float reads as, so 2.675f gives 2.67 by the
 * first and 2.68 by the second.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "runtime/core/NumberText.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Plain digits run from 0.00001 up to 1e14, with exponents outside that range. Shortest means just
// enough digits to read back as the same float: 123456789.0f is stored as 123456792, and
// "123456790" already leads back to it. Negative zero loses its sign.
TEST(NumberText, FloatTextIsShortestRoundTripInPlainDigits) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {5.5f, "5.5"},
        {12.34f, "12.34"},
        {30.0f, "30"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {-2.5f, "-2.5"},
        {-0.0f, "0"},
        {1e7f, "10000000"},
        {1e-5f, "0.00001"},
        {1e14f, "100000000000000"},
        {123456789.0f, "123456790"},
        {1e-6f, "1e-06"},
        {1e15f, "1e+15"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::FloatText(c.value), c.text) << "for " << c.text;
        // NaN is unequal even to itself, so the read-back comparison is kept to finite values.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(std::stof(rt::FloatText(c.value)), c.value) << "reads back";
        }
    }
}

// A value that rounds to zero drops its minus sign, as -0.001f does, and a large one is written
// out in full with the digits the float really holds.
TEST(NumberText, FixedTextRoundsTheExactBinaryValue) {
    const struct {
        float value;
        int decimals;
        const char* text;
    } cases[] = {
        {12.345f, 2, "12.35"},  // 12.3450002...
        {1.005f, 2, "1.00"},    // 1.00499999...
        {2.675f, 2, "2.67"},    // 2.67499995...
        {0.125f, 2, "0.13"},    // an exact half goes away from zero
        {-0.125f, 2, "-0.13"},
        {0.05f, 2, "0.05"},
        {5.0f, 2, "5.00"},
        {-0.5f, 2, "-0.50"},
        {-0.001f, 2, "0.00"},
        {2.5f, 0, "3"},
        {1e20f, 2, "100000002004087734272.00"},
        {kNaN, 2, "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::FixedText(c.value, c.decimals), c.text) << "for " << c.text;
    EXPECT_EQ(rt::F2Text(0.1f), "0.10");
}

// The width counts digits and not the sign, so -5 becomes "-05", and a longer number is never cut.
// The rounded form takes halves away from zero, 2.5 to 3 and -5.5 to -6, and -0.4 gives "00"
// without a sign.
TEST(NumberText, PaddedTexts) {
    const struct {
        std::int64_t value;
        const char* text;
    } integers[] = {{5, "05"}, {0, "00"}, {12, "12"}, {123, "123"}, {-5, "-05"}};
    for (const auto& c : integers) EXPECT_EQ(rt::PaddedText(c.value, 2), c.text);

    const struct {
        float value;
        const char* text;
    } rounded[] = {{5.4f, "05"}, {5.5f, "06"}, {2.5f, "03"}, {59.6f, "60"}, {-5.5f, "-06"}, {-0.4f, "00"}};
    for (const auto& c : rounded) EXPECT_EQ(rt::RoundedPaddedText(c.value, 2), c.text) << "for " << c.text;
}

// 3e9f and 1e10f lie beyond a 32-bit integer, so the conversion must not pass through one.
TEST(NumberText, WholeTextDropsTheFractionTowardZero) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {12.99f, "12"},       {-3.7f, "-3"},          {-0.5f, "0"},
        {3e9f, "3000000000"}, {1e10f, "10000000000"}, {kNaN, "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::WholeText(c.value), c.text) << "for " << c.text;
}

// A point may lead or trail, and leading zeros are allowed. The largest finite float is still
// accepted, and a number too small for a float reads as zero instead of being refused.
TEST(NumberText, ParseTypedFloatAcceptsKeypadNumbers) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {".5", 0.5f},
        {"5.", 5.0f},
        {"12.34", 12.34f},
        {"007", 7.0f},
        {"340282346638528859811704183484516925440", FLT_MAX},
        {"0.0000000000000000000000000000000000000000000000000001", 0.0f},
    };
    for (const auto& c : cases) {
        const auto parsed = rt::ParseTypedFloat(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.value) << c.text;
    }
}

// Signs, spaces, exponents, hex and words are all refused, as are a lone point and a second one.
// The last text is plain digits but too large for a float, and it is refused rather than read as
// infinity.
TEST(NumberText, ParseTypedFloatRejectsEverythingElse) {
    const char* cases[] = {
        "",   ".",   "1.2.3", "1,5",  "-1",  "+1",  " 1",
        "1 ", "1e3", "abc",   "0x10", "inf", "nan", "1000000000000000000000000000000000000000",
    };
    for (const char* text : cases) EXPECT_FALSE(rt::ParseTypedFloat(text).has_value()) << '"' << text << '"';
}

TEST(NumberText, CentsAndCentsTextRoundTheAmountAsItReadsHalfAwayFromZero) {
    const struct {
        float amount;
        std::int64_t cents;
        const char* text;
    } cases[] = {
        {66.125f, 6613, "66.13"},  // an exact half
        {-0.125f, -13, "-0.13"},
        {0.375f, 38, "0.38"},
        {3.125f, 313, "3.13"},
        {1.005f, 101, "1.01"},  // 1.00499999...: the float below the half
        {-1.005f, -101, "-1.01"},
        {2.675f, 268, "2.68"},     // 2.67499995...
        {0.015f, 2, "0.02"},       // 0.0149999997...
        {12.345f, 1235, "12.35"},  // 12.3450002...: the float above the half
        {0.025f, 3, "0.03"},       // 0.0250000004...
        {1.0049f, 100, "1.00"},    // under the half as it reads
        {37.659996f, 3766, "37.66"},
        {-0.004f, 0, "0.00"},
        {0.05f, 5, "0.05"},
        {0.1f, 10, "0.10"},
        {123456.78f, 12345678, "123456.78"},
        {5.0f, 500, "5.00"},
        {-0.0f, 0, "0.00"},
        {1e-30f, 0, "0.00"},
        {16777216.0f, 1677721600, "16777216.00"},
    };
    // Cents and its text are checked on the same row so that the two cannot drift apart: 1.005f
    // must give both 101 and "1.01".
    for (const auto& c : cases) {
        EXPECT_EQ(rt::Cents(c.amount), c.cents) << "for " << c.text;
        EXPECT_EQ(rt::CentsText(c.amount), c.text) << "for " << c.text;
    }

    EXPECT_EQ(rt::Cents(kNaN), 0);
    // Amounts whose cents do not fit 64 bits stop at the end of the range, with the infinities
    // among them, while NaN counts as 0.
    EXPECT_EQ(rt::Cents(3e38f), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(rt::Cents(-kInf), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(rt::CentsText(kNaN), "NaN");
    EXPECT_EQ(rt::CentsText(-kInf), "-Infinity");
    // The cents of 1e20 would not fit 64 bits, so the text has to come from the amount itself and
    // not from the clamped count.
    EXPECT_EQ(rt::CentsText(1e20f), "100000002004087734272.00");
}

// Beyond the cents' range a float already holds a whole number: rounding must not clamp it.
TEST(NumberText, WholeCentsIsTheFloatNearestTheAmountsCents) {
    const struct {
        float amount;
        float rounded;
    } cases[] = {
        {39.999992f, 40.0f}, {0.1f + 0.1f + 0.1f, 0.3f}, {12.49f, 12.49f}, {-7.354f, -7.35f},
        {1.005f, 1.01f},     {16777216.0f, 16777216.0f}, {1e30f, 1e30f},   {3e38f, 3e38f},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::WholeCents(c.amount), c.rounded) << c.amount;
    // Needs isnan, because an equality check against NaN would fail even for the right result.
    EXPECT_TRUE(std::isnan(rt::WholeCents(kNaN)));
    EXPECT_EQ(rt::WholeCents(-kInf), -kInf);
}

}  // namespace
