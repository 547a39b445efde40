/*
 * Checks how records turn into JSON text and back through ToJsonText and ParseJsonRecord. The
 * record types defined here list their keys in a Fields template, which hands a visitor each key
 * together with its member. Expected results come from two sources: literal texts and messages,
 * and the tree path, where the same work goes through a Json value (ToJson and dump for writing,
 * ParseJson and FromJson for reading). Small helpers reduce each comparison to one string or one
 * input text. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "runtime/storage/JsonRecord.h"
#include "tests/support/JsonTestRecords.h"

namespace {

using rt::testing::ItemRecord;
using rt::testing::ShelfItemRecord;
using rt::testing::WideRecord;

// Nested records and an array of arrays give error paths such as items[1].itemInfo.price and
// grid[1][1] something to point at. A text needs all five keys to be accepted, so even inputs
// about something else spell them out.
struct Shelf {
    bool open = false;
    std::int64_t serial = 0;
    std::vector<ShelfItemRecord> items;
    std::vector<std::vector<float>> grid;
    // std::vector<bool> hands out proxy objects instead of bool references, so code that binds a
    // bool& to each element does not work for it.
    std::vector<bool> lit;

    template <class V>
    void Fields(V& v) {
        // The order of these calls is the order of the keys in the written text. Reading does not
        // depend on it: one of the accepted texts below starts with lit and ends with open.
        v("open", open);
        v("serial", serial);
        v("items", items);
        v("grid", grid);
        v("lit", lit);
    }
    bool operator==(const Shelf&) const = default;
};

// A single int array as the only field keeps the error cases short: the path is target or target
// with an index.
struct IdList {
    std::vector<int> target;

    template <class V>
    void Fields(V& v) {
        v("target", target);
    }
};

// Has no operator==, so the tests compare the price member itself.
struct Price {
    float price = 0;

    template <class V>
    void Fields(V& v) {
        v("price", price);
    }
};

// Fields never calls the visitor, so this record must still come out as a complete empty object.
struct NoFields {
    template <class V>
    void Fields(V&) {}
    bool operator==(const NoFields&) const = default;
};

// Every kind of field, and keys that need escaping.
struct Sample {
    std::vector<std::string> texts;
    std::vector<float> numbers;
    std::int64_t large = 0;
    std::uint64_t largeUnsigned = 0;
    // The 8-bit integers are normally character types in C++, so a writer that took them for text
    // would differ from the tree dump here.
    std::int8_t tiny = 0;
    std::uint8_t byte = 0;
    char letter = 0;
    std::vector<std::vector<float>> grid;
    std::vector<ShelfItemRecord> items;
    std::vector<bool> flags;
    NoFields nothing;
    std::vector<NoFields> nothings;
    int oddKey = 0;
    int unicodeKey = 0;

    template <class V>
    void Fields(V& v) {
        v("texts", texts);
        v("numbers", numbers);
        v("large", large);
        v("largeUnsigned", largeUnsigned);
        v("tiny", tiny);
        v("byte", byte);
        v("letter", letter);
        v("grid", grid);
        v("items", items);
        v("flags", flags);
        v("nothing", nothing);
        v("nothings", nothings);
        // The quotes and the newline in this key have to be escaped in the output, whereas the
        // Cyrillic key below stays plain UTF-8.
        v("say \"hi\"\n", oddKey);
        v("ключ", unicodeKey);
    }
};

// Starts with values that are not empty, so that leftovers show: a reader that appended to list
// would give {9, 9, 1} for [1], and one that skipped an empty string would leave name at "unset".
struct Defaults {
    std::vector<int> list = {9, 9};
    std::string name = "unset";

    template <class V>
    void Fields(V& v) {
        v("list", list);
        v("name", name);
    }
    bool operator==(const Defaults&) const = default;
};

TEST(JsonRecord, WritesFieldsInDeclarationOrderAndReadsThemBack) {
    const Shelf shelf{
        true,
        5000000000,
        {{{3, "Milk \"fresh\"", 1, 12.34f}, 0.5f, 4}, {{7, "Ñandú eggs\n", 2, 30.0f}, 1.25f, 0}},
        {{}, {0.1f, 2.0f}},
        {true, false}};
    // Inside the raw strings, \" and \n are two-character JSON escapes, while Ñ and ú stand
    // unescaped. The serial does not fit in 32 bits, and the empty row of the grid has to survive
    // as [].
    const std::string text =
        R"({"open":true,"serial":5000000000,"items":[)"
        R"({"itemInfo":{"ID":3,"itemName":"Milk \"fresh\"","shelfType":1,"price":12.34},"itemProfit":0.5,"itemCount":4},)"
        R"({"itemInfo":{"ID":7,"itemName":"Ñandú eggs\n","shelfType":2,"price":30.0},"itemProfit":1.25,"itemCount":0}],)"
        R"("grid":[[],[0.1,2.0]],"lit":[true,false]})";
    EXPECT_EQ(rt::ToJsonText(shelf), text);
    auto parsed = rt::ParseJsonRecord<Shelf>(text);
    // An ASSERT, because value() below needs a successful parse; on failure the test ends here and
    // prints the parser's message.
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed.value(), shelf);
}

TEST(JsonRecord, FloatsPrintInTheirShortestRoundTripForm) {
    // A float holds only the nearest value to 12.34, yet the text shows just the digits needed to
    // get that float back. Whole numbers keep a ".0", as in 30.0, and 16777216 (2 to the power 24)
    // is already printed with an exponent.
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
        // Compared exactly, without a tolerance, since the printed digits must lead back to the
        // same float.
        EXPECT_EQ(parsed.value().price, value) << text;
    }
}

TEST(JsonRecord, IgnoresUnknownKeysAndTakesIntegersForFloats) {
    // The unknown keys sit at two levels, and extra holds an array that has to be skipped whole.
    // The price 3 and the itemProfit 1 have no decimal point but land in float fields.
    auto parsed = rt::ParseJsonRecord<ShelfItemRecord>(
        R"({"note":"x","itemInfo":{"ID":2,"itemName":"Tea","shelfType":1,"price":3,"extra":[]},"itemProfit":1,"itemCount":4})");
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed.value(), (ShelfItemRecord{{2, "Tea", 1, 3.0f}, 1.0f, 4}));
}

TEST(JsonRecord, InvalidUtf8IsReplacedNotThrown) {
    // The byte 0xff cannot occur in UTF-8, so it is written as EF BF BD, the encoding of U+FFFD.
    // This applies to writing; texts with the same raw byte are among the malformed inputs of the
    // parsing test below.
    const std::string text = rt::ToJsonText(ItemRecord{1, "bad \xff byte", 0, 0});
    EXPECT_EQ(text, "{\"ID\":1,\"itemName\":\"bad \xEF\xBF\xBD byte\",\"shelfType\":0,\"price\":0.0}");
}

// Reduces a parse to one string: the error, or "parsed" if there was none, so an unexpected
// success shows up as a readable mismatch.
template <class T>
std::string ErrorOf(std::string_view text) {
    auto parsed = rt::ParseJsonRecord<T>(text);
    return parsed ? "parsed" : parsed.error();
}

TEST(JsonRecord, ReportsBadTextWithTheFieldPath) {
    // Offsets count bytes from 0. The text cut off after [3,1 is 14 bytes long, so its error is at
    // 14, and target[2] is the element that would follow the two already read. In the next text
    // the stray } is byte 31, after two elements of note.a. Messages ending in a colon and a space
    // leave the reason after them open, which is why the loop searches instead of comparing whole
    // strings.
    const std::pair<const char*, const char*> idCases[] = {
        {"", "not valid JSON"},
        {"not json", "not valid JSON"},
        {R"({"target":[3,1,3]} trailing)", "not valid JSON"},
        {R"({"target":[3,1)", "not valid JSON at offset 14 (target[2]): "},
        {R"({"target":[1],"note":{"a":[1,2,}]})", "not valid JSON at offset 31 (note.a[2]): "},
        {R"({"target":[1]} x)", "not valid JSON at offset 15: "},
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
    // The explicit length of 15 keeps the NUL, which is byte 14, in the input. A plain C string,
    // as in the table above, would end before it and parse without error.
    EXPECT_EQ(ErrorOf<IdList>(std::string("{\"target\":[1]}\0", 15)),
              "not valid JSON at offset 14: NUL byte after the value.");
    // The text consists of open brackets only, so the error comes at its end, offset 10000. It is
    // reported as invalid JSON although the record expects an object, so the syntax error outranks
    // the type mismatch. The second text puts the same nesting under a key the record ignores.
    const std::string deep(10000, '[');
    EXPECT_NE(ErrorOf<IdList>(deep).find("not valid JSON at offset 10000 ([0][0]"), std::string::npos);
    EXPECT_NE(ErrorOf<IdList>(R"({"target":[],"note":)" + deep).find("not valid JSON"), std::string::npos);

    // The largest float is about 3.4e38, so both numbers are valid JSON but do not fit. The
    // message repeats the number as the text spells it.
    EXPECT_EQ(ErrorOf<Price>(R"({"price":1e39})"), "price: 1e39 is out of range");
    EXPECT_EQ(ErrorOf<Price>(R"({"price":-3.5e38})"), "price: -3.5e38 is out of range");

    const std::string item =
        R"({"itemInfo":{"ID":1,"itemName":"Tea","shelfType":0,"price":2},"itemProfit":1,"itemCount":1})";
    // Some texts hold more than one mistake, and the expected message shows which is reported. The
    // second item with the price "free" also lacks itemProfit and itemCount, but the wrong type
    // wins. An itemInfo with only an ID lacks three fields, and itemName is the first of them in
    // field order.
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

// What Json::dump prints for the tree of the same record.
template <class T>
std::string TreeText(const T& record) {
    // The indent of -1 puts everything on one line without spaces, false leaves non-ASCII
    // characters unescaped, and replace substitutes U+FFFD for invalid UTF-8 where dump would
    // otherwise throw.
    return rt::ToJson(record).dump(-1, ' ', false, rt::Json::error_handler_t::replace);
}

TEST(JsonRecord, TextIsByteForByteTheTreeDump) {
    using Limits = std::numeric_limits<float>;
    Sample sample;
    // Covers the short escapes, control characters without one, and several kinds of invalid
    // UTF-8: a stray byte, an overlong form, an encoded surrogate and a sequence cut short. The
    // count of 11 takes in the literal's terminator, so that string has one NUL inside and another
    // at its end.
    sample.texts = {"",
                    "plain",
                    "quote \"",
                    "backslash \\",
                    "slash /",
                    "\b\f\n\r\t",
                    "\x01\x1f\x7f",
                    std::string("nul\0inside", 11),
                    "Ñandú 中文 😀",
                    "bad \xff byte",
                    "overlong \xc0\xaf",
                    "surrogate \xed\xa0\x80",
                    "cut short \xe2\x82"};
    // Includes negative zero, whose sign must be kept, and the smallest and largest floats. JSON
    // has no infinity or NaN; dump prints null for them, so the direct writer has to do the same.
    sample.numbers = {0.1f,
                      30.0f,
                      12.34f,
                      1e-7f,
                      16777216.0f,
                      -0.0f,
                      1.0f / 3.0f,
                      Limits::denorm_min(),
                      Limits::max(),
                      Limits::lowest(),
                      Limits::infinity(),
                      Limits::quiet_NaN()};
    // Each integer sits at an end of its type's range, where a detour through a wrong type would
    // show: the largest uint64 would become -1 as an int64.
    sample.large = std::numeric_limits<std::int64_t>::min();
    sample.largeUnsigned = std::numeric_limits<std::uint64_t>::max();
    sample.tiny = -128;
    sample.byte = 255;
    sample.letter = 'a';
    sample.grid = {{}, {2.5f}, {}};
    sample.items = {{{3, "Milk", 1, 12.34f}, 0.5f, 4}};
    sample.flags = {true, false, true};
    sample.nothings = {{}, {}};

    // The untouched Sample covers empty arrays and zeros, the filled one the values above.
    for (const Sample& record : {Sample{}, sample}) {
        EXPECT_EQ(rt::ToJsonText(record), TreeText(record));
    }
    EXPECT_EQ(rt::ToJsonText(NoFields{}), "{}");
}

// The tree path (ParseJson, then FromJson) as the reference for ParseJsonRecord.
template <class T>
rt::Result<T> ParseThroughTree(std::string_view text) {
    // Both kinds of exception become a failed Result. A duplicate key keeps its message unchanged,
    // while other JSON errors get the "not valid JSON" prefix that ExpectParsedLikeTheTree looks
    // for.
    try {
        return rt::FromJson<T>(rt::ParseJson(text));
    } catch (const rt::JsonDuplicateKey& error) {
        return rt::Result<T>::Failure(error.what());
    } catch (const rt::Json::exception& error) {
        return rt::Result<T>::Failure(std::string("not valid JSON: ") + error.what());
    }
}

// Runs one text through both readers and requires the same outcome: equal records, or matching
// errors.
template <class T>
void ExpectParsedLikeTheTree(std::string_view text) {
    SCOPED_TRACE(std::string(text));
    auto direct = rt::ParseJsonRecord<T>(text);
    auto tree = ParseThroughTree<T>(text);
    // If the two disagree, the message printed is that of the reader that failed.
    ASSERT_EQ(direct.ok(), tree.ok()) << (direct ? tree.error() : direct.error());
    if (direct) {
        EXPECT_TRUE(direct.value() == tree.value());
    } else if (tree.error().starts_with("not valid JSON")) {
        // For malformed text only the prefix has to agree, as the two readers may word the reason
        // differently. Field errors and duplicate keys must match to the letter.
        EXPECT_TRUE(direct.error().starts_with("not valid JSON")) << direct.error();
    } else {
        EXPECT_EQ(direct.error(), tree.error());
    }
}

TEST(JsonRecord, ParsesTextAsTheTreeDoes) {
    const std::string item =
        R"({"itemInfo":{"ID":1,"itemName":"Tea","shelfType":0,"price":2},"itemProfit":1,"itemCount":1})";
    // Begins with a key and closes the object, so whatever is put before it must open the object
    // and end in a comma.
    const std::string tail = R"("items":[],"grid":[],"lit":[]})";
    // Several numbers sit at a limit: 16777217 has no exact float, 1e-50 is too small for one,
    // 18446744073709551615 is beyond int64, and 2147483648 is one more than a 32-bit int holds. No
    // outcome is written down here; the tree path decides whether each text is accepted.
    const std::string shelfTexts[] = {
        // Accepted: layout, escapes, key order, unknown keys, number forms.
        " \t\n\r{ \"open\" : true , \"serial\" : -0 , \"items\" : [ ] , \"grid\" : [ [ ] ] , \"lit\" : [ ] "
        "} ",
        "\xEF\xBB\xBF{\"open\":true,\"serial\":1," + tail,
        R"({"lit":[false,true],"grid":[[1E+2,-0.0e-0,1e-50,16777217,99999999999999999999]],"items":[)" +
            item + R"(],"serial":-9223372036854775808,"open":false})",
        R"({"x":{"y":[null,{},[],"\u0000",1.5e30,-1]},"open":true,"serial":1,)" + tail,
        R"({"open":true,"serial":1,"items":[{"itemInfo":{"ID":1,"itemName":"\u00d1and\u00fa \ud83d\ude00 \/\"\\","shelfType":0,"price":2},"itemProfit":1,"itemCount":1}],"grid":[],"lit":[]})",
        // Field errors.
        R"({"open":1,"serial":1,)" + tail,
        R"({"open":true,"serial":1.5,)" + tail,
        R"({"open":true,"serial":18446744073709551615,)" + tail,
        R"({"open":true,"serial":1,"items":null,"grid":[],"lit":[]})",
        R"({"open":true,"serial":1,"items":[{"itemInfo":{"ID":2147483648}}],"grid":[],"lit":[]})",
        R"({"open":true,"serial":1,"items":[{"itemProfit":1,"itemCount":1}],"grid":[],"lit":[]})",
        R"({"open":true,"serial":1,"items":[],"grid":[[1,"2"]],"lit":[]})",
        R"({"open":true,"serial":1,"items":[],"grid":[],"lit":[true,0]})",
        R"({"serial":1,"items":[],"grid":[],"lit":[]})",
        // Keys given twice.
        R"({"open":true,"open":false,"serial":1,"serial":2,"items":[)" + item +
            R"(],"items":[],"grid":[],"lit":[]})",
        // Malformed, also behind a field error, a key given twice or inside a key the record ignores.
        R"({"open":1,"serial":1,)" + tail + " x",
        R"({"open":true,"open":true,"serial":1,)" + tail + " x",
        R"({"x":01,"open":true,"serial":1,)" + tail,
        R"({"x":1.,"open":true,"serial":1,)" + tail,
        R"({"x":.5,"open":true,"serial":1,)" + tail,
        R"({"x":+1,"open":true,"serial":1,)" + tail,
        R"({"x":NaN,"open":true,"serial":1,)" + tail,
        R"({"x":'a',"open":true,"serial":1,)" + tail,
        R"({"x":"\udc00","open":true,"serial":1,)" + tail,
        R"({"x":"\ud800","open":true,"serial":1,)" + tail,
        R"({"x":"\ud800\u0041","open":true,"serial":1,)" + tail,
        R"({"x":"\q","open":true,"serial":1,)" + tail,
        "{\"x\":\"\xff\",\"open\":true,\"serial\":1," + tail,
        "{\"x\":\"\xed\xa0\x80\",\"open\":true,\"serial\":1," + tail,
        "{\"x\":\"\xc0\xaf\",\"open\":true,\"serial\":1," + tail,
        "{\"x\":\"tab\there\",\"open\":true,\"serial\":1," + tail,
        "{\"\xff\":1,\"open\":true,\"serial\":1," + tail,
        R"({"x":[1,],"open":true,"serial":1,)" + tail,
        R"({"x" 1,"open":true,"serial":1,)" + tail,
        R"({"x":1 /* note */,"open":true,"serial":1,)" + tail,
        R"({"open":true,"serial":1,"items":[],"grid":[],"lit":[]},)",
    };
    for (const auto& text : shelfTexts) ExpectParsedLikeTheTree<Shelf>(text);

    // The last text leaves out name, so the readers must also agree on a field that has a default
    // but no key.
    for (const char* text : {R"({"list":[1],"name":"set"})", R"({"list":[],"name":""})", R"({"list":[1]})"}) {
        ExpectParsedLikeTheTree<Defaults>(text);
    }
}

