/*
 * Turns the scene's JSON into a FreeModeLayout. Load reads the shipped file and hands it to Parse,
 * which goes through the sections with readers taken from one root JsonReader. Errors are not
 * checked after each read: the root reader is asked once at the end, so a failure noted through a
 * section's reader has to show there. On failure the partly filled layout is dropped and only the
 * error is returned.
 */
#include "content/FreeModeLayout.h"

#include "content/DataFile.h"
#include "content/JsonReader.h"

namespace content {
namespace {

StoreLayout ReadStore(JsonReader store) {
    StoreLayout layout;
    layout.centre = store.Vec3("centre");
    layout.size = store.Vec3("size");
    layout.floorHeight = store.Number("floorHeight");
    layout.wall = store.Number("wall");
    JsonReader door = store.Object("door");
    // An Opening is filled as offset, width, top, bottom, the same order as the windows below; a
    // door's bottom is 0 because it starts at the floor.
    layout.door = {door.Number("offset"), door.Number("width"), door.Number("height"), 0.0f};
    JsonReader windows = store.Object("windows");
    const float width = windows.Number("width");
    const float bottom = windows.Number("bottom");
    const float top = windows.Number("top");
    // The windows share one width, bottom and top and differ only in offset, so three offsets in
    // the file give three equal openings.
    for (float offset : windows.Numbers("offsets")) layout.windows.push_back({offset, width, top, bottom});
    JsonReader backRoom = store.Object("backRoom");
    layout.backRoom.door = {backRoom.Number("doorOffset"), backRoom.Number("doorWidth"),
                            backRoom.Number("doorHeight"), 0.0f};
    layout.backRoom.depth = backRoom.Number("depth");
    layout.backRoom.length = backRoom.Number("length");
    layout.backRoom.height = backRoom.Number("height");
    layout.wallColor = store.ColorName("wallColor");
    layout.baseColor = store.ColorName("baseColor");
    layout.roofColor = store.ColorName("roofColor");
    layout.floorColor = store.ColorName("floorColor");
    layout.doorColor = store.ColorName("doorColor");
    layout.signColor = store.ColorName("signColor");
    layout.letterColor = store.ColorName("letterColor");
    layout.awningColors = store.ColorNames("awningColors");
    layout.name = store.String("name");
    layout.tickerLines = store.Strings("ticker");
    // This check and the size check run only while no read has failed, so a value left empty by an
    // earlier error is not reported as a mistake of its own.
    if (store.ok() && layout.awningColors.empty()) store.Fail("awningColors is empty");
    if (store.ok() && glm::any(glm::lessThanEqual(layout.size, rt::Vec3(0.0f))))
        store.Fail("size must be above 0");
    return layout;
}

std::vector<StreetBox> ReadBoxes(JsonReader& file, std::string_view key) {
    std::vector<StreetBox> boxes;
    for (JsonReader& box : file.Objects(key)) {
        // Braces evaluate left to right and fill StreetBox by position, so the reads must follow
        // the order of its members.
        boxes.push_back({box.String("name"), box.Vec3("centre"), box.Vec3("size"), box.ColorName("color")});
    }
    return boxes;
}

}  // namespace

rt::Result<FreeModeLayout> FreeModeLayout::Load() {
    auto json = DataFile::Read(DataFile::Path(kFileName));
    if (!json) return rt::Result<FreeModeLayout>::Failure(json.error());
    return Parse(json.value(), kFileName);
}

rt::Result<FreeModeLayout> FreeModeLayout::Parse(const rt::Json& json, std::string_view source) {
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
    // Pitch is read with a fallback of 0, unlike the yaw above.
    layout.playerPitch = player.Number("pitch", 0.0f);
    layout.mapRadius = file.Object("map").Number("radius");
    layout.store = ReadStore(file.Object("store"));
    layout.slabs = ReadBoxes(file, "slabs");
    for (JsonReader& stripe : file.Objects("stripes"))
        layout.stripes.push_back({stripe.Vec2("centre"), stripe.Vec2("size")});
    layout.blocks = ReadBoxes(file, "blocks");
    layout.trees = file.Vec2List("trees");
    layout.lamps = file.Vec2List("lamps");
    JsonReader clock = file.Object("clock");
    layout.clock = {clock.Integer("startHour"), clock.Integer("endHour"), clock.Number("secondsPerMinute")};
    // Both hours lie on the same day: 10 to 22 passes, while 22 to 2 is refused, so a day cannot
    // run past midnight. The minute length must be positive for the clock to advance.
    if (clock.ok() &&
        (layout.clock.endHour <= layout.clock.startHour || layout.clock.secondsPerMinute <= 0.0f))
        clock.Fail("the day must last: endHour after startHour, secondsPerMinute above 0");
    JsonReader spot = file.Object("deliverySpot");
    layout.deliverySpot = {spot.Vec3("centre"), spot.Number("yaw"), spot.Number("boxSpacing")};
    JsonReader car = file.Object("car");
    layout.car = {car.Vec3("feet"), car.Number("yaw"), car.ColorName("color")};
    if (!file.ok()) return rt::Result<FreeModeLayout>::Failure(file.error());
    return layout;
}

}  // namespace content
