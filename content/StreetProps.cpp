/*
 * Turns the street's layout into scene objects: shop fronts, lamps, parked cars and planters.
 * Parts in several fixed colours are merged into one mesh with the colours in its vertices and
 * drawn with VertexPaint, while parts that glow or take their own paint become separate objects
 * with a Paint material. The helpers build mesh data around a local origin at ground height, and
 * the public methods place those meshes and add colliders, shadows and lights. Meshes that do not
 * vary between objects are built once and shared. The public methods do not depend on one
 * another's order; each needs only its parent object.
 */
#include "content/StreetProps.h"

#include <algorithm>
#include <string>

#include "content/Kit.h"
#include "content/Palette.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/BlobShadow.h"
#include "runtime/render/BlockFont.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/PointLight.h"
#include "state/NightLight.h"

namespace content {
namespace {

// Shop fronts: the door's width and height, the shop window's sill and head, the awning's depth and the
// sign board's height.
constexpr float kShopDoorWidth = 1.1f;
constexpr float kShopDoorHeight = 2.3f;
constexpr float kShopWindowSill = 0.7f;
constexpr float kShopWindowHead = 2.6f;
// Measured along the awning's slope, before it is tilted.
constexpr float kShopAwningDepth = 1.2f;
constexpr float kShopSignHeight = 0.8f;

// Parked cars, after the player's own: body and cabin sizes, the wheels' radius.
const rt::Vec3 kParkedBody{1.76f, 0.62f, 4.0f};
const rt::Vec3 kParkedCabin{1.56f, 0.58f, 2.1f};
constexpr float kParkedWheel = 0.33f;

rt::Mat4 Moved(const rt::Vec3& centre) {
    return glm::translate(rt::Mat4(1.0f), centre);
}

// The palette colour goes into the vertices, so a mesh built this way has to be drawn with
// VertexPaint for its tints to show.
void AppendTinted(rt::MeshData& into, const rt::MeshData& part, const rt::Mat4& at, std::string_view color) {
    rt::Primitives::Append(into, part, at, Palette::Linear(color));
}

// `centre` is the middle of the box, so a block standing on the ground needs half its height as y.
void AppendBlock(rt::MeshData& into, const rt::Vec3& centre, const rt::Vec3& size, std::string_view color) {
    AppendTinted(into, rt::Primitives::Box(size), Moved(centre), color);
}

// The door, the window's frame and sill and the awning's stripes leaning out over the window.
rt::MeshData ShopFrontFrame(const ShopFrontLayout& shop, float doorX, float windowX, float windowWidth) {
    // Local space here has y = 0 at the ground, z = 0 on the block's wall and +Z pointing out to
    // the street. Each part's z is chosen so that it touches or stands out from what lies behind
    // it.
    rt::MeshData frame;
    // Half the 0.06 depth as z puts the door's back on the wall and its face at 0.06.
    AppendBlock(frame, {doorX, 0.5f * kShopDoorHeight, 0.03f}, {kShopDoorWidth, kShopDoorHeight, 0.06f},
                "wood");
    // The pane spans z 0.06 to 0.07, just in front of the door's face, so the two surfaces do not
    // coincide.
    AppendBlock(frame, {doorX, 1.45f, 0.065f}, {0.6f, 0.9f, 0.01f}, "glass");
    AppendBlock(frame, {doorX, kShopDoorHeight + 0.06f, 0.05f}, {kShopDoorWidth + 0.2f, 0.12f, 0.1f},
                "charcoal");
    const float windowHeight = kShopWindowHead - kShopWindowSill;
    const float windowY = kShopWindowSill + 0.5f * windowHeight;
    AppendBlock(frame, {windowX, kShopWindowSill - 0.05f, 0.1f}, {windowWidth + 0.2f, 0.1f, 0.2f},
                "charcoal");
    AppendBlock(frame, {windowX, kShopWindowHead + 0.05f, 0.05f}, {windowWidth + 0.12f, 0.1f, 0.1f},
                "charcoal");
    // One upright at each edge of the window and one in the middle.
    for (const float side : {-0.5f, 0.0f, 0.5f}) {
        AppendBlock(frame, {windowX + side * windowWidth, windowY, 0.06f}, {0.08f, windowHeight, 0.08f},
                    "charcoal");
    }
    // About one stripe per half metre, rounded down, and at least three. A window 4.35 wide gives
    // 8 stripes; with the awning reaching 0.2 past the window on both sides, each is 4.75 / 8 =
    // 0.59 wide.
    const int stripes = std::max(3, static_cast<int>(windowWidth / 0.5f));
    const float stripe = (windowWidth + 0.4f) / static_cast<float>(stripes);
    // Turning by +22 degrees about X lowers the street edge. The centre lies 0.56 out, about half
    // the sloped depth seen from above (0.6 * cos 22), so the upper edge meets the wall.
    const rt::Mat4 awning = glm::rotate(Moved({windowX, kShopWindowHead + 0.45f, 0.47f * kShopAwningDepth}),
                                        glm::radians(22.0f), rt::Vec3(1.0f, 0.0f, 0.0f));
    for (int i = 0; i < stripes; ++i) {
        // Centre of stripe i, counted from the awning's left edge; the first lies half a stripe
        // in.
        const float x = -0.5f * (windowWidth + 0.4f) + (static_cast<float>(i) + 0.5f) * stripe;
        // The shift is applied inside the tilted frame, so the stripes share one slope. Colours
        // repeat in order through the modulo, which needs at least one entry in awningColors.
        AppendTinted(frame, rt::Primitives::Box({stripe, 0.05f, kShopAwningDepth}),
                     glm::translate(awning, {x, 0.0f, 0.0f}),
                     shop.awningColors[static_cast<std::size_t>(i) % shop.awningColors.size()]);
    }
    return frame;
}

// The sign board over the awning with the shop's name, its letters as wide as the board allows.
void MakeShopSign(rt::Runtime& runtime, rt::SceneObject& front, const ShopFrontLayout& shop, float width) {
    // The board's centre is at 3.85, so it spans 3.45 to 4.25 and clears the awning's upper edge
    // at about 3.3.
    rt::SceneObject& board = MakeDecor(runtime, &front, "Sign", {0.0f, kShopWindowHead + 1.25f, 0.08f},
                                       {width, kShopSignHeight, 0.12f}, Paint(shop.signColor));
    // The width at a pixel of 1 is the number of pixels across the text. On a board 6 wide, 60
    // pixels give 4.8 / 60 = 0.08 each, while 40 would give 0.12 and are held to 0.1 so that short
    // names do not outgrow the board's height.
    const float pixel = std::min(0.1f, 0.8f * width / rt::BlockFont::Width(shop.sign, 1.0f));
    // z = 0.07 sets the letters just in front of the board's face, which is 0.06 from its centre.
    MakeBlockLetters(runtime, &board, "Letters", shop.sign, {0.0f, 0.0f, 0.07f}, pixel,
                     Paint(shop.letterColor, 0.3f))
        .Add<NightLight>()
        .glow = 1.0f;
}

// One mesh of a tinted cylinder turned to lie across a car, for its wheels.
void AppendWheels(rt::MeshData& into) {
    // The hub is narrower in radius but 0.02 longer than the tyre, so it shows 0.01 on both faces.
    const rt::MeshData tyre = rt::Primitives::Cylinder(kParkedWheel, 0.24f, 10);
    const rt::MeshData hub = rt::Primitives::Cylinder(0.9f * kParkedWheel, 0.26f, 8);
    // The wheel centres sit 0.8 from the middle; with half a tyre's width of 0.12 they stand 0.04
    // proud of the body's side.
    const float x = 0.5f * kParkedBody.x - 0.08f;
    const float z = 0.5f * kParkedBody.z - 0.75f;
    for (const float side : {-1.0f, 1.0f}) {
        for (const float end : {-1.0f, 1.0f}) {
            // Cylinders stand along Y, so a quarter turn about Z lays them along the axle. A
            // centre at the wheel's radius rests the tyre on y = 0.
            const rt::Mat4 at = glm::rotate(Moved({side * x, kParkedWheel, end * z}), glm::radians(90.0f),
                                            rt::Vec3(0.0f, 0.0f, 1.0f));
            AppendTinted(into, tyre, at, "charcoal");
            AppendTinted(into, hub, at, "kerb");
        }
    }
}

// What every parked car shares whatever its paint: the glass, wheels, bumpers and lights.
std::shared_ptr<const rt::MeshData> CarFittingsMesh() {
    // Built on the first call and kept for the program's life, so later cars get the same mesh.
    static const std::shared_ptr<const rt::MeshData> mesh = [] {
        rt::MeshData fittings;
        // Body and cabin heights must agree with CarBodyMesh and with the collider's height in
        // MakeParkedCars. With 0.12 of clearance above the wheel's radius, the body spans 0.45 to
        // 1.07 and the cabin 1.07 to 1.65.
        const float bodyY = kParkedWheel + 0.12f + 0.5f * kParkedBody.y;
        const float cabinY = bodyY + 0.5f * kParkedBody.y + 0.5f * kParkedCabin.y;
        const float back = 0.35f;
        // Two crossed glass boxes make the windows: this one is 0.02 wider than the cabin and
        // shows at the sides, the next is 0.02 longer and shows at the front and back. Both are
        // lower than the cabin, so paint remains above and below the glass.
        AppendBlock(fittings, {0.0f, cabinY + 0.02f, back},
                    {kParkedCabin.x + 0.02f, kParkedCabin.y - 0.16f, kParkedCabin.z - 0.24f}, "glass");
        AppendBlock(fittings, {0.0f, cabinY + 0.02f, back},
                    {kParkedCabin.x - 0.2f, kParkedCabin.y - 0.16f, kParkedCabin.z + 0.02f}, "glass");
        for (const float end : {-1.0f, 1.0f}) {
            AppendBlock(fittings, {0.0f, bodyY - 0.18f, end * (0.5f * kParkedBody.z + 0.04f)},
                        {kParkedBody.x + 0.04f, 0.2f, 0.1f}, "charcoal");
            for (const float side : {-1.0f, 1.0f}) {
                // The car's front is its -Z end, which gets the "glow" lamps; the +Z end gets
                // "coral" ones.
                AppendBlock(fittings,
                            {side * (0.5f * kParkedBody.x - 0.28f), bodyY + 0.1f,
                             end * (0.5f * kParkedBody.z + 0.01f)},
                            {0.34f, 0.14f, 0.03f}, end < 0.0f ? "glow" : "coral");
            }
        }
        AppendWheels(fittings);
        return std::make_shared<const rt::MeshData>(std::move(fittings));
    }();
    return mesh;
}

// The painted body and cabin, shared by every parked car (its material gives the paint).
std::shared_ptr<const rt::MeshData> CarBodyMesh() {
    static const std::shared_ptr<const rt::MeshData> mesh = [] {
        const float bodyY = kParkedWheel + 0.12f + 0.5f * kParkedBody.y;
        // Untinted boxes, since the colour comes from the material. The cabin's centre is 0.76 +
        // 0.6 = 1.36, the same as cabinY in the fittings.
        return MergedBoxes({{{0.0f, bodyY, 0.0f}, kParkedBody},
                            {{0.0f, bodyY + 0.5f * (kParkedBody.y + kParkedCabin.y), 0.35f}, kParkedCabin}});
    }();
    return mesh;
}

// The pole on its foot with the arm reaching over the pavement (-Z), `height` tall.
rt::MeshData LampPoleMesh(float height) {
    rt::MeshData pole;
    AppendTinted(pole, rt::Primitives::Cylinder(0.07f, height, 10), Moved({0.0f, 0.5f * height, 0.0f}),
                 "charcoal");
    AppendBlock(pole, {0.0f, 0.15f, 0.0f}, {0.26f, 0.3f, 0.26f}, "charcoal");
    // The arm runs from z = 0.05 to -0.75, so its end carries the lamp head that MakeLamps hangs
    // at -0.7.
    AppendBlock(pole, {0.0f, height - 0.05f, -0.35f}, {0.08f, 0.08f, 0.8f}, "charcoal");
    return pole;
}

// A tub of soil with shrubs, `size` being the tub's.
rt::MeshData PlanterMesh(const StreetBox& planter) {
    const rt::Vec3 s = planter.size;
    rt::MeshData mesh;
    AppendBlock(mesh, {0.0f, 0.5f * s.y, 0.0f}, s, planter.color);
    // The soil rises 0.02 above the tub's rim and stops 0.05 short of its edges, which leaves the
    // rim visible.
    AppendBlock(mesh, {0.0f, s.y + 0.01f, 0.0f}, {s.x - 0.1f, 0.02f, s.z - 0.1f}, "bark");
    // At least two shrubs, otherwise one per 0.45 of length, rounded down: a tub 2.0 long gets 4,
    // each in a slot of 0.5.
    const int shrubs = std::max(2, static_cast<int>(s.x / 0.45f));
    for (int i = 0; i < shrubs; ++i) {
        const float x = -0.5f * s.x + (static_cast<float>(i) + 0.5f) * (s.x / static_cast<float>(shrubs));
        // The smaller of slot and tub depth limits the shrub, so neighbours do not touch and none
        // hangs over the side. A slot of 0.5 in a tub 0.6 deep gives 0.45 across.
        const float across = 0.9f * std::min(s.x / static_cast<float>(shrubs), s.z);
        // The centre is raised less than the radius (0.3 against 0.5 of the width), so the shrub
        // is sunk into the soil.
        AppendTinted(mesh, rt::Primitives::Sphere(0.5f * across, 8, 5), Moved({x, s.y + 0.3f * across, 0.0f}),
                     i % 2 == 0 ? "leaf" : "meadow");
    }
    return mesh;
}

}  // namespace

void StreetProps::MakeShopFront(rt::Runtime& runtime, rt::SceneObject& block, const StreetBox& layout,
                                const ShopFrontLayout& shop) {
    const rt::Vec3 s = layout.size;
    // `facing` is expected to be 1 or -1: it picks the block's +Z or -Z face, and the half turn
    // keeps the front's own +Z pointing outwards. The door is therefore on the left for someone
    // looking at the shop from either street side.
    rt::SceneObject& front = MakeGroup(runtime, &block, "ShopFront", {0.0f, 0.0f, shop.facing * 0.5f * s.z},
                                       {0.0f, shop.facing > 0.0f ? 0.0f : 180.0f, 0.0f});
    // The door is centred 1.5 from the left corner and the window takes what is left, with margins
    // of 0.8. A block 8 wide gives a door at -2.5 and a window from -1.15 to 3.2, so 4.35 wide.
    // The window is the block's width less 3.65, so the block has to be wider than that.
    const float doorX = -0.5f * s.x + 1.5f;
    const float windowFrom = doorX + 0.5f * kShopDoorWidth + 0.8f;
    const float windowTo = 0.5f * s.x - 0.8f;
    const float windowX = 0.5f * (windowFrom + windowTo);
    const float windowWidth = windowTo - windowFrom;
    MakeMeshObject(runtime, &front, "Frame", rt::Vec3(0.0f),
                   std::make_shared<const rt::MeshData>(ShopFrontFrame(shop, doorX, windowX, windowWidth)),
                   VertexPaint());
    const float windowHeight = kShopWindowHead - kShopWindowSill;
    // The pane is its own object, apart from the merged frame, so that it can have its own
    // material and NightLight.
    MakeDecor(runtime, &front, "Window", {windowX, kShopWindowSill + 0.5f * windowHeight, 0.02f},
              {windowWidth, windowHeight, 0.04f}, Paint("glass", 0.25f))
        .Add<NightLight>()
        .glow = 0.8f;
    MakeShopSign(runtime, front, shop, std::min(s.x - 1.0f, 6.0f));
}

void StreetProps::MakeLamps(rt::Runtime& runtime, rt::SceneObject& town, const FreeModeLayout& layout) {
    const StreetLampLayout& look = layout.lamp;
    // Pole and head are made once before the loop and shared by the lamps, which differ only in
    // position.
    const auto pole = std::make_shared<const rt::MeshData>(LampPoleMesh(look.height));
    const rt::Vec3 headSize{0.3f, 0.14f, 0.42f};
    const auto head = ShapeMesh(rt::PrimitiveShape::Box, headSize);
    rt::SceneObject& lamps = MakeGroup(runtime, &town, "Lamps");
    for (std::size_t i = 0; i < layout.lamps.size(); ++i) {
        const rt::Vec2 at = layout.lamps[i];
        // The layout's 2D point is (x, z), so its y becomes the scene's z.
        rt::SceneObject& lamp = MakeMeshObject(runtime, &lamps, "Lamp" + std::to_string(i + 1),
                                               {at.x, 0.3f, at.y}, pole, VertexPaint());
        lamp.Get<rt::MeshRenderer>()->castsShadow = true;
        auto& collider = lamp.Add<rt::BoxCollider>();
        // Solid only along the pole, 0.14 being its diameter; the foot's overhang, the arm and the
        // head do not block anything.
        collider.size = {0.14f, look.height, 0.14f};
        collider.center = {0.0f, 0.5f * look.height, 0.0f};
        rt::SceneObject& light = MakeMeshObject(runtime, &lamp, "Head", {0.0f, look.height - 0.15f, -0.7f},
                                                head, Paint(look.color, 0.5f));
        light.Add<NightLight>().glow = 1.5f;
        auto& glow = light.Add<rt::PointLight>();
        glow.color = Palette::Get(look.color);
        glow.intensity = look.intensity;
        glow.range = look.range;
    }
}

void StreetProps::MakeParkedCars(rt::Runtime& runtime, rt::SceneObject& town, const FreeModeLayout& layout) {
    rt::SceneObject& cars = MakeGroup(runtime, &town, "ParkedCars");
    // From the ground to the roof, 1.65 in all: wheel radius, clearance, body and cabin.
    const float height = kParkedWheel + 0.12f + kParkedBody.y + kParkedCabin.y;
    for (std::size_t i = 0; i < layout.parkedCars.size(); ++i) {
        const ParkedCarLayout& parked = layout.parkedCars[i];
        // The yaw is on the group, so the collider, body and fittings turn together.
        rt::SceneObject& car = MakeGroup(runtime, &cars, "Car" + std::to_string(i + 1),
                                         {parked.at.x, 0.04f, parked.at.y}, {0.0f, parked.yaw, 0.0f});
        auto& collider = car.Add<rt::BoxCollider>();
        // The extra 0.2 of length takes in the bumpers, which reach 0.09 past the body at each
        // end.
        collider.size = {kParkedBody.x, height, kParkedBody.z + 0.2f};
        collider.center = {0.0f, 0.5f * height, 0.0f};
        car.Add<rt::BlobShadow>().radius = 1.8f;
        // The mesh is shared and only the material is the car's own, so a new paint costs no new
        // geometry.
        MakeMeshObject(runtime, &car, "Body", rt::Vec3(0.0f), CarBodyMesh(), Paint(parked.color))
            .Get<rt::MeshRenderer>()
            ->castsShadow = true;
        MakeMeshObject(runtime, &car, "Fittings", rt::Vec3(0.0f), CarFittingsMesh(), VertexPaint());
    }
}

void StreetProps::MakePlanters(rt::Runtime& runtime, rt::SceneObject& town, const FreeModeLayout& layout) {
    rt::SceneObject& planters = MakeGroup(runtime, &town, "Planters");
    for (const StreetBox& planter : layout.planters) {
        // Tubs differ in size and colour, so each gets its own mesh. That mesh grows upwards from
        // y = 0, so `centre.y` acts as the height of the tub's base, not of its middle.
        rt::SceneObject& tub =
            MakeMeshObject(runtime, &planters, planter.name, planter.centre,
                           std::make_shared<const rt::MeshData>(PlanterMesh(planter)), VertexPaint());
        tub.Get<rt::MeshRenderer>()->castsShadow = true;
        auto& collider = tub.Add<rt::BoxCollider>();
        // Covers the tub without its shrubs.
        collider.size = planter.size;
        collider.center = {0.0f, 0.5f * planter.size.y, 0.0f};
        // Marks the tub as something that walking routes must go round.
        collider.navRole = rt::NavRole::Obstacle;
    }
}

}  // namespace content
