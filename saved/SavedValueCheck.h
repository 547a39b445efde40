#pragma once
// Reads of the current settings store that notice values the game cannot use: a key holding another type
// than its reader reads, a value its own type cannot hold (text in a float row, an integer beyond 32 bits
// in an int row), a float that is no number (stored as NULL) or infinite, or a value outside the range its
// reader allows. Such a value reads as the reader's fallback, and one error line names the key
// and what was wrong with it:
//
//     the setting 'Coins' holds a string ("lots"), not a float; using 250
//
// The line is written once per key in each runtime, so readers called every frame do not repeat it.
// Without a runtime (tools, tests of the readers alone) every bad read writes its line.

#include <optional>
#include <string>
#include <string_view>

class SavedValueCheck {
public:
    SavedValueCheck() = delete;

    // The int stored under `key`; `fallback` when absent, of another type, or outside lowest ... highest.
    static int ReadInt(std::string_view key, int fallback, int lowest, int highest);
    // The float stored under `key`; `fallback` when absent, of another type, not finite, or outside
    // lowest ... highest.
    static float ReadFloat(std::string_view key, float fallback, float lowest, float highest);
    // The string stored under `key`; nothing when absent or of another type.
    static std::optional<std::string> ReadString(std::string_view key);

    // Writes "the setting '<key>' <problem>" as an error line, unless this runtime already reported `key`.
    static void Report(std::string_view key, std::string_view problem);
};