TEST(JsonRecord, BothReadersRefuseAKeyGivenTwiceNamingTheObjectAndTheKey) {
    const std::string item =
        R"({"itemInfo":{"ID":1,"itemName":"Tea","shelfType":0,"price":2},"itemProfit":1,"itemCount":1})";
    const std::string head = R"({"open":true,"serial":1,)";
    const std::string tail = R"("grid":[],"lit":[]})";
    // The path names the object that holds the repeat and the key follows in quotes, so a repeat
    // in the outermost object has no path at all. Repeats need not be neighbours: in items[1] a
    // whole itemInfo lies between the two itemCount keys. A key with quotes in it is shown
    // escaped.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"open":true,"serial":1,"open":true,"items":[],)" + tail, R"(duplicate key "open")"},
        {head + R"("items":[],"items":[],)" + tail, R"(duplicate key "items")"},
        {head +
             R"("items":[{"itemInfo":{"ID":1,"itemName":"Tea","price":2,"shelfType":0,"price":3},)"
             R"("itemProfit":1,"itemCount":1}],)" +
             tail,
         R"(items[0].itemInfo: duplicate key "price")"},
        {head + R"("items":[)" + item +
             R"(,{"itemCount":1,"itemInfo":{"ID":1,"itemName":"Tea","shelfType":0,)"
             R"("price":2},"itemProfit":1,"itemCount":2}],)" +
             tail,
         R"(items[1]: duplicate key "itemCount")"},
        // Keys the record does not list, and objects inside them.
        {R"({"note":1,"open":true,"note":2,"serial":1,"items":[],)" + tail, R"(duplicate key "note")"},
        {R"({"x":{"y":[{},[{"a":1,"a":2}]]},"open":true,"serial":1,"items":[],)" + tail,
         R"(x.y[1][0]: duplicate key "a")"},
        {head +
             R"("items":[{"itemInfo":{"ID":1,"itemName":"Tea","shelfType":0,"price":2,"say \"hi\"":0,)"
             R"("say \"hi\"":1},"itemProfit":1,"itemCount":1}],)" +
             tail,
         R"(items[0].itemInfo: duplicate key "say \"hi\"")"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ErrorOf<Shelf>(text), error);
        const auto tree = ParseThroughTree<Shelf>(text);
        EXPECT_EQ(tree ? "parsed" : tree.error(), error);
    }
    // A field beyond the first word of the reader's seen-field bits.
    std::string wide = rt::ToJsonText(WideRecord{});
    // Inserting before the last character puts the extra key just inside the closing brace, after
    // the f69 already written.
    wide.insert(wide.size() - 1, R"(,"f69":0)");
    EXPECT_EQ(ErrorOf<WideRecord>(wide), R"(duplicate key "f69")");
}

