/*
 * Feeds small JSON texts to the catalogue parser and checks the message it fails with, then checks
 * the shipped data. One sound entry is the base: a helper swaps a single value in its text,
 * another wraps the result in a products array and runs the JSON step and the catalogue step in
 * turn. An error from either step comes back as the same kind of result, so a test reads its
 * message without asking which step refused.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/Catalogue.h"
#include "content/DataFile.h"

namespace content {
namespace {

// A sound entry; each error case breaks one thing in it or adds a second entry.
constexpr const char* kSound =
    R"({"ID": 1, "itemName": "Runner Sneakers", "shelfType": "Shoes", "price": 12.5,
    "kind": "ShoeBox", "unitsPerBox": 6,
    "look": {"size": [0.2, 0.12, 0.32], "package": "coral", "body": "white", "detail": "terracotta"}})";

// An empty string gives an empty array, which gets past the JSON step and reaches the catalogue's
// own check for no products.
rt::Result<Catalogue> ParseProducts(const std::string& products) {
    auto json = DataFile::Parse(R"({"products": [)" + products + "]}", "test.json");
    if (!json) return rt::Result<Catalogue>::Failure(json.error());
    return Catalogue::Parse(json.value(), "test.json");
}

// `entry` (the sound one by default) with `key`'s value replaced by `value`.
std::string With(const std::string& key, const std::string& value, std::string entry = kSound) {
    // The key must be in the entry and be followed by a colon and one space, as the value is taken
    // to start two characters past the colon. For ID in the sound entry the colon is at index 5,
    // so the value starts at 7.
    const std::size_t at = entry.find("\"" + key + "\":");
    const std::size_t start = entry.find(':', at) + 2;
    std::size_t end = start;
    int depth = 0;
    // The value ends at the first comma or closing brace outside nested brackets. Over look the
    // depth goes 1, 2, 1, 0, so its inner commas are passed and the entry's last brace stops the
    // scan. Quoted text is not treated apart, so strings in an entry must hold no brackets or
    // commas.
    while (end < entry.size() && !(depth == 0 && (entry[end] == ',' || entry[end] == '}'))) {
        if (entry[end] == '[' || entry[end] == '{') ++depth;
        if (entry[end] == ']' || entry[end] == '}') --depth;
        ++end;
    }
    return entry.replace(start, end - start, value);
}

// Each duplicate case changes the other identifying field of the second entry, so one clash is
// left to report. The ID 4294967297 is 2^32 + 1, which cut to 32 bits would pass as a sound 1.
TEST(CatalogueTest, AFaultyEntryFailsTheLoadWithAMessageNamingIt) {
    const struct {
        const char* what;
        std::string products;
        const char* message;
    } cases[] = {
        {"duplicate ID", std::string(kSound) + "," + With("itemName", "\"Boots\""),
         "test.json: products[1] \"Boots\" (ID 1): the ID is already used by products[0] \"Runner Sneakers\" "
         "(ID 1)"},
        {"duplicate name", std::string(kSound) + "," + With("ID", "2"),
         "test.json: products[1] \"Runner Sneakers\" (ID 2): the itemName is already used by products[0] "
         "\"Runner Sneakers\" (ID 1)"},
        {"empty name", With("itemName", "\"\""), "test.json: products[0] (ID 1): itemName is empty"},
        {"empty shelf type", With("shelfType", "\"\""),
         "test.json: products[0] \"Runner Sneakers\" (ID 1): shelfType is empty"},
        {"negative price", With("price", "-2.5"),
         "test.json: products[0] \"Runner Sneakers\" (ID 1): price is negative (-2.5)"},
        {"no units", With("unitsPerBox", "0"),
         "test.json: products[0] \"Runner Sneakers\" (ID 1): a box holds no units (unitsPerBox 0)"},
        {"unknown kind", With("kind", "\"Crate\""),
         "test.json: products[0] \"Runner Sneakers\" (ID 1): unknown kind \"Crate\" (one of ShoeBox, "
         "ClothBox, "
         "Bags, MobilePhones, Tablet, Laptop, SmartTV)"},
        {"whole unit in a box of two", With("unitsPerBox", "2", With("kind", "\"Laptop\"")),
         "test.json: products[0] \"Runner Sneakers\" (ID 1): a Laptop is a whole unit, so unitsPerBox must "
         "be 1"},
        {"price as text", With("price", "\"cheap\""), "test.json: products[0].price: expected a number"},
        {"missing ID", R"({"itemName": "A", "shelfType": "B", "price": 1, "kind": "Bags", "unitsPerBox": 1,
            "look": {"size": [1, 1, 1], "package": "coral", "body": "coral", "detail": "coral"}})",
         "test.json: products[0].ID: missing"},
        {"colour outside the palette",
         With("look", R"({"size": [0.2, 0.1, 0.3], "package": "neon", "body": "white",
            "detail": "white"})"),
         "test.json: products[0].look.package: \"neon\" is not a colour of the palette"},
        {"flat look", With("look", R"({"size": [0.2, 0, 0.3], "package": "coral", "body": "white",
            "detail": "white"})"),
         "test.json: products[0].look: size must be above 0"},
        {"a unit that shows nothing on a shelf",
         With("look", R"({"size": [0.2, 0.1, 0.3], "package": "coral", "body": "white", "detail": "white",
            "facing": [3, 0]})"),
         "test.json: products[0].look: facing must be at least 1"},
        {"ID beyond an int", With("ID", "4294967297"),
         "test.json: products[0].ID: the whole number is out of range"},
        {"no products", "", "test.json: no products"},
    };
    for (const auto& c : cases) {
        const auto loaded = ParseProducts(c.products);
        ASSERT_FALSE(loaded.ok()) << c.what;
        EXPECT_EQ(loaded.error(), c.message) << c.what;
    }
}

TEST(CatalogueTest, BrokenJsonAndAMissingFileSayWhatFailed) {
    EXPECT_NE(ParseProducts("{").error().find("test.json: not valid JSON"), std::string::npos);
    // The added text closes the products array early and opens a second one, which the wrapper's
    // ending closes. The brackets balance, so only the number, above the float limit of about
    // 3.4e38, is left to refuse.
    EXPECT_NE(
        ParseProducts(std::string(kSound) + R"(], "note": [1e39)").error().find("test.json: not valid JSON"),
        std::string::npos)
        << "a number beyond a float is refused, not thrown";
    // This look also lacks its size and package, yet the repeated key is what gets reported.
    EXPECT_EQ(ParseProducts(With("look", R"({"body": "white", "body": "coral"})")).error(),
              R"(test.json: products[0].look: duplicate key "body")");
    const auto missing = Catalogue::Load("/nonexistent/catalogue.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "cannot read the data file /nonexistent/catalogue.json");
}

TEST(CatalogueTest, TheShippedCatalogueLoadsWithEveryKindOnAtLeastFourShelfTypes) {
    const auto catalogue = Catalogue::LoadShipped();
    ASSERT_TRUE(catalogue.ok()) << catalogue.error();
    EXPECT_GE(catalogue->products().size(), 9u);
    EXPECT_GE(catalogue->ShelfTypes().size(), 4u);
    // The set drops repeats, so it reaches seven, the number of kinds listed in the unknown kind
    // message above, only when each of them has a product.
    std::set<ProductKind> kinds;
    for (const Product& product : catalogue->products()) kinds.insert(product.kind);
    EXPECT_EQ(kinds.size(), 7u) << "every carryable kind is stocked";
    ASSERT_NE(catalogue->Find(10), nullptr);
    EXPECT_EQ(catalogue->Find(10)->kind, ProductKind::Laptop);
    EXPECT_EQ(catalogue->Find(999), nullptr);
}

}  // namespace
}  // namespace content
