/*
 * Checks how typed settings are read back when the stored value is good, of the wrong type, out of
 * range or malformed in its database row. A SavedKey here names its setting, its fallback and,
 * where given, the lowest and highest value allowed. Each test puts values into the current store,
 * reads them through a SavedKey or ReadString, and then looks at both the result and the captured
 * log. The log is part of the contract: good reads leave no error, and bad ones say what was found
 * and what is used instead.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/storage/SettingsStore.h"
#include "saved/SavedKey.h"
#include "saved/SavedValueCheck.h"
#include "tests/support/InMemorySettingsTest.h"
#include "tests/support/TempFolder.h"

namespace {

using rt::SettingsStore;

class SavedValueCheckTest : public rt::testing::InMemorySettingsTest {
protected:
    static SettingsStore& Store() { return SettingsStore::Current(); }
    // Counts over the whole captured log, so the number keeps growing until Log::Clear is called.
    static int ErrorLines() {
        int lines = 0;
        for (const rt::LogLine& line : rt::Log::Captured()) lines += line.level == rt::LogLevel::Error;
        return lines;
    }
};

// Stored values equal to the fallback, or at the ends of the range, are values like any other.
TEST_F(SavedValueCheckTest, ValuesInRangeReadBackSilently) {
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr SavedKey<int> kStep{"Step", 0, 0, 2};
    constexpr SavedKey<int> kAny{"Any", kMost};
    constexpr SavedKey<float> kVolume{"Volume", 2, 0, 2};
    for (int step : {0, 2}) {
        kStep.Set(step);
        EXPECT_EQ(kStep.Get(), step);
    }
    kAny.Set(kMost);
    EXPECT_EQ(kAny.Get(), kMost);
    kVolume.Set(0);
    EXPECT_EQ(kVolume.Get(), 0.0f);
    // An empty string that was stored must stay distinct from a missing key, which gives nullopt.
    Store().SetString("List", "");
    EXPECT_EQ(SavedValueCheck::ReadString("List"), "");
    EXPECT_EQ(SavedValueCheck::ReadString("Absent"), std::nullopt);
    EXPECT_EQ(SavedKey<int>({"Absent", 5}).Get(), 5);
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(SavedValueCheckTest, BadValuesReadAsTheFallbackAndSayWhy) {
    // The fallback is also the upper limit, so the case of -1 is the one that tells falling back
    // from clamping: clamped it would read 0, but it reads 2.
    constexpr SavedKey<float> kVolume{"Volume", 2, 0, 2};
    const struct {
        const char* what;
        SettingsStore::Value stored;
        const char* line;
    } cases[] = {
        {"text", std::string("loud"), "the setting 'Volume' holds a string (\"loud\"), not a float; using 2"},
        {"an int", 1, "the setting 'Volume' holds an int (1), not a float; using 2"},
        {"NaN", std::numeric_limits<float>::quiet_NaN(),
         "the setting 'Volume' holds no number (NaN); using 2"},
        {"infinity", std::numeric_limits<float>::infinity(),
         "the setting 'Volume' holds Infinity, not a finite number; using 2"},
        {"above", 2.5f, "the setting 'Volume' holds 2.5, above 2; using 2"},
        {"below", -1.0f, "the setting 'Volume' holds -1, below 0; using 2"},
    };
    for (const auto& c : cases) {
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        // Picks the setter that matches the type held in the variant, so the store records that
        // type and the read as a float meets a real mismatch.
        std::visit(
            [](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int>) Store().SetInt("Volume", value);
                if constexpr (std::is_same_v<T, float>) Store().SetFloat("Volume", value);
                if constexpr (std::is_same_v<T, std::string>) Store().SetString("Volume", value);
            },
            c.stored);
        // Leaves the log empty before the read, so the one line found afterwards comes from the
        // read.
        rt::Log::Clear();
        EXPECT_EQ(kVolume.Get(), 2.0f) << c.what;
        ASSERT_EQ(rt::Log::Captured().size(), 1u) << c.what;
        EXPECT_EQ(rt::Log::Captured()[0].text, c.line) << c.what;
    }
}

// Rows left by another program whose values their own type cannot hold.
TEST_F(SavedValueCheckTest, ValuesTheirRowsCannotHoldReadAsTheFallbackAndSayWhy) {
    const rt::testing::TempFolder folder("saved-value-check");
    // A store on disk is needed so that a second connection can write to it. It has to be opened
    // first, because the INSERT below relies on the settings table being there.
    SettingsStore::SetCurrent(std::move(SettingsStore::Open(folder.path()).value()));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / SettingsStore::kFileName).c_str(), &db), SQLITE_OK);
    // The typed setters could not produce these rows: each names one type and holds something
    // else. 99999999999 is an integer but exceeds the 2147483647 that a 32-bit int can hold.
    ASSERT_EQ(
        sqlite3_exec(db,
                     "INSERT INTO settings VALUES ('Volume', 'float', 'loud'), ('Blob', 'float', x'0102'),"
                     "('Step', 'int', 99999999999), ('Name', 'string', 12)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);

    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((SavedKey<float>{"Volume", 2, 0, 2}.Get()), 2.0f);
    EXPECT_EQ((SavedKey<float>{"Blob", 1, 0, 2}.Get()), 1.0f);
    EXPECT_EQ((SavedKey<int>{"Step", 0, 0, 2}.Get()), 0);
    EXPECT_EQ(SavedValueCheck::ReadString("Name"), std::nullopt);
    std::vector<std::string> lines;
    for (const rt::LogLine& line : rt::Log::Captured()) lines.push_back(line.text);
    // The lines come in the order of the reads above. ReadString has no fallback to name, so its
    // line ends differently.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "the setting 'Volume' holds the text \"loud\" where a float belongs; using 2",
                         "the setting 'Blob' holds a blob of 2 bytes where a float belongs; using 1",
                         "the setting 'Step' holds the integer 99999999999 where an int belongs; using 0",
                         "the setting 'Name' holds the integer 12 where a string belongs; nothing read",
                     }));
}

TEST_F(SavedValueCheckTest, EachRuntimeReportsABadKeyOnce) {
    constexpr SavedKey<int> kStep{"Step", 0, 0, 2};
    kStep.Set(9);
    kStep.Get();
    kStep.Get();
    EXPECT_EQ(ErrorLines(), 2) << "without a runtime every read reports";

    rt::Log::Clear();
    {
        rt::Runtime runtime;
        for (int frame = 0; frame < 3; ++frame) kStep.Get();
        // Reporting is limited by key, not by wording, so a different message about the same key
        // adds no line.
        SavedValueCheck::Report("Step", "is bad again");
        EXPECT_EQ(ErrorLines(), 1);
    }
    rt::Runtime next;
    kStep.Get();
    // The log was not cleared in between: one line is from the first runtime and one from this
    // one.
    EXPECT_EQ(ErrorLines(), 2) << "a new run reports again";
}

}  // namespace
