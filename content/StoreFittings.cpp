/*
 * Furnishes the inside of the store with a door mat, skirting, posters, wall shelves and ceiling
 * lights, all sized from the layout. The pieces hang under one group raised to the floor height,
 * so y = 0 in the helpers is the floor's surface. Posters and shelves are described in a frame
 * local to their wall, transformed into store coordinates and appended to one vertex-coloured
 * mesh. Skirting is likewise merged into a single mesh, while the lights stay separate objects
 * because each carries its own light components.
 */
#include "content/StoreFittings.h"

#include <string>
#include <vector>

#include "content/Kit.h"
#include "content/Palette.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/PointLight.h"
#include "state/NightLight.h"

namespace content {
namespace {

constexpr float kSkirtingDepth = 0.03f;
// The stock boxes are 0.26 deep and centred on the board, which leaves 0.03 free at front and
// back; a depth below 0.26 would make them overhang.
constexpr float kWallShelfDepth = 0.32f;
// The boxes of stock on a wall shelf, in turn.
const char* const kWallStockColors[] = {"cardboard", "tape", "sand", "cardboard"};

// The inner faces of the walls, measured from the store's middle.
struct InnerFaces {
    // Both are positive half extents; callers negate them for the left and back walls.
    float x = 0.0f;
    float z = 0.0f;
};

InnerFaces FacesOf(const StoreLayout& store) {
    return {0.5f * store.size.x - 0.5f * store.wall, 0.5f * store.size.z - 0.5f * store.wall};
}

// From a fitting's own frame (x along the wall, y up, +z out of the wall into the room) to the store's.
rt::Mat4 WallFrame(const StoreLayout& store, const WallPlace& place) {
    const InnerFaces faces = FacesOf(store);
    // The back wall is the default, used for every value other than Left and Right. There `along`
    // is the store's x; on the side walls it is the store's z.
    rt::Vec3 origin{place.along, place.height, -faces.z};
    float yaw = 0.0f;
    if (place.wall == StoreWall::Left) {
        origin = {-faces.x, place.height, place.along};
        // Turning +90 degrees about y takes the fitting's +z to the store's +x, into the room, and
        // its +x to the store's -z. The right wall's -90 mirrors this.
        yaw = 90.0f;
    } else if (place.wall == StoreWall::Right) {
        origin = {faces.x, place.height, place.along};
        yaw = -90.0f;
    }
    // The rotation applies to a point first and the translation second, so a fitting turns about
    // its own origin and not about the store's middle.
    return glm::rotate(glm::translate(rt::Mat4(1.0f), origin), glm::radians(yaw), rt::Vec3(0.0f, 1.0f, 0.0f));
}

void AppendBox(rt::MeshData& into, const rt::Mat4& frame, const rt::Vec3& centre, const rt::Vec3& size,
               std::string_view color) {
    // The centre is multiplied in after the frame, so it is an offset in the fitting's own axes.
    rt::Primitives::Append(into, rt::Primitives::Box(size), glm::translate(frame, centre),
                           Palette::Linear(color));
}

// A framed poster: the frame, the paper and a picture of a product over two lines of print.
void AppendPoster(rt::MeshData& into, const StoreLayout& store, const PosterLayout& poster) {
    const rt::Mat4 frame = WallFrame(store, poster.at);
    const rt::Vec2 s = poster.size;
    // The layers stack outwards: frame to 0.03, paper to 0.04, picture and print to 0.05. Their
    // front faces never share a plane, which would make them flicker.
    AppendBox(into, frame, {0.0f, 0.0f, 0.015f}, {s.x, s.y, 0.03f}, poster.colors[0]);
    AppendBox(into, frame, {0.0f, 0.0f, 0.035f}, {s.x - 0.1f, s.y - 0.1f, 0.01f}, poster.colors[1]);
    AppendBox(into, frame, {0.0f, 0.12f * s.y, 0.045f}, {0.55f * s.x, 0.4f * s.y, 0.01f}, poster.colors[2]);
    // The poster needs at least three colours; with exactly three, the print takes the picture's
    // colour.
    const std::string& print = poster.colors.back();
    AppendBox(into, frame, {0.0f, -0.22f * s.y, 0.045f}, {0.7f * s.x, 0.07f * s.y, 0.01f}, print);
    AppendBox(into, frame, {0.0f, -0.32f * s.y, 0.045f}, {0.45f * s.x, 0.04f * s.y, 0.01f}, print);
}

// A board on two brackets with boxes of stock standing along it.
void AppendWallShelf(rt::MeshData& into, const StoreLayout& store, const WallShelfLayout& shelf) {
    const rt::Mat4 frame = WallFrame(store, shelf.at);
    const float half = 0.5f * shelf.length;
    const float middle = 0.5f * kWallShelfDepth;
    AppendBox(into, frame, {0.0f, 0.0f, middle}, {shelf.length, 0.04f, kWallShelfDepth}, "wood");
    for (const float side : {-1.0f, 1.0f}) {
        // The bracket's top is at -0.12 + 0.1 = -0.02, the underside of the 0.04 thick board.
        AppendBox(into, frame, {side * (half - 0.3f), -0.12f, middle}, {0.04f, 0.2f, kWallShelfDepth - 0.04f},
                  "charcoal");
    }
    // One box per full half metre, spread evenly: a length of 1.8 gives 3 boxes 0.6 apart, at
    // -0.6, 0 and 0.6. Below 0.5 the count is zero and the loop, with its division by the count,
    // is skipped.
    const int boxes = static_cast<int>(shelf.length / 0.5f);
    for (int i = 0; i < boxes; ++i) {
        const float height = 0.22f + 0.06f * static_cast<float>(i % 3);
        const float along =
            -half + (static_cast<float>(i) + 0.5f) * (shelf.length / static_cast<float>(boxes));
        AppendBox(into, frame, {along, 0.02f + 0.5f * height, middle}, {0.36f, height, 0.26f},
                  kWallStockColors[static_cast<std::size_t>(i) % std::size(kWallStockColors)]);
    }
}

void MakeWallDecor(rt::Runtime& runtime, rt::SceneObject& fittings, const StoreLayout& store) {
    rt::MeshData decor;
    for (const PosterLayout& poster : store.fittings.posters) AppendPoster(decor, store, poster);
    for (const WallShelfLayout& shelf : store.fittings.wallShelves) AppendWallShelf(decor, store, shelf);
    // A layout without posters or shelves gets no "WallDecor" object.
    if (decor.positions.empty()) return;
    MakeMeshObject(runtime, &fittings, "WallDecor", rt::Vec3(0.0f),
                   std::make_shared<const rt::MeshData>(std::move(decor)), VertexPaint());
}

// Along the foot of the inside walls, open at the entrance and at the back room's door.
void MakeSkirting(rt::Runtime& runtime, rt::SceneObject& fittings, const StoreLayout& store) {
    const InnerFaces faces = FacesOf(store);
    const float h = store.fittings.skirtingHeight;
    const float inset = 0.5f * kSkirtingDepth;
    std::vector<BoxPart> parts;
    // Spans are given by their ends and `from` must be the smaller, because the box length is `to
    // - from`.
    const auto alongX = [&](float z, float from, float to) {
        parts.push_back({{0.5f * (from + to), 0.5f * h, z}, {to - from, h, kSkirtingDepth}});
    };
    const auto alongZ = [&](float x, float from, float to) {
        parts.push_back({{x, 0.5f * h, 0.5f * (from + to)}, {kSkirtingDepth, h, to - from}});
    };
    const Opening& door = store.door;
    alongX(-faces.z + inset, -faces.x, faces.x);
    // The front run is split around the entrance. With an inner face at 5.9 and a door 2 wide at
    // offset 1, the spans are -5.9 to 0 and 2 to 5.9, so the opening has to lie between the side
    // walls.
    alongX(faces.z - inset, -faces.x, door.offset - 0.5f * door.width);
    alongX(faces.z - inset, door.offset + 0.5f * door.width, faces.x);
    alongZ(faces.x - inset, -faces.z, faces.z);
    const Opening& backDoor = store.backRoom.door;
    alongZ(-faces.x + inset, -faces.z, backDoor.offset - 0.5f * backDoor.width);
    alongZ(-faces.x + inset, backDoor.offset + 0.5f * backDoor.width, faces.z);
    MakeMeshObject(runtime, &fittings, "Skirting", rt::Vec3(0.0f), MergedBoxes(parts),
                   Paint(store.fittings.skirtingColor));
}

void MakeDoorMat(rt::Runtime& runtime, rt::SceneObject& fittings, const StoreLayout& store) {
    const rt::Vec2 size = store.fittings.doorMat;
    // The mat's edge stays 0.05 clear of the front wall: with the face at 4.9 and a mat 1 deep,
    // the centre is at 4.35 and the edge at 4.85.
    const float z = FacesOf(store).z - 0.5f * size.y - 0.05f;
    MakeDecor(runtime, &fittings, "DoorMat", {store.door.offset, 0.008f, z}, {size.x, 0.016f, size.y},
              WithSurface(Paint(store.fittings.doorMatColor), rt::Surface::Fabric, 0.5f));
}

// The panels hang just under the ceiling, which is the cornice's underside.
void MakeCeilingLights(rt::Runtime& runtime, rt::SceneObject& fittings, const StoreLayout& store) {
    const CeilingLightsLayout& lights = store.fittings.lights;
    rt::SceneObject& group = MakeGroup(runtime, &fittings, "CeilingLights");
    // One mesh is shared by all the panels, as they differ only in place.
    const auto panel = ShapeMesh(rt::PrimitiveShape::Box, {lights.size.x, 0.04f, lights.size.y});
    // The cornice is centred 0.1 below the wall height and 0.28 thick, so its underside is 0.24
    // below. A 0.04 thick panel centred at 0.26 touches it; changing either thickness means
    // changing this offset.
    const float y = store.size.y - 0.26f;
    int index = 0;
    for (const rt::Vec2& at : lights.places) {
        rt::SceneObject& light = MakeMeshObject(runtime, &group, "CeilingLight" + std::to_string(++index),
                                                {at.x, y, at.y}, panel, Paint(lights.color, 0.9f));
        light.Add<NightLight>().litAllDay = true;
        auto& lamp = light.Add<rt::PointLight>();
        lamp.color = Palette::Get(lights.color);
        lamp.intensity = lights.intensity;
        lamp.range = lights.range;
    }
}

}  // namespace

rt::SceneObject& StoreFittings::Build(rt::Runtime& runtime, rt::SceneObject& store,
                                      const StoreLayout& layout) {
    rt::SceneObject& fittings = MakeGroup(runtime, &store, "Fittings", {0.0f, layout.floorHeight, 0.0f});
    MakeDoorMat(runtime, fittings, layout);
    MakeSkirting(runtime, fittings, layout);
    MakeWallDecor(runtime, fittings, layout);
    MakeCeilingLights(runtime, fittings, layout);
    return fittings;
}

}  // namespace content
