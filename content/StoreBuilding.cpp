#include "content/StoreBuilding.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/Kit.h"
#include "content/Palette.h"
#include "content/StoreFittings.h"
#include "effects/TextLooper.h"
#include "interaction/Door.h"
#include "runtime/core/Layers.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/BlockText.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/ui/Minimap.h"
#include "runtime/ui/Text.h"
#include "state/NightLight.h"
#include "store/Doors.h"

namespace content {
namespace {

rt::Material PlasterWall(const StoreLayout& store) {
    return WithSurface(Paint(store.wallColor), store.wallSurface.surface, store.wallSurface.scale);
}

// A striped awning leaning out over an opening in the front wall, its stripes in one mesh.
void MakeAwning(rt::Runtime& runtime, rt::SceneObject& parent, const StoreLayout& store, const Opening& over,
                const std::string& name) {
    const float depth = 1.1f;
    rt::SceneObject& awning = MakeGroup(
        runtime, &parent, name, {over.offset, over.top + 0.45f, 0.5f * store.size.z + 0.5f * depth * 0.94f},
        {22.0f, 0.0f, 0.0f});
    const int stripes = std::max(3, static_cast<int>(over.width / 0.45f));
    const float width = (over.width + 0.4f) / static_cast<float>(stripes);
    std::vector<BoxPart> parts;
    for (int i = 0; i < stripes; ++i) {
        const std::string& color =
            store.awningColors[static_cast<std::size_t>(i) % store.awningColors.size()];
        parts.push_back({{-0.5f * (over.width + 0.4f) + (static_cast<float>(i) + 0.5f) * width, 0.0f, 0.0f},
                         {width, 0.05f, depth},
                         Palette::Linear(color)});
    }
    awning.Add<rt::MeshRenderer>().mesh = MergedBoxes(parts);
    awning.Get<rt::MeshRenderer>()->materials = {VertexPaint()};
}

// The double doors in the door opening: two leaves hinged at the opening's sides that swing open, and the
// box collider of the closed pair on the Doors object (off while open, so the player walks through).
void MakeEntrance(rt::Runtime& runtime, rt::SceneObject& walls, const StoreLayout& store,
                  rt::SceneObject* interactButton) {
    const Opening& door = store.door;
    const float thickness = 0.12f;
    rt::SceneObject& doors =
        MakeGroup(runtime, &walls, "Doors", {door.offset, 0.5f * door.top, 0.5f * store.size.z});
    doors.SetLayer(rt::Layers::NameToLayer("Interactable"));
    doors.Add<rt::BoxCollider>().size = {door.width, door.top, thickness};
    auto& pair = doors.Add<Doors>();
    pair.interactButton = interactButton;
    const float leaf = 0.5f * door.width;
    for (const float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        rt::SceneObject& hinge =
            MakeGroup(runtime, &doors, left ? "LeftDoor" : "RightDoor", {side * leaf, 0.0f, 0.0f});
        const float middle = -side * 0.5f * leaf;
        rt::SceneObject& panel = MakeDecor(runtime, &hinge, "Leaf", {middle, 0.0f, 0.0f},
                                           {leaf - 0.02f, door.top, thickness}, Paint(store.doorColor));
        MakeDecor(runtime, &panel, "Glass", {0.0f, 0.18f * door.top, 0.065f},
                  {0.7f * leaf, 0.4f * door.top, 0.02f}, Paint("glass", 0.15f));
        MakeDecor(runtime, &panel, "Handle", {-middle * 0.8f, 0.0f, 0.09f}, {0.05f, 0.4f, 0.05f},
                  Paint("charcoal"));
        (left ? pair.leftDoor : pair.rightDoor) = hinge;
    }
}

// A strip under the sign whose lit letters cycle through the store's lines (TextLooper on a Text drawn in
// the world as block letters).
void MakeTicker(rt::Runtime& runtime, rt::SceneObject& walls, const StoreLayout& store, float signHeight) {
    rt::SceneObject& strip =
        MakeDecor(runtime, &walls, "Ticker", {0.0f, signHeight - 0.78f, 0.5f * store.size.z + 0.2f},
                  {4.6f, 0.34f, 0.08f}, Paint("ink"));
    // The strip's front face is 0.04 m from its centre, so the letters at 0.05 stand clear of it.
    rt::SceneObject& line = MakeGroup(runtime, &strip, "Line", {0.0f, 0.0f, 0.05f});
    line.Add<rt::MeshRenderer>().materials = {Paint("coin", 0.8f)};
    auto& text = line.Add<rt::Text>();
    line.Add<rt::BlockText>().pixel = 0.04f;
    auto& looper = line.Add<TextLooper>();
    looper.uiText = text;
    looper.texts = store.tickerLines;
    looper.displayDuration = 3.0f;
}

void MakeFront(rt::Runtime& runtime, rt::SceneObject& walls, const StoreLayout& store,
               rt::SceneObject* interactButton) {
    const rt::Vec3 s = store.size;
    const float front = 0.5f * s.z;
    std::vector<Opening> openings = store.windows;
    openings.push_back(store.door);
    const SurfaceLook& brick = store.facadeSurface;
    MakeWall(runtime, &walls, "FrontWall", {0.0f, 0.0f, front}, 0.0f, s.x + store.wall, s.y, store.wall,
             WithSurface(Paint(store.facadeColor), brick.surface, brick.scale), openings);

    MakeEntrance(runtime, walls, store, interactButton);

    for (std::size_t i = 0; i < store.windows.size(); ++i) {
        const Opening& window = store.windows[i];
        const std::string name = "Window" + std::to_string(i + 1);
        const float height = window.top - window.bottom;
        // The pane is solid but not drawn, so that the street shows through from inside and the store
        // from outside; the frame and its glazing bar mark the glass.
        rt::SceneObject& pane =
            MakeGroup(runtime, &walls, name, {window.offset, window.bottom + 0.5f * height, front});
        auto& glass = pane.Add<rt::BoxCollider>();
        glass.size = {window.width, height, 0.06f};
        glass.navRole = rt::NavRole::Obstacle;
        std::vector<BoxPart> frame = {
            {{0.0f, 0.5f * height, 0.0f}, {window.width + 0.16f, 0.1f, 0.1f}},
            {{0.0f, -0.5f * height, 0.05f}, {window.width + 0.3f, 0.1f, 0.25f}},
            {{0.5f * window.width, 0.0f, 0.0f}, {0.1f, height, 0.1f}},
            {{-0.5f * window.width, 0.0f, 0.0f}, {0.1f, height, 0.1f}},
            {{0.0f, 0.0f, 0.0f}, {0.06f, height, 0.08f}},
        };
        auto& renderer = MakeGroup(runtime, &walls, name + "Frame",
                                   {window.offset, window.bottom + 0.5f * height, front + 0.05f})
                             .Add<rt::MeshRenderer>();
        renderer.mesh = MergedBoxes(frame);
        renderer.materials = {Paint(store.baseColor)};
        MakeAwning(runtime, walls, store, window, name + "Awning");
    }

    rt::SceneObject& sign = MakeDecor(runtime, &walls, "Sign", {0.0f, s.y - 0.72f, front + 0.2f},
                                      {6.2f, 1.1f, 0.16f}, Paint(store.signColor));
    MakeDecor(runtime, &sign, "Edge", {0.0f, 0.0f, -0.02f}, {6.4f, 1.3f, 0.12f}, Paint(store.baseColor));
    // The sign lights up after dark: the letters brightly, the board a little.
    sign.Add<NightLight>().glow = 0.35f;
    MakeBlockLetters(runtime, &sign, "Letters", store.name, {0.0f, 0.0f, 0.1f}, 0.15f,
                     Paint(store.letterColor))
        .Add<NightLight>()
        .glow = 1.2f;
    MakeTicker(runtime, walls, store, sign.localPosition().y);
}

// The single door of the back room, in the left wall's opening: the leaf turns on its hinge at the
// opening's front edge, resting along the wall. Door, collider and leaf turn together, so the door stays
// focusable and solid wherever it stands, and the opening is free once it is open.
void MakeBackRoomDoor(rt::Runtime& runtime, rt::SceneObject& walls, const StoreLayout& store,
                      rt::SceneObject* interactButton) {
    const Opening& door = store.backRoom.door;
    const float thickness = 0.06f;
    rt::SceneObject& hinge =
        MakeGroup(runtime, &walls, "BackRoomDoor",
                  {-0.5f * store.size.x, 0.0f, door.offset - 0.5f * door.width}, {0.0f, 90.0f, 0.0f});
    hinge.SetLayer(rt::Layers::NameToLayer("Interactable"));
    auto& collider = hinge.Add<rt::BoxCollider>();
    collider.size = {door.width, door.top, thickness + 0.02f};
    collider.center = {-0.5f * door.width, 0.5f * door.top, 0.0f};
    rt::SceneObject& leaf = MakeDecor(runtime, &hinge, "Leaf", collider.center,
                                      {door.width - 0.02f, door.top, thickness}, Paint(store.doorColor));
    MakeDecor(runtime, &leaf, "Handle", {-0.4f * door.width, 0.0f, 0.0f}, {0.05f, 0.05f, 0.16f},
              Paint("charcoal"));
    auto& single = hinge.Add<Door>();
    single.door = hinge;
    single.interactButton = interactButton;
}

// The back room: an annex outside the left wall with its own floor, walls and roof, and stock crates
// along its far wall.
void MakeBackRoom(rt::Runtime& runtime, rt::SceneObject& root, rt::SceneObject& walls,
                  const StoreLayout& store, rt::SceneObject* interactButton) {
    const BackRoomLayout& room = store.backRoom;
    const float outside = -0.5f * store.size.x - 0.5f * store.wall;
    const float middleX = outside - 0.5f * room.depth;
    const float middleZ = room.door.offset;
    const rt::Material wall = PlasterWall(store);
    MakeFloor(runtime, &root, "BackRoomFloor", {middleX, store.floorHeight, middleZ},
              {room.depth + store.wall, room.length + 2.0f * store.wall}, store.floorHeight + 0.3f,
              Paint(store.floorColor));
    MakeWall(runtime, &walls, "BackRoomFarWall", {outside - room.depth - 0.5f * store.wall, 0.0f, middleZ},
             90.0f, room.length + 2.0f * store.wall, room.height, store.wall, wall);
    for (const float side : {-1.0f, 1.0f}) {
        MakeWall(runtime, &walls, side < 0.0f ? "BackRoomBackWall" : "BackRoomFrontWall",
                 {middleX - 0.5f * store.wall, 0.0f, middleZ + side * 0.5f * (room.length + store.wall)},
                 0.0f, room.depth + store.wall, room.height, store.wall, wall);
    }
    MakeStaticBox(runtime, &walls, "BackRoomRoof",
                  {middleX - 0.25f * store.wall, room.height + 0.15f, middleZ},
                  {room.depth + 1.5f * store.wall + 0.2f, 0.3f, room.length + 2.0f * store.wall + 0.2f},
                  Paint(store.roofColor));
    const float crate = 0.6f;
    const char* const colors[] = {"wood", "sand", "wood", "terracotta"};
    for (int i = 0; i < 4; ++i) {
        const float z = middleZ - 0.5f * room.length + 0.6f + static_cast<float>(i) * (crate + 0.15f);
        const float high = i % 2 == 0 ? 2.0f : 1.0f;
        MakeStaticBox(runtime, &walls, "Crates" + std::to_string(i + 1),
                      {outside - room.depth + 0.5f * crate + 0.05f, 0.5f * high * crate, z},
                      {crate, high * crate, crate}, Paint(colors[i]));
    }
    MakeBackRoomDoor(runtime, walls, store, interactButton);
}

// The base band along the outside of the walls, from the ground to 0.4 m above the floor, in one mesh: open
// at the entrance, and left out where the back room is built against the left wall.
void MakePlinth(rt::Runtime& runtime, rt::SceneObject& walls, const StoreLayout& store) {
    const float height = store.floorHeight + 0.4f;
    const float band = 0.06f;
    // The band's centreline, half its thickness outside the walls; y holds the distance along z.
    const rt::Vec2 outside{0.5f * (store.size.x + store.wall) + 0.5f * band,
                           0.5f * (store.size.z + store.wall) + 0.5f * band};
    // Spans along one side, from `from` to `to`.
    std::vector<BoxPart> parts;
    // A span must run from the lower to the higher value, or its size turns negative; so the door
    // and the back room must lie within the length of their walls.
    auto alongX = [&](float z, float from, float to) {
        parts.push_back({{0.5f * (from + to), 0.0f, z}, {to - from, height, band}});
    };
    auto alongZ = [&](float x, float from, float to) {
        parts.push_back({{x, 0.0f, 0.5f * (from + to)}, {band, height, to - from}});
    };
    const float endX = outside.x + 0.5f * band;
    const float endZ = outside.y + 0.5f * band;
    alongX(outside.y, -endX, store.door.offset - 0.5f * store.door.width);
    alongX(outside.y, store.door.offset + 0.5f * store.door.width, endX);
    alongX(-outside.y, -endX, endX);
    alongZ(outside.x, -endZ, endZ);
    const BackRoomLayout& room = store.backRoom;
    // The gap is the back room's length plus its two walls, so the band stops at their outer
    // faces.
    alongZ(-outside.x, -endZ, room.door.offset - 0.5f * room.length - store.wall);
    alongZ(-outside.x, room.door.offset + 0.5f * room.length + store.wall, endZ);
    // The walls group is at floor height, so with a floor at 0.2 the 0.6 m band is centred at 0.1
    // there and starts at the ground.
    auto& renderer = MakeGroup(runtime, &walls, "Plinth", {0.0f, 0.5f * height - store.floorHeight, 0.0f})
                         .Add<rt::MeshRenderer>();
    renderer.mesh = MergedBoxes(parts);
    renderer.materials = {Paint(store.baseColor)};
}

}  // namespace

rt::SceneObject& StoreBuilding::Build(rt::Runtime& runtime, const StoreLayout& store,
                                      rt::SceneObject* interactButton) {
    rt::SceneObject& root = MakeGroup(runtime, nullptr, "Store", store.centre);
    const rt::Vec3 s = store.size;
    const SurfaceLook& tiles = store.floorSurface;
    MakeFloor(runtime, &root, "Floor", {0.0f, store.floorHeight, 0.0f}, {s.x + store.wall, s.z + store.wall},
              store.floorHeight + 0.3f, WithSurface(Paint(store.floorColor), tiles.surface, tiles.scale));
    rt::SceneObject& walls = MakeGroup(runtime, &root, "Walls", {0.0f, store.floorHeight, 0.0f});
    const rt::Material wall = PlasterWall(store);
    MakeFront(runtime, walls, store, interactButton);
    MakeWall(runtime, &walls, "BackWall", {0.0f, 0.0f, -0.5f * s.z}, 0.0f, s.x + store.wall, s.y, store.wall,
             wall);
    // The wall runs along -Z from its centre, so the back room's door sits at -z along it.
    Opening backDoor = store.backRoom.door;
    backDoor.offset = -backDoor.offset;
    MakeWall(runtime, &walls, "LeftWall", {-0.5f * s.x, 0.0f, 0.0f}, 90.0f, s.z - store.wall, s.y, store.wall,
             wall, {backDoor});
    MakeWall(runtime, &walls, "RightWall", {0.5f * s.x, 0.0f, 0.0f}, 90.0f, s.z - store.wall, s.y, store.wall,
             wall);
    MakePlinth(runtime, walls, store);
    MakeDecor(runtime, &walls, "Cornice", {0.0f, s.y - 0.1f, 0.0f}, {s.x + 0.7f, 0.28f, s.z + 0.7f},
              Paint(store.baseColor));
    MakeBackRoom(runtime, root, walls, store, interactButton);
    StoreFittings::Build(runtime, root, store);
    MakeStaticBox(runtime, &walls, "Roof", {0.0f, s.y + 0.15f, 0.0f}, {s.x + 0.5f, 0.3f, s.z + 0.5f},
                  Paint(store.roofColor));
    rt::Minimap::AddMarker(root, Palette::Ui("terracotta"), 44.0f);
    return root;
}

}  // namespace content
