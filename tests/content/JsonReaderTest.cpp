/*
 * Checks how JsonReader reports bad values and reads good ones, on small JSON texts parsed in
 * memory by DataFile::Parse under the name "f.json". Reads do not report a fault to their caller:
 * the reader records it, and ok() and error() are asked afterwards. The first test runs a table of
 * faulty reads, each with a fresh reader, so no fault carries over between rows. The second makes
 * all its reads on one reader, which must stay free of faults.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/DataFile.h"
#include "content/JsonReader.h"

namespace content {
namespace {

TEST(JsonReaderTest, AFaultNamesTheFileAndThePathOfTheValue) {
    const struct {
        const char* what;
        const char* json;
        // What the read returns is dropped, since a row is judged by the recorded fault alone.
        std::function<void(JsonReader&)> read;
        const char* error;
    } cases[] = {
        {"missing key", R"({"a": 1})", [](JsonReader& r) { r.Number("b"); }, "f.json: b: missing"},
        {"text for a number", R"({"a": "x"})", [](JsonReader& r) { r.Number("a"); },
         "f.json: a: expected a number"},
        {"fraction for a whole number", R"({"a": 1.5})", [](JsonReader& r) { r.Integer("a"); },
         "f.json: a: expected a whole number"},
        {"short vector", R"({"a": [1, 2]})", [](JsonReader& r) { r.Vec3("a"); },
         "f.json: a: expected 3 numbers"},
        {"nested value", R"({"store": {"door": {}}})",
         [](JsonReader& r) { r.Object("store").Object("door").Number("width"); },
         "f.json: store.door.width: missing"},
        {"list element", R"({"boxes": [{"feet": [0, 0, 0]}, {"feet": [0]}]})",
         [](JsonReader& r) {
             // The first box has three numbers and passes, so the expected boxes[1] shows that the
             // path carries the index of the failing element, counted from 0.
             for (JsonReader& box : r.Objects("boxes")) box.Vec3("feet");
         },
         "f.json: boxes[1].feet: expected 3 numbers"},
        {"colour outside the palette", R"({"c": "neon"})", [](JsonReader& r) { r.Color("c"); },
         "f.json: c: \"neon\" is not a colour of the palette"},
        {"one bad colour in a list", R"({"c": ["cream", 3]})", [](JsonReader& r) { r.ColorNames("c"); },
         "f.json: c[1]: expected a text"},
        {"the first fault is kept", R"({"a": "x"})",
         [](JsonReader& r) {
             r.Number("a");
             // "b" is missing too, but the error must still be the one about "a".
             r.String("b");
         },
         "f.json: a: expected a number"},
        {"a check of the loader", R"({"room": {}})",
         [](JsonReader& r) { r.Object("room").Fail("too small"); }, "f.json: room: too small"},
    };
    for (const auto& c : cases) {
        auto json = DataFile::Parse(c.json, "f.json");
        // Every text is well-formed JSON, so a parse failure ends the whole test, while a failed
        // EXPECT below lets the remaining rows run.
        ASSERT_TRUE(json.ok()) << c.what;
        JsonReader reader(json.value(), "f.json");
        c.read(reader);
        EXPECT_FALSE(reader.ok()) << c.what;
        EXPECT_EQ(reader.error(), c.error) << c.what;
    }
}

TEST(JsonReaderTest, SoundValuesReadAndOptionalOnesFallBack) {
    auto json = DataFile::Parse(R"({"n": 2.5, "i": 3, "v": [1, 2, 3], "c": "cream", "p": [[1, 2], [3, 4]]})",
                                "f.json");
    ASSERT_TRUE(json.ok());
    JsonReader reader(json.value(), "f.json");
    EXPECT_EQ(reader.Number("n"), 2.5f);
    // With a fallback given, a missing key yields 7 and is no fault, unlike the one-argument
    // Number("b") in the table above.
    EXPECT_EQ(reader.Number("absent", 7.0f), 7.0f);
    EXPECT_EQ(reader.Integer("i"), 3);
    EXPECT_EQ(reader.Vec3("v"), rt::Vec3(1, 2, 3));
    EXPECT_EQ(reader.ColorName("c"), "cream");
    EXPECT_EQ(reader.Vec2List("p").size(), 2u);
    // One check at the end covers all the reads, because a fault stays recorded once made.
    EXPECT_TRUE(reader.ok()) << reader.error();
}

}  // namespace
}  // namespace content
