/*
 * Reads one setting at a time and hands back either a value the game can use or a substitute: the
 * caller's fallback, or nothing for a string. Each reader first separates a stored value from the
 * store's own fallback; the int and float readers then test the range. On a bad value they pass
 * ReportOnce a function that builds the message. No reader writes to the store, so a bad value
 * stays there and is judged again on the next read.
 */
#include "saved/SavedValueCheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <variant>

#include "runtime/core/Log.h"
#include "runtime/core/NumberText.h"
#include "runtime/core/Runtime.h"
#include "runtime/storage/SettingsStore.h"

namespace {

// Passed as the float fallback because no usable number can be mistaken for it, so a single read
// shows whether the key gave one.
constexpr float kNoNumber = std::numeric_limits<float>::quiet_NaN();

// The keys a runtime has reported, so that each is reported once.
class ReportedSettings : public rt::Service {
public:
    std::set<std::string, std::less<>> keys;
};

bool FirstReportOf(std::string_view key) {
    if (!rt::Runtime::HasCurrent()) return true;
    rt::Runtime& runtime = rt::Runtime::Current();
    auto* reported = runtime.GetService<ReportedSettings>();
    if (!reported) reported = &runtime.AddService<ReportedSettings>();
    // The second member is true only when the key was newly added. The set holds keys, not
    // problems, so a later, different problem with the same key writes no line.
    return reported->keys.emplace(key).second;
}

// Builds the problem only for the first report: describing a stored value may read the whole store.
template <class F>
void ReportOnce(std::string_view key, F&& problem) {
    if (FirstReportOf(key)) rt::Log::Error("the setting '" + std::string(key) + "' " + problem());
}

// Every name other than "int" and "float" counts as a string, so a new stored type needs its own
// case here.
const char* WithArticle(const char* type) {
    return std::strcmp(type, "int") == 0     ? "an int"
           : std::strcmp(type, "float") == 0 ? "a float"
                                             : "a string";
}

// "holds a string ("lots"), not a float"; a float stored as NULL "holds no number (NaN)".
std::string WrongType(const rt::SettingsStore& store, std::string_view key, const char* expected) {
    for (const rt::SettingsStore::Entry& entry : store.Entries()) {
        if (entry.key != key) continue;
        if (entry.misstored) {
            // The type named here is the one the entry itself declares, not the one the reader
            // expected.
            return "holds " + *entry.misstored + " where " + WithArticle(entry.TypeName()) + " belongs";
        }
        const bool noNumber =
            std::holds_alternative<float>(entry.value) && std::isnan(store.GetFloat(key, kNoNumber));
        // For a float reader the missing number is the whole problem. An int reader falls through
        // instead and gets "holds a float (NaN), not an int".
        if (noNumber && std::strcmp(expected, "float") == 0) return "holds no number (NaN)";
        const std::string value = noNumber ? "NaN" : rt::Log::Excerpt(entry.ValueText());
        const bool quoted = std::holds_alternative<std::string>(entry.value);
        return std::string("holds ") + WithArticle(entry.TypeName()) + " (" +
               (quoted ? "\"" + value + "\"" : value) + "), not " + WithArticle(expected);
    }
    return std::string("does not hold ") + WithArticle(expected);
}

// "-5, below 0" for a value outside lowest ... highest.
template <class T, class Text>
std::string OutOfRange(T value, T lowest, T highest, Text text) {
    // Call it only with a value outside the range: whatever is not below the lowest is described
    // as above the highest.
    return text(value) + (value < lowest ? ", below " + text(lowest) : ", above " + text(highest));
}

std::string IntText(int value) {
    return std::to_string(value);
}

// With a value of 0 the second read uses 1: a stored 0 comes back as 0, a missing key as 1. At the
// largest int the other fallback is one less, since adding one would overflow.
bool HoldsInt(const rt::SettingsStore& store, std::string_view key, int value) {
    // `value` came back: either it is stored, or the key holds no int. Another fallback tells them apart.
    const int other = value == std::numeric_limits<int>::max() ? value - 1 : value + 1;
    return store.GetInt(key, other) != other;
}

}  // namespace

int SavedValueCheck::ReadInt(std::string_view key, int fallback, int lowest, int highest) {
    const rt::SettingsStore& store = rt::SettingsStore::Current();
    const int value = store.GetInt(key, fallback);
    const auto usingFallback = [fallback] { return "; using " + IntText(fallback); };
    // The second read is needed only when the value equals the fallback. Returning here also keeps
    // the fallback itself from being range-checked and reported as if it had been stored.
    if (value == fallback && !HoldsInt(store, key, fallback)) {
        if (store.HasKey(key))
            ReportOnce(key, [&] { return WrongType(store, key, "int") + usingFallback(); });
        return fallback;
    }
    if (value >= lowest && value <= highest) return value;
    ReportOnce(key, [&] { return "holds " + OutOfRange(value, lowest, highest, IntText) + usingFallback(); });
    return fallback;
}

float SavedValueCheck::ReadFloat(std::string_view key, float fallback, float lowest, float highest) {
    const rt::SettingsStore& store = rt::SettingsStore::Current();
    const float value = store.GetFloat(key, kNoNumber);
    const auto usingFallback = [fallback] { return "; using " + rt::FloatText(fallback); };
    if (std::isnan(value)) {
        if (store.HasKey(key))
            ReportOnce(key, [&] { return WrongType(store, key, "float") + usingFallback(); });
        return fallback;
    }
    // Tested before the range, so that an infinite value is refused even where a caller's limits
    // are infinite.
    if (!std::isfinite(value)) {
        ReportOnce(
            key, [&] { return "holds " + rt::FloatText(value) + ", not a finite number" + usingFallback(); });
        return fallback;
    }
    if (value >= lowest && value <= highest) return value;
    ReportOnce(
        key, [&] { return "holds " + OutOfRange(value, lowest, highest, rt::FloatText) + usingFallback(); });
    return fallback;
}

std::optional<std::string> SavedValueCheck::ReadString(std::string_view key) {
    const rt::SettingsStore& store = rt::SettingsStore::Current();
    if (!store.HasKey(key)) return std::nullopt;
    std::string value = store.GetString(key, "");
    // An empty text is either stored or the fallback of a key of another type.
    if (value.empty() && store.GetString(key, "-") == "-") {
        // A stored "-" does not end up here, because its first read was not empty.
        ReportOnce(key, [&] { return WrongType(store, key, "string") + "; nothing read"; });
        return std::nullopt;
    }
    return value;
}

void SavedValueCheck::Report(std::string_view key, std::string_view problem) {
    ReportOnce(key, [problem] { return std::string(problem); });
}
