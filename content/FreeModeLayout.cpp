/*
 * Turns the JSON description of the street and the store into a FreeModeLayout and checks the
 * values as it reads them. Load fetches the file and passes it to Parse, which walks the document
 * section by section; each helper gets a reader for its own object and returns a filled struct.
 * Nothing stops at the first problem: a failed check is recorded on the reader, reading goes on,
 * and Parse asks the file's reader once at the end. Checks therefore test ok() first, so that a
 * value left by a failed read isn't judged as well.
 */
#include "content/FreeModeLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "content/DataFile.h"
#include "content/JsonReader.h"

namespace content {
namespace {

// Zero is refused along with negative numbers, and so is a NaN, because it compares false.
bool AboveZero(float value) {
    return value > 0.0f;
}

template <glm::length_t N>
bool AboveZero(const glm::vec<N, float>& value) {
    // One component at or below 0 is enough to refuse the whole vector: (0.5, 0) fails.
    return glm::all(glm::greaterThan(value, glm::vec<N, float>(0.0f)));
}

// `value`, read from `key`, after checking that each of its numbers is above 0.
template <typename T>
T Positive(JsonReader& reader, std::string_view key, T value) {
    // The value is returned even when it is refused, so the caller carries on with it; what stops
    // it from being used is the error Parse finds at the end.
    if (reader.ok() && !AboveZero(value)) reader.Fail(std::string(key) + " must be above 0");
    return value;
}

float PositiveNumber(JsonReader& reader, std::string_view key) {
    // The number is read while the arguments are evaluated, so by the time Positive tests ok() it
    // already reflects this read.
    return Positive(reader, key, reader.Number(key));
}

rt::Vec2 PositiveVec2(JsonReader& reader, std::string_view key) {
    return Positive(reader, key, reader.Vec2(key));
}

rt::Vec3 PositiveVec3(JsonReader& reader, std::string_view key) {
    return Positive(reader, key, reader.Vec3(key));
}

// The points under `key`, at least one.
std::vector<rt::Vec2> Points(JsonReader& reader, std::string_view key) {
    std::vector<rt::Vec2> points = reader.Vec2List(key);
    // A list that couldn't be read may be empty too; the ok() test keeps that from being reported
    // as an empty list.
    if (reader.ok() && points.empty()) reader.Fail(std::string(key) + " is empty");
    return points;
}

// The optional texture under `key` ({"name": "tiles", "scale": 0.6}); none when the key is absent.
SurfaceLook ReadSurface(JsonReader& parent, std::string_view key) {
    // Leaving the key out is allowed and gives a default SurfaceLook. Once the key is there, both
    // name and scale are required.
    if (!parent.Has(key)) return {};
    JsonReader look = parent.Object(key);
    const std::string name = look.String("name");
    const float scale = PositiveNumber(look, "scale");
    const std::optional<rt::Surface> surface = rt::SurfaceNamed(name);
    if (look.ok() && !surface) look.Fail("\"" + name + "\" is not a surface");
    // An unknown name has been recorded as a failure above; falling back to None just keeps this
    // line from reading an empty optional.
    return {surface.value_or(rt::Surface::None), scale};
}

// The five measures have to be above 0, while the four colours are read as names.
ShelfFrameLayout ReadShelfFrame(JsonReader frame) {
    ShelfFrameLayout layout;
    layout.plinth = PositiveNumber(frame, "plinth");
    layout.board = PositiveNumber(frame, "board");
    layout.upright = PositiveNumber(frame, "upright");
    layout.back = PositiveNumber(frame, "back");
    layout.rail = PositiveNumber(frame, "rail");
    layout.wood = frame.ColorName("wood");
    layout.panel = frame.ColorName("panel");
    layout.plinthColor = frame.ColorName("plinthColor");
    layout.railColor = frame.ColorName("railColor");
    return layout;
}

// The boards under `key`, each above the one before and under the shelf's top, with at least one slot.
std::vector<ShelfBoardLayout> ReadShelfBoards(JsonReader& shelves, std::string_view key, float shelfHeight) {
    std::vector<ShelfBoardLayout> boards;
    // Starting from 0 means the first board must be above the floor of the shelf. On a shelf 1.8
    // high, tops of 0.4, 0.9 and 1.4 pass; 0.4 twice fails at the second board, and 1.8 fails for
    // reaching the shelf's top.
    float below = 0.0f;
    for (JsonReader board : shelves.Objects(key)) {
        const ShelfBoardLayout read{board.Number("top"), board.Vec2List("slots")};
        if (board.ok() && (read.top <= below || read.top >= shelfHeight))
            board.Fail("top must be above the board below and under the shelf's height");
        // This moves on even after a failure, so each board is compared with the one listed just
        // before it. The boards must therefore be listed from the bottom up.
        below = read.top;
        boards.push_back(read);
    }
    // A single board may go without slots as long as another has some. all_of is also true for an
    // empty list, so a shelf with no boards is refused by the same check.
    const bool slotless =
        std::ranges::all_of(boards, [](const ShelfBoardLayout& b) { return b.slots.empty(); });
    if (shelves.ok() && slotless) shelves.Fail(std::string(key) + " has no slot");
    return boards;
}

ShelfGridLayout ReadShelves(JsonReader shelves) {
    ShelfGridLayout layout;
    // The size has to be read before the boards, as its y is the limit their tops are checked
    // against.
    layout.size = PositiveVec3(shelves, "size");
    layout.minimumCount = shelves.Integer("minimumCount");
    layout.columns = shelves.Numbers("columns");
    if (shelves.ok() && layout.columns.empty()) shelves.Fail("columns is empty");
    layout.backWallGap = shelves.Number("backWallGap");
    // This is a position and may be zero or negative, unlike the spacing and the distance below.
    layout.middleRowZ = shelves.Number("middleRowZ");
    layout.rowSpacing = PositiveNumber(shelves, "rowSpacing");
    layout.customerDistance = PositiveNumber(shelves, "customerDistance");
    layout.frame = ReadShelfFrame(shelves.Object("frame"));
    // Boxed and whole units have separate sets of boards, and each set must have a slot of its own
    // within the same shelf height.
    layout.boxedUnits = ReadShelfBoards(shelves, "boxedUnits", layout.size.y);
    layout.wholeUnits = ReadShelfBoards(shelves, "wholeUnits", layout.size.y);
    return layout;
}

CounterCameraLayout ReadCounterCamera(JsonReader camera) {
    CounterCameraLayout layout{camera.Vec3("at"), camera.Vec3("turn"), camera.Number("fieldOfView")};
    // Both ends are excluded: 0 and 180 are refused. Writing it as a negated range refuses a NaN
    // too.
    if (camera.ok() && !(layout.fieldOfView > 0.0f && layout.fieldOfView < 180.0f))
        camera.Fail("fieldOfView must be between 0 and 180");
    return layout;
}

QueueLayout ReadQueue(JsonReader queue) {
    // The values go into the struct by position, and a braced list is evaluated from left to
    // right, so they are also read in this order. The other braced lists in these readers work the
    // same way, and reordering a struct's fields would silently mix up its numbers.
    QueueLayout layout{queue.Integer("places"), queue.Number("fromCounter"), PositiveNumber(queue, "spacing"),
                       queue.Number("turn")};
    if (queue.ok() && layout.places < 1) queue.Fail("places must be at least 1");
    // 0 is accepted and 90 is not, so 89.5 is still a valid turn.
    if (queue.ok() && !(layout.turn >= 0.0f && layout.turn < 90.0f))
        queue.Fail("turn must be from 0 to under 90");
    return layout;
}

CounterLayout ReadCounter(JsonReader counter) {
    CounterLayout layout;
    layout.x = counter.Number("x");
    layout.fromFront = counter.Number("fromFront");
    layout.size = PositiveVec3(counter, "size");
    layout.surface = PositiveNumber(counter, "surface");
    layout.camera = ReadCounterCamera(counter.Object("camera"));
    // At least one item position is required, whereas the single places below may be any pair of
    // numbers.
    layout.itemPositions = Points(counter, "itemPositions");
    // The key is "register", which C++ reserves as a keyword, hence the different name of the
    // field.
    layout.cashRegister = counter.Vec2("register");
    layout.cardTerminal = counter.Vec2("cardTerminal");
    layout.scanner = counter.Vec2("scanner");
    layout.crate = counter.Vec2("crate");
    layout.queue = ReadQueue(counter.Object("queue"));
    return layout;
}

// Reads just the part that posters and wall shelves have in common. It takes the reader by
// reference because the caller goes on to read the rest from the same object.
WallPlace ReadWallPlace(JsonReader& fitting) {
    // The wall starts as Back, so "back" needs no branch of its own below; that name is tested
    // only to tell it from an unknown one.
    WallPlace place{StoreWall::Back, fitting.Number("along"), fitting.Number("height")};
    const std::string wall = fitting.String("wall");
    if (wall == "left")
        place.wall = StoreWall::Left;
    else if (wall == "right")
        place.wall = StoreWall::Right;
    else if (wall != "back" && fitting.ok())
        fitting.Fail("wall must be back, left or right");
    return place;
}

CeilingLightsLayout ReadCeilingLights(JsonReader lights) {
    return {PositiveVec2(lights, "size"), Points(lights, "places"), lights.ColorName("color"),
            PositiveNumber(lights, "intensity"), PositiveNumber(lights, "range")};
}

StoreFittingsLayout ReadStoreFittings(JsonReader fittings) {
    StoreFittingsLayout layout;
    JsonReader mat = fittings.Object("doorMat");
    layout.doorMat = PositiveVec2(mat, "size");
    layout.doorMatColor = mat.ColorName("color");
    JsonReader skirting = fittings.Object("skirting");
    layout.skirtingHeight = PositiveNumber(skirting, "height");
    layout.skirtingColor = skirting.ColorName("color");
    layout.lights = ReadCeilingLights(fittings.Object("ceilingLights"));
    // An empty list of posters, or of wall shelves below, is accepted.
    for (JsonReader& poster : fittings.Objects("posters")) {
        layout.posters.push_back(
            {ReadWallPlace(poster), PositiveVec2(poster, "size"), poster.ColorNames("colors")});
        // The check looks at the poster just added, so it has to come after push_back. Two colours
        // are refused; three are enough for a frame, a paper and one picture colour.
        if (poster.ok() && layout.posters.back().colors.size() < 3)
            poster.Fail("colors needs a frame, a paper and at least one picture colour");
    }
    for (JsonReader& shelf : fittings.Objects("wallShelves"))
        layout.wallShelves.push_back({ReadWallPlace(shelf), PositiveNumber(shelf, "length")});
    return layout;
}

// What stands in the store and by its entrance.
void ReadFittings(JsonReader& store, StoreLayout& layout) {
    // These sections don't depend on each other, so their order here decides just the order in
    // which they are read.
    layout.shelves = ReadShelves(store.Object("shelves"));
    JsonReader sign = store.Object("sign");
    layout.sign = {sign.Number("pastDoorEdge"), sign.Number("height")};
    JsonReader bin = store.Object("dustBin");
    layout.dustBin = {bin.Number("x"), bin.Number("fromFront"), PositiveVec3(bin, "size")};
    JsonReader screen = store.Object("advertScreen");
    layout.advertScreen = {screen.Vec2("centre"), PositiveVec2(screen, "size")};
    JsonReader dealer = store.Object("dealer");
    layout.dealer = {dealer.Number("besideDoor"), dealer.Number("outFromFront"),
                     dealer.Number("groundHeight")};
    layout.counter = ReadCounter(store.Object("counter"));
    layout.fittings = ReadStoreFittings(store.Object("fittings"));
}

StoreLayout ReadStore(JsonReader store) {
    StoreLayout layout;
    layout.centre = store.Vec3("centre");
    layout.size = PositiveVec3(store, "size");
    layout.floorHeight = store.Number("floorHeight");
    layout.wall = store.Number("wall");
    JsonReader door = store.Object("door");
    // An opening is given as offset, width, top edge and bottom edge. A door starts at the floor,
    // so its height is its top and its bottom is 0; the back room's door below is filled in the
    // same way.
    layout.door = {door.Number("offset"), door.Number("width"), door.Number("height"), 0.0f};
    JsonReader windows = store.Object("windows");
    const float width = windows.Number("width");
    const float bottom = windows.Number("bottom");
    const float top = windows.Number("top");
    // The windows share one size and differ in their offset. Offsets of -2 and 2 with width 1.5,
    // bottom 0.6 and top 2.4 give {-2, 1.5, 2.4, 0.6} and {2, 1.5, 2.4, 0.6}. Note that top comes
    // before bottom in the struct, and that an empty list gives a store without windows.
    for (float offset : windows.Numbers("offsets")) layout.windows.push_back({offset, width, top, bottom});
    JsonReader backRoom = store.Object("backRoom");
    layout.backRoom.door = {backRoom.Number("doorOffset"), backRoom.Number("doorWidth"),
                            backRoom.Number("doorHeight"), 0.0f};
    layout.backRoom.depth = backRoom.Number("depth");
    layout.backRoom.length = backRoom.Number("length");
    layout.backRoom.height = backRoom.Number("height");
    layout.wallColor = store.ColorName("wallColor");
    layout.facadeColor = store.ColorName("facadeColor");
    JsonReader surfaces = store.Object("surfaces");
    // Floor, walls and facade may each be left out of "surfaces" and then get the default look.
    layout.floorSurface = ReadSurface(surfaces, "floor");
    layout.wallSurface = ReadSurface(surfaces, "walls");
    layout.facadeSurface = ReadSurface(surfaces, "facade");
    layout.baseColor = store.ColorName("baseColor");
    layout.roofColor = store.ColorName("roofColor");
    layout.floorColor = store.ColorName("floorColor");
    layout.doorColor = store.ColorName("doorColor");
    layout.signColor = store.ColorName("signColor");
    layout.letterColor = store.ColorName("letterColor");
    layout.awningColors = store.ColorNames("awningColors");
    layout.name = store.String("name");
    layout.tickerLines = store.Strings("ticker");
    // At least one awning colour is needed; the shop fronts have the same rule.
    if (store.ok() && layout.awningColors.empty()) store.Fail("awningColors is empty");
    ReadFittings(store, layout);
    return layout;
}

// Slabs, verges, blocks and planters have the same form and are read here. The name matters for
// blocks, as shop fronts refer to them by it; names aren't checked for duplicates.
std::vector<StreetBox> ReadBoxes(JsonReader& file, std::string_view key) {
    std::vector<StreetBox> boxes;
    for (JsonReader& box : file.Objects(key)) {
        boxes.push_back({box.String("name"), box.Vec3("centre"), PositiveVec3(box, "size"),
                         box.ColorName("color"), ReadSurface(box, "surface")});
    }
    return boxes;
}

// The shop fronts, each on a block of `blocks` by name.
std::vector<ShopFrontLayout> ReadShopFronts(JsonReader& file, const std::vector<StreetBox>& blocks) {
    std::vector<ShopFrontLayout> fronts;
    for (JsonReader& front : file.Objects("shopFronts")) {
        ShopFrontLayout shop{front.String("block"),          front.Number("facing"),
                             front.String("sign"),           front.ColorName("signColor"),
                             front.ColorName("letterColor"), front.ColorNames("awningColors")};
        // The name must match exactly, including case. An unknown block is caught here, so whoever
        // builds the fronts from a loaded layout can count on finding it.
        const bool known =
            std::ranges::any_of(blocks, [&](const StreetBox& b) { return b.name == shop.block; });
        if (front.ok() && !known) front.Fail("no block named \"" + shop.block + "\"");
        // Comparing floats exactly is fine here, as 1 and -1 have exact representations; 0.5 or 0
        // is refused.
        if (front.ok() && std::abs(shop.facing) != 1.0f) front.Fail("facing must be 1 or -1");
        if (front.ok() && shop.awningColors.empty()) front.Fail("awningColors is empty");
        // The move leaves `shop` empty, so it has to stay after the checks that use its fields.
        fronts.push_back(std::move(shop));
    }
    return fronts;
}

std::vector<ParkedCarLayout> ReadParkedCars(JsonReader& file) {
    std::vector<ParkedCarLayout> cars;
    for (JsonReader& car : file.Objects("parkedCars"))
        cars.push_back({car.Vec2("at"), car.Number("yaw"), car.ColorName("color")});
    return cars;
}

StreetLampLayout ReadStreetLamp(JsonReader lamp) {
    return {PositiveNumber(lamp, "height"), lamp.ColorName("color"), PositiveNumber(lamp, "intensity"),
            PositiveNumber(lamp, "range")};
}

}  // namespace

// If the file can't be read, that error is passed on as it is and Parse isn't called. Otherwise
// the result is whatever Parse makes of the document.
rt::Result<FreeModeLayout> FreeModeLayout::Load() {
    auto json = DataFile::Read(DataFile::Path(kFileName));
    if (!json) return rt::Result<FreeModeLayout>::Failure(json.error());
    return Parse(json.value(), kFileName);
}

rt::Result<FreeModeLayout> FreeModeLayout::Parse(const rt::Json& json, std::string_view source) {
    // The readers for the sections below are all obtained from this one, directly or through
    // another section.
    JsonReader file(json, std::string(source));
    FreeModeLayout layout;
    layout.sky = file.Color("sky");
    layout.sun = file.Vec3("sun");
    layout.fog = file.Vec2("fog");
    JsonReader ground = file.Object("ground");
    layout.groundSize = ground.Vec2("size");
    layout.groundColor = ground.ColorName("color");
    JsonReader player = file.Object("player");
    layout.playerFeet = player.Vec3("feet");
    layout.playerYaw = player.Number("yaw");
    // The pitch is read with a default of 0, so a layout may leave it out.
    layout.playerPitch = player.Number("pitch", 0.0f);
    layout.mapRadius = file.Object("map").Number("radius");
    layout.store = ReadStore(file.Object("store"));
    layout.slabs = ReadBoxes(file, "slabs");
    for (JsonReader& stripe : file.Objects("stripes"))
        layout.stripes.push_back({stripe.Vec2("centre"), stripe.Vec2("size")});
    layout.verges = ReadBoxes(file, "verges");
    layout.blocks = ReadBoxes(file, "blocks");
    // This has to come after the blocks are read: with an empty list, each front would be refused
    // for naming an unknown block.
    layout.shopFronts = ReadShopFronts(file, layout.blocks);
    layout.trees = file.Vec2List("trees");
    layout.planters = ReadBoxes(file, "planters");
    layout.lamps = file.Vec2List("lamps");
    layout.lamp = ReadStreetLamp(file.Object("lamp"));
    layout.parkedCars = ReadParkedCars(file);
    JsonReader clock = file.Object("clock");
    layout.clock = {clock.Integer("startHour"), clock.Integer("endHour"), clock.Number("secondsPerMinute")};
    // The end hour must be the larger number, so a day can't run past midnight: 9 to 21 passes,
    // while 9 to 9 and 22 to 6 fail. A minute must take some time, or the clock would have no
    // length to count.
    if (clock.ok() &&
        (layout.clock.endHour <= layout.clock.startHour || layout.clock.secondsPerMinute <= 0.0f))
        clock.Fail("the day must last: endHour after startHour, secondsPerMinute above 0");
    JsonReader spot = file.Object("deliverySpot");
    layout.deliverySpot = {spot.Vec3("centre"), spot.Number("yaw"), spot.Number("boxSpacing")};
    JsonReader car = file.Object("car");
    layout.car = {car.Vec3("feet"), car.Number("yaw"), car.ColorName("color")};
    // The one place where the outcome of the checks is looked at. On failure the half-filled
    // layout is dropped and just the error goes back, so a caller never sees values that were
    // refused.
    if (!file.ok()) return rt::Result<FreeModeLayout>::Failure(file.error());
    return layout;
}

}  // namespace content
