#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/storage/JsonRecord.h"

namespace {

struct ItemInfo {
    int ID = 0;
    std::string itemName;
    int shelfType = 0;
    float price = 0;

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("itemName", itemName);
        v("shelfType", shelfType);
        v("price", price);
    }
    bool operator==(const ItemInfo&) const = default;
};

struct ShelfItem {
    ItemInfo itemInfo;
    float itemProfit = 0;
    int itemCount = 0;

    template <class V>
    void Fields(V& v) {
        v("itemInfo", itemInfo);
        v("itemProfit", itemProfit);
        v("itemCount", itemCount);
    }
    bool operator==(const ShelfItem&) const = default;
};

struct Shelf {
    bool open = false;
    std::int64_t serial = 0;
    std::vector<ShelfItem> items;
    std::vector<std::vector<float>> grid;
    std::vector<bool> lit;

    template <class V>
    void Fields(V& v) {
        v("open", open);
        v("serial", serial);
        v("items", items);
        v("grid", grid);
        v("lit", lit);
    }
    bool operator==(const Shelf&) const = default;
};

struct IdList {
    std::vector<int> target;

    template <class V>
    void Fields(V& v) {
        v("target", target);
    }
};

struct Price {
    float price = 0;

    template <class V>
    void Fields(V& v) {
        v("price", price);
    }
};

TEST(JsonRecord, WritesFieldsInDeclarationOrderAndReadsThemBack) {
    const Shelf shelf{
        true,
        5000000000,
        {{{3, "Milk \"fresh\"", 1, 12.34f}, 0.5f, 4}, {{7, "Ñandú eggs\n", 2, 30.0f}, 1.25f, 0}},
        {{}, {0.1f, 2.0f}},
        {true, false}};
    const std::string text =
        R"({"open":true,"serial":5000000000,"items":[)"
        R"({"itemInfo":{"ID":3,"itemName":"Milk \"fresh\"","shelfType":1,"price":12.34},"itemProfit":0.5,"itemCount":4},)"
        R"({"itemInfo":{"ID":7,"itemName":"Ñandú eggs\n","shelfType":2,"price":30.0},"itemProfit":1.25,"itemCount":0}],)"
        R"("grid":[[],[0.1,2.0]],"lit":[true,false]})";
    EXPECT_EQ(rt::ToJsonText(shelf), text);
    auto parsed = rt::ParseJsonRecord<Shelf>(text);
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed.value(), shelf);
}

TEST(JsonRecord, FloatsPrintInTheirShortestRoundTripForm) {
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},
        {30.0f, "30.0"},
        {12.34f, "12.34"},
        {250.0f, "250.0"},
        {-2.5f, "-2.5"},
        {1e-7f, "1e-07"},
        {16777216.0f, "1.6777216e+07"},
        {0.3f, "0.3"},
    };
    for (auto [value, text] : cases) {
        std::string json = std::string(R"({"price":)") + text + "}";
        EXPECT_EQ(rt::ToJsonText(Price{value}), json);
        auto parsed = rt::ParseJsonRecord<Price>(json);
        ASSERT_TRUE(parsed) << parsed.error();
        EXPECT_EQ(parsed.value().price, value) << text;
    }
}

TEST(JsonRecord, IgnoresUnknownKeysAndTakesIntegersForFloats) {
    auto parsed = rt::ParseJsonRecord<ShelfItem>(
        R"({"note":"x","itemInfo":{"ID":2,"itemName":"Tea","shelfType":1,"price":3,"extra":[]},"itemProfit":1,"itemCount":4})");
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed.value(), (ShelfItem{{2, "Tea", 1, 3.0f}, 1.0f, 4}));
}

TEST(JsonRecord, InvalidUtf8IsReplacedNotThrown) {
    const std::string text = rt::ToJsonText(ItemInfo{1, "bad \xff byte", 0, 0});
    EXPECT_EQ(text, "{\"ID\":1,\"itemName\":\"bad \xEF\xBF\xBD byte\",\"shelfType\":0,\"price\":0.0}");
}

template <class T>
std::string ErrorOf(std::string_view text) {
    auto parsed = rt::ParseJsonRecord<T>(text);
    return parsed ? "parsed" : parsed.error();
}

TEST(JsonRecord, ReportsBadTextWithTheFieldPath) {
    const std::pair<const char*, const char*> idCases[] = {
        {"", "not valid JSON"},
        {"not json", "not valid JSON"},
        {R"({"target":[3,1,3]} trailing)", "not valid JSON"},
        {R"({"target":[3,1)", "not valid JSON"},
        {"[3,1,3]", "record: expected an object, got array"},
        {"{}", "target: missing field"},
        {R"({"target":"3,1,3"})", "target: expected an array, got string"},
        {R"({"target":null})", "target: expected an array, got null"},
        {R"({"target":[3,"1"]})", "target[1]: expected an integer, got string"},
        {R"({"target":[3,1.5]})", "target[1]: expected an integer, got number"},
        {R"({"target":[3000000000]})", "target[0]: 3000000000 is out of range"},
        {R"({"target":[-3000000000]})", "target[0]: -3000000000 is out of range"},
    };
    for (auto [text, error] : idCases) {
        EXPECT_NE(ErrorOf<IdList>(text).find(error), std::string::npos)
            << text << " -> " << ErrorOf<IdList>(text);
    }

    const std::string item =
        R"({"itemInfo":{"ID":1,"itemName":"Tea","shelfType":0,"price":2},"itemProfit":1,"itemCount":1})";
    const std::pair<std::string, const char*> shelfCases[] = {
        {R"({"open":1,"serial":1,"items":[],"grid":[],"lit":[]})", "open: expected a boolean, got integer"},
        {R"({"open":true,"serial":1,"items":[)" + item +
             R"(,{"itemInfo":{"ID":1,"itemName":"Tea","shelfType":0,"price":"free"}}],"grid":[],"lit":[]})",
         "items[1].itemInfo.price: expected a number, got string"},
        {R"({"open":true,"serial":1,"items":[{"itemInfo":{"ID":1}}],"grid":[],"lit":[]})",
         "items[0].itemInfo.itemName: missing field"},
        {R"({"open":true,"serial":1,"items":[)" + item + R"(],"grid":[[1],[2,true]],"lit":[]})",
         "grid[1][1]: expected a number, got boolean"},
        {R"({"open":true,"serial":1,"items":[3],"grid":[],"lit":[]})",
         "items[0]: expected an object, got integer"},
    };
    for (const auto& [text, error] : shelfCases) {
        EXPECT_NE(ErrorOf<Shelf>(text).find(error), std::string::npos)
            << text << " -> " << ErrorOf<Shelf>(text);
    }
}

}  // namespace
