/*
 * Checks that lists survive being written as JSON text and stored under a settings key.
 * Serialization wraps a list as the "target" array of a record; SaveTo and LoadFrom carry that
 * text to and from the current store. LoadFrom gives nullopt both for a missing key and for
 * unreadable text, and only the second is logged.
 */
#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "saved/Serialization.h"
#include "tests/support/InMemorySettingsTest.h"

namespace {

using rt::SettingsStore;

// A record type for list elements. Fields supplies the JSON names and their order, and the
// defaulted comparison lets whole lists be compared.
struct Slot {
    int id = 0;
    float price = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("price", price);
    }
    bool operator==(const Slot&) const = default;
};

class SerializationTest : public rt::testing::InMemorySettingsTest {};

TEST_F(SerializationTest, ListsRoundTripThroughTheirJsonForm) {
    const std::pair<std::vector<int>, const char*> cases[] = {
        {{}, R"({"target":[]})"},
        {{3, 1, 3}, R"({"target":[3,1,3]})"},
    };
    for (const auto& [list, text] : cases) {
        EXPECT_EQ(rt::ToJsonText(Serialization<int>(std::vector<int>(list))), text);
        auto parsed = rt::ParseJsonRecord<Serialization<int>>(text);
        ASSERT_TRUE(parsed) << parsed.error();
        EXPECT_EQ(parsed.value().ToList(), list);
    }
}

TEST_F(SerializationTest, SavedListReadsBackFromItsKey) {
    const std::vector<Slot> slots = {{3, 12.5f}, {1, 0.1f}};
    Serialization<Slot>(slots).SaveTo("ShelvesShelf1");
    EXPECT_EQ(SettingsStore::Current().GetString("ShelvesShelf1", ""),
              R"({"target":[{"id":3,"price":12.5},{"id":1,"price":0.1}]})");
    EXPECT_EQ(Serialization<Slot>::LoadFrom("ShelvesShelf1"), slots);
}

TEST_F(SerializationTest, AbsentKeyIsSkippedWithoutParsing) {
    EXPECT_EQ(Serialization<int>::LoadFrom("ManageDelivery"), std::nullopt);
    // Looking for a missing list must not create its key.
    EXPECT_FALSE(SettingsStore::Current().HasKey("ManageDelivery"));
    EXPECT_TRUE(rt::Log::Captured().empty());
}

TEST_F(SerializationTest, UnreadableListIsReportedNotReturned) {
    // The element is a string, not a number, so the whole list is refused and the log names the
    // key and the element's position.
    SettingsStore::Current().SetString("ManageDelivery", R"({"target":["3"]})");
    EXPECT_EQ(Serialization<int>::LoadFrom("ManageDelivery"), std::nullopt);
    EXPECT_TRUE(rt::Log::Contains("'ManageDelivery' does not hold a list: target[0]: expected an integer"));
}

}  // namespace
