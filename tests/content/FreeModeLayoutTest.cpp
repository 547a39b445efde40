/*
 * Spoils one value at a time in the shipped free-mode layout and checks that the parser refuses it
 * with the exact message for that field. The helper reads the file afresh, overlays one piece of
 * JSON and parses the result, so each table row starts from the same good layout and no row sees
 * another's edit. The table drives a single test, and adding a case means adding a row.
 */
#include <gtest/gtest.h>

#include "content/DataFile.h"
#include "content/FreeModeLayout.h"

namespace content {
namespace {

// The shipped layout with the JSON text `value` at `pointer`, read as the game reads it.
rt::Result<FreeModeLayout> ParseShippedWith(const char* pointer, const char* value) {
    // Read anew on every call, since the edit below changes the document in place.
    auto json = DataFile::Read(DataFile::Path(FreeModeLayout::kFileName));
    // A file that can't be read also comes back as a failure, so the caller's check for failure
    // alone would pass; only the comparison of messages tells the two apart.
    if (!json) return rt::Result<FreeModeLayout>::Failure(json.error());
    // Replaces the whole value at the pointer, objects and arrays included. A missing object
    // member is created instead of refused, so a mistyped pointer would add a stray field and
    // leave the shipped value untouched.
    json.value()[rt::Json::json_pointer(pointer)] = rt::Json::parse(value);
    return FreeModeLayout::Parse(json.value(), FreeModeLayout::kFileName);
}

// Limits are tried from both sides where the rule has two: a field of view of 0 and of 180 are
// both refused, and a queue turn of -10 and of 90 fall just outside the range that takes in 0 but
// not 90.
TEST(FreeModeLayoutTest, AStoreFittingThatWouldBreakTheSceneFailsTheLoadNamingTheField) {
    // Rows that index an array count on the shipped file having that element, such as a second
    // board under boxedUnits and wholeUnits, and on its other fields being valid.
    const struct {
        const char* what;
        // A JSON pointer, where array places are plain numbers: /store/fittings/posters/0/wall is
        // reported as store.fittings.posters[0] in the message.
        const char* pointer;
        // JSON text, so a string value carries its own double quotes inside the raw literal.
        const char* value;
        // The full error, compared word for word. Its path may go deeper than the pointer:
        // replacing slots with [[0.45]] is reported at slots[0], the entry that is one number
        // short.
        const char* message;
    } cases[] = {
        {"flat shelves", "/store/shelves/size", "[1.8, 0, 0.6]",
         "free_mode.json: store.shelves: size must be above 0"},
        {"no shelf column", "/store/shelves/columns", "[]",
         "free_mode.json: store.shelves: columns is empty"},
        {"rows on top of each other", "/store/shelves/rowSpacing", "0",
         "free_mode.json: store.shelves: rowSpacing must be above 0"},
        {"customers inside the shelf", "/store/shelves/customerDistance", "-0.2",
         "free_mode.json: store.shelves: customerDistance must be above 0"},
        {"no slot for boxed units", "/store/shelves/boxedUnits", R"([{"top": 0.12, "slots": []}])",
         "free_mode.json: store.shelves: boxedUnits has no slot"},
        {"a slot without its z", "/store/shelves/wholeUnits/0/slots", "[[0.45]]",
         "free_mode.json: store.shelves.wholeUnits[0].slots[0]: expected 2 numbers"},
        {"boards out of order", "/store/shelves/boxedUnits/1/top", "0.1",
         "free_mode.json: store.shelves.boxedUnits[1]: top must be above the board below and under the "
         "shelf's height"},
        {"a board over the shelf's top", "/store/shelves/wholeUnits/1/top", "1.4",
         "free_mode.json: store.shelves.wholeUnits[1]: top must be above the board below and under the "
         "shelf's height"},
        {"flat dust bin", "/store/dustBin/size", "[0.5, 0, 0.5]",
         "free_mode.json: store.dustBin: size must be above 0"},
        {"advert without a picture", "/store/advertScreen/size", "[0, 1.2]",
         "free_mode.json: store.advertScreen: size must be above 0"},
        {"dealer with no ground", "/store/dealer", R"({"besideDoor": -2.2, "outFromFront": 1.6})",
         "free_mode.json: store.dealer.groundHeight: missing"},
        {"counter of no depth", "/store/counter/size", "[2.4, 1, 0]",
         "free_mode.json: store.counter: size must be above 0"},
        {"items laid on the floor", "/store/counter/surface", "0",
         "free_mode.json: store.counter: surface must be above 0"},
        {"a blind counter view", "/store/counter/camera/fieldOfView", "0",
         "free_mode.json: store.counter.camera: fieldOfView must be between 0 and 180"},
        {"a counter view all round", "/store/counter/camera/fieldOfView", "180",
         "free_mode.json: store.counter.camera: fieldOfView must be between 0 and 180"},
        {"nowhere to lay items out", "/store/counter/itemPositions", "[]",
         "free_mode.json: store.counter: itemPositions is empty"},
        {"no queue", "/store/counter/queue/places", "0",
         "free_mode.json: store.counter.queue: places must be at least 1"},
        {"a queue in one spot", "/store/counter/queue/spacing", "0",
         "free_mode.json: store.counter.queue: spacing must be above 0"},
        {"a queue turned back into the counter", "/store/counter/queue/turn", "-10",
         "free_mode.json: store.counter.queue: turn must be from 0 to under 90"},
        {"a queue straight out from the counter spot", "/store/counter/queue/turn", "90",
         "free_mode.json: store.counter.queue: turn must be from 0 to under 90"},
        {"a floor in a texture the game does not make", "/store/surfaces/floor",
         R"({"name": "marble", "scale": 1})",
         "free_mode.json: store.surfaces.floor: \"marble\" is not a surface"},
        {"a texture squeezed to nothing", "/store/surfaces/walls", R"({"name": "plaster", "scale": 0})",
         "free_mode.json: store.surfaces.walls: scale must be above 0"},
        {"a poster on the ceiling", "/store/fittings/posters/0/wall", R"("ceiling")",
         "free_mode.json: store.fittings.posters[0]: wall must be back, left or right"},
        {"a poster with no picture", "/store/fittings/posters/0/colors", R"(["wood", "cream"])",
         "free_mode.json: store.fittings.posters[0]: colors needs a frame, a paper and at least one picture "
         "colour"},
        {"a dark store", "/store/fittings/ceilingLights/places", "[]",
         "free_mode.json: store.fittings.ceilingLights: places is empty"},
        {"a lamp that lights nothing", "/lamp/range", "0", "free_mode.json: lamp: range must be above 0"},
        {"a shop front on no block", "/shopFronts/0/block", R"("Castle")",
         "free_mode.json: shopFronts[0]: no block named \"Castle\""},
        {"a shop front facing sideways", "/shopFronts/0/facing", "0.5",
         "free_mode.json: shopFronts[0]: facing must be 1 or -1"},
    };
    for (const auto& c : cases) {
        const auto loaded = ParseShippedWith(c.pointer, c.value);
        // Stops the whole test at the first layout that is wrongly accepted, because there is no
        // error to compare after that; a wrong message below only marks its row and lets the rest
        // run.
        ASSERT_FALSE(loaded.ok()) << c.what;
        EXPECT_EQ(loaded.error(), c.message) << c.what;
    }
}

}  // namespace
}  // namespace content
