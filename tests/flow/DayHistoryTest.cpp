/*
 * Feeds raw values into an in-memory settings store under the history's key and checks what a load
 * makes of them. The table test counts the days returned and the error lines captured, so a value
 * that cannot be used has to give an empty list and one error. The other tests pin the rounding of
 * a day's result and the silent case of an empty store.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "flow/DayHistory.h"
#include "runtime/core/Log.h"
#include "runtime/storage/SettingsStore.h"
#include "tests/support/InMemorySettingsTest.h"

namespace rt::testing {
namespace {

class DayHistoryTest : public InMemorySettingsTest {};

// Only error lines holding the key in single quotes count, so an error about something else does
// not add to the figure.
int ErrorsNaming(const std::string& key) {
    int count = 0;
    for (const LogLine& line : Log::Captured()) {
        if (line.level == LogLevel::Error && line.text.find("'" + key + "'") != std::string::npos) ++count;
    }
    return count;
}

// Days(2) gives a list of two equal days: the comma goes before each entry but the first.
std::string Days(int count, const std::string& day = R"({"takings":1,"spending":0,"profit":1})") {
    std::string list = R"({"target":[)";
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + day;
    return list + "]}";
}

// What a stored "DayHistory" reads as: its days, or none with one error line naming the key.
TEST_F(DayHistoryTest, AStoredValueTheGameCannotUseReadsAsNoHistory) {
    // The value 1e39 is valid JSON but lies above the largest float, about 3.4e38.
    const struct {
        const char* name;
        SettingsStore::Value stored;
        std::size_t days;
        int errors;
    } cases[] = {
        {"a day with a loss", R"({"target":[{"takings":5,"spending":80,"profit":-75}]})", 1, 0},
        {"an empty list", R"({"target":[]})", 0, 0},
        {"more than a year: the newest year", Days(400), DayHistory::kMostDays, 0},
        {"an int", 3, 0, 1},
        {"a float", 2.5f, 0, 1},
        {"text that is no list", "yesterday", 0, 1},
        {"a day without its profit", R"({"target":[{"takings":5,"spending":0}]})", 0, 1},
        {"takings beyond a float", Days(2, R"({"takings":1e39,"spending":0,"profit":0})"), 0, 1},
        {"negative spending", Days(3, R"({"takings":1,"spending":-4,"profit":5})"), 0, 1},
        {"NaN", R"({"target":[{"takings":NaN,"spending":0,"profit":0}]})", 0, 1},
        {"a long text", std::string(100000, '['), 0, 1},
    };
    for (const auto& c : cases) {
        // A new store and a cleared log keep one case's value and error out of the next.
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Log::Clear();
        SettingsStore& store = SettingsStore::Current();
        if (const auto* text = std::get_if<std::string>(&c.stored)) store.SetString(DayHistory::kKey, *text);
        if (const auto* number = std::get_if<int>(&c.stored)) store.SetInt(DayHistory::kKey, *number);
        if (const auto* number = std::get_if<float>(&c.stored)) store.SetFloat(DayHistory::kKey, *number);
        EXPECT_EQ(DayHistory::Load().size(), c.days) << c.name;
        EXPECT_EQ(ErrorsNaming(DayHistory::kKey), c.errors) << c.name;
    }
}

TEST_F(DayHistoryTest, ADaysResultIsToTheCent) {
    EXPECT_EQ(DayHistory::ResultOf(0.1f + 0.2f, 0.0f), (DayResult{0.3f, 0.0f, 0.3f}));
    // Spending of 150.004 becomes 150.00, and 12.5 - 150 gives -137.5.
    EXPECT_EQ(DayHistory::ResultOf(12.5f, 150.004f), (DayResult{12.5f, 150.0f, -137.5f}));
}

TEST_F(DayHistoryTest, NothingStoredIsNoHistoryAndNoError) {
    EXPECT_TRUE(DayHistory::Load().empty());
    EXPECT_TRUE(Log::Captured().empty());
}

}  // namespace
}  // namespace rt::testing