TEST(JsonRecord, TheSameKeyInDifferentObjectsIsNoRepeat) {
    // open and serial return inside x, and again in the objects of its array, while both items use
    // the same keys. Seen keys therefore have to be tracked per object; one set for the whole text
    // would refuse this input.
    const std::string text =
        R"({"open":true,"serial":1,"x":{"open":false,"serial":[{"open":1},{"open":2}]},"items":[)"
        R"({"itemInfo":{"ID":1,"itemName":"Tea","shelfType":0,"price":2},"itemProfit":1,"itemCount":1},)"
        R"({"itemInfo":{"ID":2,"itemName":"Jam","shelfType":0,"price":3},"itemProfit":1,"itemCount":2}],)"
        R"("grid":[],"lit":[]})";
    auto parsed = rt::ParseJsonRecord<Shelf>(text);
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed.value().items.size(), 2u);
    ExpectParsedLikeTheTree<Shelf>(text);
}

TEST(JsonRecord, RecordsWithManyFieldsReportTheMissingOne) {
    WideRecord wide;
    // Giving each field its own value exposes mixed-up fields: index 69 must read back as 69 * 3 =
    // 207.
    for (int i = 0; i < WideRecord::kCount; ++i) wide.values[i] = i * 3;
    const std::string text = rt::ToJsonText(wide);
    auto parsed = rt::ParseJsonRecord<WideRecord>(text);
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed.value().values[69], 207);

    // With 64 seen-field bits to a word, f3 falls in the first word, f64 is the first bit of the
    // second, and f69 lies further in.
    for (const char* name : {"f3", "f64", "f69"}) {
        std::string without = text;
        // Renames the key instead of cutting the field out: "f3" becomes "_f3", which is ignored
        // as unknown, so f3 counts as missing. Searching with both quotes keeps f3 from matching
        // f30.
        without.replace(without.find(std::string("\"") + name + "\""), 1, "\"_");
        EXPECT_EQ(ErrorOf<WideRecord>(without), std::string(name) + ": missing field") << without;
    }
}

}  // namespace
