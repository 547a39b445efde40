/*
 * Builds a small room for trying out movement and buttons from numbers in a JSON file. ReadLayout
 * turns the file into a RoomLayout and checks it, and only a layout that passes reaches the
 * builders, so a bad file fails before this code makes any object. BuildRoom then makes the yard,
 * the room and the loose boxes, and BuildInterface the canvas with its controls and click counter.
 * The layout is plain data that nothing here keeps once Build returns.
 */
#include "content/TestRoomScene.h"

#include <string>
#include <vector>

#include "content/DataFile.h"
#include "content/JsonReader.h"
#include "content/Kit.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "flow/ClickCounter.h"
#include "runtime/ui/Button.h"

namespace content {
namespace {

// `position` is the middle of the box's underside, which BuildRoom raises to the centre. `mass`
// has to be above 0, which ReadLayout checks.
struct LooseBox {
    rt::Vec3 position;
    rt::Vec3 size;
    std::string color;
    float mass;
};

struct RoomLayout {
    rt::Vec3 sky;
    rt::Vec3 sun;
    rt::Vec2 yardSize;
    std::string yardColor;
    // x and z are measured between the centre lines of opposite walls, so the clear space inside
    // is one wall thickness less; y is the walls' height.
    rt::Vec3 roomSize;
    float wall = 0.0f;
    std::string floorColor, wallColor, trimColor;
    Opening doorway;
    rt::Vec3 playerFeet;
    float playerYaw = 0.0f;
    std::vector<LooseBox> boxes;
};

// Reads on through the fields without testing each one and asks file.ok() at the end. This relies
// on a failure noted by a nested reader also showing in `file`.
rt::Result<RoomLayout> ReadLayout() {
    auto json = DataFile::Read(DataFile::Path(TestRoomScene::kFileName));
    if (!json) return rt::Result<RoomLayout>::Failure(json.error());
    JsonReader file(json.value(), std::string(TestRoomScene::kFileName));
    RoomLayout layout;
    layout.sky = file.Color("sky");
    layout.sun = file.Vec3("sun");
    JsonReader yard = file.Object("yard");
    layout.yardSize = yard.Vec2("size");
    layout.yardColor = yard.ColorName("color");
    JsonReader room = file.Object("room");
    layout.roomSize = room.Vec3("size");
    layout.wall = room.Number("wall");
    layout.floorColor = room.ColorName("floorColor");
    layout.wallColor = room.ColorName("wallColor");
    layout.trimColor = room.ColorName("trimColor");
    JsonReader door = room.Object("doorway");
    // The order has to match Opening's members: offset, width, height.
    layout.doorway = {door.Number("offset"), door.Number("width"), door.Number("height")};
    JsonReader player = file.Object("player");
    layout.playerFeet = player.Vec3("feet");
    layout.playerYaw = player.Number("yaw");
    for (JsonReader& box : file.Objects("boxes")) {
        const LooseBox loose{box.Vec3("position"), box.Vec3("size"), box.ColorName("color"),
                             box.Number("mass")};
        // Tested only if the box has read well so far, so that a field that could not be read
        // keeps its own error. A mass of exactly 0 is refused too.
        if (box.ok() && loose.mass <= 0.0f) box.Fail("mass must be above 0");
        layout.boxes.push_back(loose);
    }
    // Zero or negative sizes would give walls without extent or turned inside out. The message
    // goes through `room`, so that it is reported for that part of the file.
    if (file.ok() && (layout.roomSize.x <= 0.0f || layout.roomSize.y <= 0.0f || layout.roomSize.z <= 0.0f)) {
        room.Fail("size must be above 0");
    }
    // The one place where field errors turn into a failure; a partly filled layout is dropped here
    // and never reaches the builders.
    if (!file.ok()) return rt::Result<RoomLayout>::Failure(file.error());
    return layout;
}

void BuildRoom(rt::Runtime& runtime, const RoomLayout& layout) {
    // The yard lies 0.02 below the room's floor, so the two surfaces do not flicker where they
    // overlap.
    MakeFloor(runtime, nullptr, "Yard", {0.0f, -0.02f, 0.0f}, layout.yardSize, 0.5f, Paint(layout.yardColor));
    rt::SceneObject& room = MakeGroup(runtime, nullptr, "Room");
    const rt::Vec3 size = layout.roomSize;
    MakeFloor(runtime, &room, "Floor", rt::Vec3(0.0f), {size.x, size.z}, 0.3f, Paint(layout.floorColor));
    const rt::Material wall = Paint(layout.wallColor);
    const float t = layout.wall;
    const float halfX = 0.5f * size.x;
    const float halfZ = 0.5f * size.z;
    // Walls are centred on the room's edges. The north and south ones are a thickness longer and
    // fill the corners, the other two a thickness shorter and fit between them. For a room of 8 by
    // 6 with walls of 0.2, that is 8.2 and 5.8.
    MakeWall(runtime, &room, "NorthWall", {0.0f, 0.0f, -halfZ}, 0.0f, size.x + t, size.y, t, wall,
             {layout.doorway});
    MakeWall(runtime, &room, "SouthWall", {0.0f, 0.0f, halfZ}, 0.0f, size.x + t, size.y, t, wall);
    // Turned 90 degrees, so the wall's length runs along z.
    MakeWall(runtime, &room, "WestWall", {-halfX, 0.0f, 0.0f}, 90.0f, size.z - t, size.y, t, wall);
    MakeWall(runtime, &room, "EastWall", {halfX, 0.0f, 0.0f}, 90.0f, size.z - t, size.y, t, wall);
    // A skirting band in the trim colour runs round the inside.
    const rt::Material trim = Paint(layout.trimColor);
    const float skirt = 0.14f;
    // Half a wall's thickness reaches the inner face, and 0.01 more is half the strip's depth, so
    // its back touches the wall. The north wall has no strip; one of full length would run across
    // the doorway.
    MakeDecor(runtime, &room, "SkirtSouth", {0.0f, 0.5f * skirt, halfZ - 0.5f * t - 0.01f},
              {size.x - t, skirt, 0.02f}, trim);
    MakeDecor(runtime, &room, "SkirtWest", {-halfX + 0.5f * t + 0.01f, 0.5f * skirt, 0.0f},
              {0.02f, skirt, size.z - t}, trim);
    MakeDecor(runtime, &room, "SkirtEast", {halfX - 0.5f * t - 0.01f, 0.5f * skirt, 0.0f},
              {0.02f, skirt, size.z - t}, trim);
    // A coping along the wall tops and a rug, so the room reads from any side.
    const float coping = 0.12f;
    // Twice the wall's thickness, so it overhangs by half a thickness on both sides, and it starts
    // exactly at the wall's top. The north and south pieces extend far enough to cover the outer
    // corners.
    MakeDecor(runtime, &room, "CopingNorth", {0.0f, size.y + 0.5f * coping, -halfZ},
              {size.x + 2.0f * t, coping, 2.0f * t}, trim);
    MakeDecor(runtime, &room, "CopingSouth", {0.0f, size.y + 0.5f * coping, halfZ},
              {size.x + 2.0f * t, coping, 2.0f * t}, trim);
    MakeDecor(runtime, &room, "CopingWest", {-halfX, size.y + 0.5f * coping, 0.0f},
              {2.0f * t, coping, size.z}, trim);
    MakeDecor(runtime, &room, "CopingEast", {halfX, size.y + 0.5f * coping, 0.0f}, {2.0f * t, coping, size.z},
              trim);
    // The rug's top is at 0.01 and its border's at 0.008, so the rug shows over the border, which
    // sticks out 0.15 all round.
    MakeDecor(runtime, &room, "Rug", {0.0f, 0.005f, -1.2f}, {0.36f * size.x, 0.01f, 0.3f * size.z},
              Paint("coral"));
    MakeDecor(runtime, &room, "RugBorder", {0.0f, 0.004f, -1.2f},
              {0.36f * size.x + 0.3f, 0.008f, 0.3f * size.z + 0.3f}, Paint("cream"));

    rt::SceneObject& boxes = MakeGroup(runtime, nullptr, "Boxes");
    int index = 0;
    for (const LooseBox& box : layout.boxes) {
        // Raised by half its height, as the file gives the underside: a box 0.5 tall at y = 0 gets
        // its centre at 0.25. Names count from Box1 in the file's order.
        MakeDynamicBox(runtime, &boxes, "Box" + std::to_string(++index),
                       box.position + rt::Vec3(0.0f, 0.5f * box.size.y, 0.0f), box.size, Paint(box.color),
                       box.mass);
    }
}

void BuildInterface(rt::Runtime& runtime) {
    rt::SceneObject& canvas = MakeCanvas(runtime, "HUD");
    MakeOnScreenControls(runtime, canvas);
    // Anchored to the top middle of the screen; y offsets grow downwards.
    rt::SceneObject& help =
        MakePanel(runtime, &canvas, "Help", Placement::At({0.5f, 0.0f}, {0.0f, ui::kMargin}, {900.0f, 96.0f}),
                  Palette::Ui("panel", 0.72f));
    MakeText(runtime, &help, "Text", Placement::Inset(12.0f),
             "Walk with the stick or W A S D, look by dragging", {30.0f, Palette::Ui("cream")});
    rt::SceneObject& panel =
        MakePanel(runtime, &canvas, "Counter",
                  Placement::At({0.0f, 0.0f}, {ui::kMargin, ui::kMargin}, {360.0f, 260.0f}),
                  Palette::Ui("panel", 0.8f));
    // The text shown until the counter first changes it.
    rt::Text& label =
        MakeText(runtime, &panel, "Clicks", Placement::At({0.5f, 0.0f}, {0.0f, 20.0f}, {320.0f, 70.0f}),
                 "Clicks: 0", {44.0f, Palette::Ui("white")});
    rt::Button& button = MakeButton(runtime, &panel, "PressMe",
                                    Placement::At({0.5f, 1.0f}, {0.0f, -20.0f}, {320.0f, ui::kButton}),
                                    "Press", Palette::Ui("button"));
    // The counter needs both widgets, so it is added after them and pointed at them here.
    auto& counter = panel.Add<ClickCounter>();
    counter.button = button;
    counter.label = label;
}

}  // namespace

rt::Status TestRoomScene::Build(rt::Runtime& runtime) {
    auto layout = ReadLayout();
    // Leaves before anything is created, passing on the reader's message.
    if (!layout) return rt::Status::Failure(layout.error());
    SetSky(runtime, layout->sky, 30.0f, 90.0f);
    MakeSun(runtime, layout->sun);
    BuildRoom(runtime, layout.value());
    MakePlayer(runtime, layout->playerFeet, layout->playerYaw);
    BuildInterface(runtime);
    return rt::Status::Ok();
}

}  // namespace content
