#pragma once
// Number texts shown by the game (prices, totals, timers) and the reading of numbers typed on a keypad.
// Every text uses '.' as the decimal separator whatever the locale. NaN and infinities print as "NaN",
// "Infinity" and "-Infinity"; a result that rounds to zero never carries a minus sign.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The shortest text that reads back as the same float: 5.5f -> "5.5", 30.0f -> "30", 0.1f -> "0.1".
// Plain digits for magnitudes from 1e-5 up to 1e15 (1e7f -> "10000000"), exponent form beyond ("1e+15").
std::string FloatText(float value);

// Exactly `decimals` decimals (0 to 9), rounding the float's exact binary value to the nearest and an exact
// half away from zero: 12.345f (12.3450002...) -> "12.35", 1.005f (1.00499999...) -> "1.00", 0.125f ->
// "0.13".
std::string FixedText(float value, int decimals);
inline std::string F2Text(float value) {
    return FixedText(value, 2);
}

// An integer with at least `width` digits, zeros in front: (5, 2) -> "05", (123, 2) -> "123", (-5, 2) ->
// "-05".
std::string PaddedText(std::int64_t value, int width);

// A float rounded to the nearest whole number (halves away from zero), then padded to `width` digits:
// (5.4f, 2) -> "05", (5.5f, 2) -> "06", (59.6f, 2) -> "60".
std::string RoundedPaddedText(float value, int width);

// The whole part of a float, the fraction dropped toward zero: 12.99f -> "12", -3.7f -> "-3". Values beyond
// any integer type print all their digits.
std::string WholeText(float value);

// A number typed on a keypad: digits with at most one '.' and at least one digit (".5", "5.", "007").
// Signs, spaces, exponents and other separators are rejected, and so is a value too large for a float;
// a value too small for one reads as 0.
std::optional<float> ParseTypedFloat(std::string_view text);

// Money to the cent, as a till rounds it: the amount as its shortest text reads, rounded to the nearest cent
// and a half cent away from zero. The text decides, not the float's binary value, so both floats next to a
// half cent round alike: 66.125f -> 6613, 1.005f (1.00499999...) -> 101, 12.345f (12.3450002...) -> 1235,
// -0.125f -> -13. NaN gives 0; amounts beyond int64 clamp to its range.
std::int64_t Cents(float amount);

// The amount rounded to whole cents as Cents rounds it, as the float nearest those cents: 39.999992f -> 40,
// 0.1f + 0.1f + 0.1f (0.3000000119...) -> 0.3f, 12.49f stays 12.49f. From 2^24 up a float holds whole
// numbers only and comes back unchanged, as do NaN and the infinities.
float WholeCents(float amount);

// The amount with exactly two decimals, rounded as Cents rounds it, so that a shown amount is the amount
// that compares equal: 66.125f -> "66.13", 1.005f -> "1.01", 5.0f -> "5.00".
std::string CentsText(float amount);

}  // namespace rt
