#include "runtime/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace rt {
namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

std::string NonFiniteText(float value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// Zeros after the sign until there are at least `width` digits.
std::string PadDigits(std::string text, int width) {
    // The minus sign is not counted as a digit: -5 at width 3 becomes "-005".
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t digits = text.size() - sign;
    if (width > 0 && digits < static_cast<std::size_t>(width)) {
        text.insert(sign, static_cast<std::size_t>(width) - digits, '0');
    }
    return text;
}

// All digits of a double holding a whole number; minus zero prints as "0".
std::string IntegerText(double whole) {
    if (whole == 0) return "0";
    // Room for the largest double, which has 309 digits before the point.
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0).ptr;
    return std::string(buffer, end);
}

// Writes shortest scientific digits ("1.2345e+02") as plain decimals ("123.45").
std::string PlainFromScientific(std::string_view scientific) {
    const bool negative = scientific[0] == '-';
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e)) {
        if (c >= '0' && c <= '9') digits += c;
    }
    int exponent = 0;
    // Starts after the exponent's sign, because from_chars does not accept a plus; the sign is
    // applied below.
    std::from_chars(scientific.data() + e + 2, scientific.data() + scientific.size(), exponent);
    if (scientific[e + 1] == '-') exponent = -exponent;

    std::string text = negative ? "-" : "";
    // "1.5e-03" has digits 15 and exponent -3, so two zeros follow the point: "0.0015".
    if (exponent < 0) return text + "0." + std::string(-exponent - 1, '0') + digits;
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    // "1.2e+03" needs four whole digits but has two, so zeros fill it up to "1200".
    if (digits.size() <= whole) return text + digits + std::string(whole - digits.size(), '0');
    return text + digits.substr(0, whole) + "." + digits.substr(whole);
}

// From 2^24 up a float holds whole numbers only.
constexpr float kWholeFloats = 16777216.0f;

// Cents of an amount below kWholeFloats from its shortest text: the whole part, two decimals, and one cent
// more for a third decimal of 5 or more.
std::int64_t CentsAsItReads(float amount) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(amount), std::chars_format::fixed).ptr;
    const std::string_view text(buffer, end - buffer);
    const std::size_t point = std::min(text.find('.'), text.size());
    std::int64_t whole = 0;
    std::from_chars(text.data(), text.data() + point, whole);
    const auto decimal = [&](std::size_t place) {
        const std::size_t at = point + place;
        return at < text.size() ? text[at] - '0' : 0;
    };
    const std::int64_t cents = whole * 100 + decimal(1) * 10 + decimal(2) + (decimal(3) >= 5 ? 1 : 0);
    return std::signbit(amount) ? -cents : cents;
}

}  // namespace

std::string FloatText(float value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    if (value == 0) return "0";
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const std::string_view scientific(buffer, end - buffer);
    const float magnitude = std::fabs(value);
    // Very small and very large values stay in scientific form, which avoids long runs of zeros.
    if (magnitude < 1e-5f || magnitude >= 1e15f) return std::string(scientific);
    return PlainFromScientific(scientific);
}

std::string FixedText(float value, int decimals) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    decimals = std::clamp(decimals, 0, 9);
    // A float has 24 significant bits and 10^9 needs 30, so the scaled value is exact in a double and
    // std::round sees the float's true value.
    const double scaled = std::round(static_cast<double>(value) * kPowersOfTen[decimals]);
    // One digit more than the decimals leaves a digit before the point: 0.05 with two decimals
    // scales to 5, pads to "005" and becomes "0.05".
    std::string text = PadDigits(IntegerText(scaled), decimals + 1);
    if (decimals > 0) text.insert(text.size() - decimals, 1, '.');
    return text;
}

std::string PaddedText(std::int64_t value, int width) {
    return PadDigits(std::to_string(value), width);
}

std::string RoundedPaddedText(float value, int width) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    // std::round takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    return PadDigits(IntegerText(std::round(static_cast<double>(value))), width);
}

std::string WholeText(float value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    // Cuts toward zero: 3.9 gives "3" and -3.9 gives "-3".
    return IntegerText(std::trunc(static_cast<double>(value)));
}

std::optional<float> ParseTypedFloat(std::string_view text) {
    const auto dots = std::count(text.begin(), text.end(), '.');
    const bool onlyDigitsAndDots =
        std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
    // Signs, exponents and spaces are refused; the size test catches empty text and a lone point,
    // while "5." and ".5" pass.
    if (!onlyDigitsAndDots || dots > 1 || text.size() == static_cast<std::size_t>(dots)) return std::nullopt;

    float value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Out of range is either too large (a non-zero digit before the point) or too small to tell from 0.
        const std::string_view whole = text.substr(0, text.find('.'));
        if (whole.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
        return 0.0f;
    }
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::int64_t Cents(float amount) {
    if (std::isnan(amount)) return 0;
    if (std::fabs(amount) < kWholeFloats) return CentsAsItReads(amount);
    // A whole number: times 100 it is exact in a double.
    const double scaled = static_cast<double>(amount) * 100.0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (scaled >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (scaled < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(scaled);
}

float WholeCents(float amount) {
    if (!(std::fabs(amount) < kWholeFloats)) return amount;
    return static_cast<float>(static_cast<double>(Cents(amount)) / 100.0);
}

std::string CentsText(float amount) {
    // NaN, infinities and whole numbers beyond the cents' range read the same in FixedText.
    if (!(std::fabs(amount) < kWholeFloats)) return FixedText(amount, 2);
    std::string text = PadDigits(std::to_string(Cents(amount)), 3);
    text.insert(text.size() - 2, 1, '.');
    return text;
}

}  // namespace rt
