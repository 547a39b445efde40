/*
 * Gives products their looks from a kind, a size and a few palette colours: a flat picture for the
 * screens and a body of simple shapes for the world. MakeUnit builds shoes, clothes, bags, phones
 * and tablets, MakeLaptop and MakeTelevision the two kinds it leaves bare, and MakeCarton an open
 * box with two hinged flaps, while PackingFor picks a grid for a count of units. Units are laid
 * out around their middle, with the bottom at minus half the height. Where a unit has a second
 * look, both are built at once and the second starts inactive.
 */
#include "content/ProductLooks.h"

#include <algorithm>

#include "content/Kit.h"
#include "content/Palette.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/ui/Pictures.h"

namespace content {
namespace {

constexpr float kCartonWall = 0.012f;
// Retail boxes of devices are this much larger than the device, and this tall.
constexpr float kRetailMargin = 0.03f;
constexpr float kRetailHeight = 0.045f;
// Degrees about X from lying flat: 0 would lie on its back and 90 stand upright, so 72 leans 18
// degrees back.
constexpr float kDeviceTilt = 72.0f;

rt::SceneObject& Part(rt::Runtime& runtime, rt::SceneObject& parent, std::string name,
                      const rt::Vec3& position, const rt::Vec3& size, std::string_view color,
                      float glow = 0.0f) {
    return MakeDecor(runtime, &parent, std::move(name), position, size, Paint(color, glow));
}

void AddCollider(rt::SceneObject& object, const rt::Vec3& size, const rt::Vec3& centre = rt::Vec3(0.0f)) {
    auto& collider = object.Add<rt::BoxCollider>();
    collider.size = size;
    collider.center = centre;
}

void AddOwnMesh(rt::SceneObject& object, std::shared_ptr<const rt::MeshData> mesh, std::string_view color) {
    auto& renderer = object.Add<rt::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.materials = {Paint(color)};
}

void MakeShoeBoxLooks(rt::Runtime& runtime, rt::SceneObject& unit, const ProductLook& look) {
    const rt::Vec3 s = look.size;
    const float bottom = -0.5f * s.y;
    rt::SceneObject& packed = MakeGroup(runtime, &unit, "Packed");
    // In heights of the box, the lower part fills -0.5 to 0.28 and the lid 0.24 to 0.5, so they
    // overlap and no slit shows.
    Part(runtime, packed, "Box", {0.0f, bottom + 0.39f * s.y, 0.0f}, {s.x, 0.78f * s.y, s.z}, look.package);
    Part(runtime, packed, "Lid", {0.0f, 0.5f * s.y - 0.13f * s.y, 0.0f},
         {s.x + 0.01f, 0.26f * s.y, s.z + 0.01f}, look.package);
    Part(runtime, packed, "LidLine", {0.0f, 0.5f * s.y - 0.26f * s.y, 0.0f},
         {s.x + 0.014f, 0.01f, s.z + 0.014f}, look.detail);

    rt::SceneObject& display = MakeGroup(runtime, &unit, "Display");
    display.SetActive(false);
    const float width = 0.42f * s.x;
    const float length = 0.92f * s.z;
    for (int side = 0; side < 2; ++side) {
        const float x = (side == 0 ? -0.25f : 0.25f) * s.x;
        rt::SceneObject& shoe = MakeGroup(runtime, &display, side == 0 ? "LeftShoe" : "RightShoe",
                                          {x, 0.0f, 0.0f}, {0.0f, side == 0 ? 4.0f : -4.0f, 0.0f});
        // The shoe stacks up from here: a sole 0.025 thick, the heel and toe blocks on it, then
        // the collar and laces on those. A new sole thickness has to be changed in each of the
        // heights below.
        Part(runtime, shoe, "Sole", {0.0f, bottom + 0.0125f, 0.0f}, {width, 0.025f, length}, look.detail);
        Part(runtime, shoe, "Heel", {0.0f, bottom + 0.025f + 0.36f * s.y, 0.2f * length},
             {0.94f * width, 0.72f * s.y, 0.56f * length}, look.body);
        Part(runtime, shoe, "Toe", {0.0f, bottom + 0.025f + 0.2f * s.y, -0.24f * length},
             {0.9f * width, 0.4f * s.y, 0.48f * length}, look.body);
        // Centred 0.004 above the heel block at a thickness of 0.01, so 0.001 sinks in and 0.009
        // shows; the laces sit on the toe in the same way.
        Part(runtime, shoe, "Collar", {0.0f, bottom + 0.025f + 0.72f * s.y + 0.004f, 0.26f * length},
             {0.7f * width, 0.01f, 0.3f * length}, look.package);
        Part(runtime, shoe, "Laces", {0.0f, bottom + 0.025f + 0.4f * s.y + 0.004f, -0.1f * length},
             {0.4f * width, 0.01f, 0.26f * length}, "white");
    }
}

void MakeClothLooks(rt::Runtime& runtime, rt::SceneObject& unit, const ProductLook& look) {
    const rt::Vec3 s = look.size;
    rt::SceneObject& packed = MakeGroup(runtime, &unit, "Packed");
    Part(runtime, packed, "Garment", rt::Vec3(0.0f), {0.96f * s.x, 0.9f * s.y, 0.96f * s.z}, look.body);
    Part(runtime, packed, "Band", rt::Vec3(0.0f), {s.x, s.y, 0.26f * s.z}, look.package);
    Part(runtime, packed, "Collar", {0.0f, 0.45f * s.y + 0.004f, -0.38f * s.z},
         {0.36f * s.x, 0.01f, 0.1f * s.z}, look.detail);

    rt::SceneObject& display = MakeGroup(runtime, &unit, "Display");
    display.SetActive(false);
    const float fold = 0.34f * s.z;
    // Three layers of 0.7 heights make a stack of 2.1 on the unit's bottom: the middles are at
    // -0.15, 0.55 and 1.25 and the top at 1.6 heights, well above the packed look.
    const float layer = 0.7f * s.y;
    for (int i = 0; i < 3; ++i) {
        const float y = -0.5f * s.y + (static_cast<float>(i) + 0.5f) * layer;
        rt::SceneObject& shirt = MakeGroup(runtime, &display, "Shirt" + std::to_string(i + 1),
                                           {0.0f, y, 0.0f}, {0.0f, i == 1 ? 5.0f : -3.0f, 0.0f});
        Part(runtime, shirt, "Body", rt::Vec3(0.0f), {0.94f * s.x, 0.9f * layer, 0.8f * s.z}, look.body);
        Part(runtime, shirt, "Fold", {0.0f, 0.45f * layer + 0.003f, fold}, {0.94f * s.x, 0.006f, 0.02f},
             look.detail);
    }
    const float top = -0.5f * s.y + 3.0f * layer;
    Part(runtime, display, "Collar", {0.0f, top + 0.006f, -0.3f * s.z}, {0.34f * s.x, 0.012f, 0.12f * s.z},
         look.detail);
    Part(runtime, display, "Placket", {0.0f, top + 0.004f, 0.0f}, {0.05f * s.x, 0.008f, 0.5f * s.z},
         look.package);
}

void MakeBagLooks(rt::Runtime& runtime, rt::SceneObject& unit, const ProductLook& look) {
    const rt::Vec3 s = look.size;
    // The body takes 0.78 of the height and the handles the remaining 0.22, so the bag as a whole
    // keeps to the given height.
    const float bodyHeight = 0.78f * s.y;
    const float bottom = -0.5f * s.y;
    Part(runtime, unit, "Body", {0.0f, bottom + 0.5f * bodyHeight, 0.0f}, {s.x, bodyHeight, s.z}, look.body);
    Part(runtime, unit, "Pocket", {0.0f, bottom + 0.4f * bodyHeight, 0.5f * s.z + 0.005f},
         {0.6f * s.x, 0.4f * bodyHeight, 0.01f}, look.detail);
    Part(runtime, unit, "Trim", {0.0f, bottom + bodyHeight - 0.008f, 0.0f},
         {s.x + 0.006f, 0.02f, s.z + 0.006f}, look.detail);
    const float strap = 0.018f;
    const float rise = s.y - bodyHeight;
    for (int side = 0; side < 2; ++side) {
        const float z = (side == 0 ? 0.3f : -0.3f) * s.z;
        rt::SceneObject& handle = MakeGroup(runtime, &unit, side == 0 ? "FrontHandle" : "BackHandle",
                                            {0.0f, bottom + bodyHeight, z});
        Part(runtime, handle, "Left", {-0.22f * s.x, 0.5f * rise, 0.0f}, {strap, rise, strap}, look.detail);
        Part(runtime, handle, "Right", {0.22f * s.x, 0.5f * rise, 0.0f}, {strap, rise, strap}, look.detail);
        // Its upper face is level with the posts' ends, and one strap more than their 0.44 spacing
        // takes it to their outer faces.
        Part(runtime, handle, "Top", {0.0f, rise - 0.5f * strap, 0.0f}, {0.44f * s.x + strap, strap, strap},
             look.detail);
    }
}

// A phone or tablet standing tilted back on a small stand, screen to the front (+Z).
void MakeDeviceLooks(rt::Runtime& runtime, rt::SceneObject& unit, const ProductLook& look) {
    const rt::Vec3 s = look.size;
    // Measured from the retail box and not from the device, so the stand rests where the box's
    // bottom is.
    const float bottom = -0.5f * kRetailHeight;
    // Half the height of the tilted slab: for a length of 0.16, 0.08 * sin 72 = 0.076. Raised by
    // that much, the slab's lower edge comes down to the stand's top.
    const float lift = 0.5f * s.z * std::sin(glm::radians(kDeviceTilt));
    rt::SceneObject& device = MakeGroup(runtime, &unit, "Device");
    device.SetActive(false);
    Part(runtime, device, "Stand", {0.0f, bottom + 0.01f, -0.02f}, {0.7f * s.x, 0.02f, 0.07f}, look.detail);
    rt::SceneObject& slab =
        MakeGroup(runtime, &device, "Slab", {0.0f, bottom + 0.02f + lift, 0.0f}, {kDeviceTilt, 0.0f, 0.0f});
    // The slab is built lying flat, face up; the group's tilt brings +Y round to the front and the
    // -Z end to the top, which is why the wallpaper and the camera sit at negative z.
    Part(runtime, slab, "Body", rt::Vec3(0.0f), s, look.body);
    Part(runtime, slab, "Screen", {0.0f, 0.5f * s.y + 0.001f, 0.0f}, {0.9f * s.x, 0.002f, 0.9f * s.z},
         "screen", 0.2f);
    // A wallpaper band in the product's detail colour across the top of the screen.
    Part(runtime, slab, "Wallpaper", {0.0f, 0.5f * s.y + 0.0025f, -0.25f * s.z},
         {0.9f * s.x, 0.002f, 0.3f * s.z}, look.detail, 0.2f);
    Part(runtime, slab, "Camera", {0.3f * s.x, -0.5f * s.y - 0.002f, -0.38f * s.z}, {0.016f, 0.004f, 0.016f},
         look.detail);
}

}  // namespace

// Picture coordinates run from 0 to 1 with y downwards. The card and its band go in first and the
// kind's shapes are added after them, so the order of the calls is the order of the layers. A kind
// without a case would be left with the bare card.
void ProductLooks::DefinePicture(const Product& product) {
    const rt::Vec4 package = Palette::Ui(product.look.package);
    const rt::Vec4 body = Palette::Ui(product.look.body);
    const rt::Vec4 detail = Palette::Ui(product.look.detail);
    // A light card with a band of the packaging colour along its foot.
    std::vector<rt::PictureShape> shapes = {{{0.0f, 0.0f}, {1.0f, 1.0f}, Palette::Ui("white"), 0.12f},
                                            {{0.0f, 0.9f}, {1.0f, 1.0f}, package}};
    auto add = [&shapes](rt::Vec2 min, rt::Vec2 max, const rt::Vec4& color, float roundness = 0.0f) {
        shapes.push_back({min, max, color, roundness});
    };
    switch (product.kind) {
        case ProductKind::ShoeBox:
            add({0.14f, 0.42f}, {0.52f, 0.72f}, body, 0.06f);
            add({0.40f, 0.55f}, {0.88f, 0.72f}, body, 0.08f);
            add({0.10f, 0.72f}, {0.90f, 0.80f}, detail, 0.03f);
            break;
        case ProductKind::ClothBox:
            add({0.30f, 0.26f}, {0.70f, 0.86f}, body, 0.03f);
            add({0.12f, 0.26f}, {0.30f, 0.52f}, body, 0.03f);
            add({0.70f, 0.26f}, {0.88f, 0.52f}, body, 0.03f);
            add({0.42f, 0.26f}, {0.58f, 0.34f}, detail);
            break;
        case ProductKind::Bags:
            add({0.30f, 0.16f}, {0.70f, 0.24f}, detail, 0.03f);
            add({0.30f, 0.16f}, {0.37f, 0.42f}, detail);
            add({0.63f, 0.16f}, {0.70f, 0.42f}, detail);
            add({0.18f, 0.40f}, {0.82f, 0.86f}, body, 0.06f);
            break;
        case ProductKind::MobilePhones:
            add({0.32f, 0.10f}, {0.68f, 0.90f}, body, 0.06f);
            add({0.36f, 0.17f}, {0.64f, 0.80f}, detail);
            break;
        case ProductKind::Tablet:
            add({0.16f, 0.16f}, {0.84f, 0.84f}, body, 0.05f);
            add({0.22f, 0.22f}, {0.78f, 0.78f}, detail);
            break;
        case ProductKind::Laptop:
            add({0.20f, 0.16f}, {0.80f, 0.60f}, body, 0.03f);
            add({0.25f, 0.21f}, {0.75f, 0.55f}, detail);
            add({0.10f, 0.62f}, {0.90f, 0.72f}, body, 0.03f);
            break;
        case ProductKind::SmartTV:
            add({0.08f, 0.16f}, {0.92f, 0.68f}, body, 0.02f);
            add({0.12f, 0.20f}, {0.88f, 0.64f}, detail);
            add({0.46f, 0.68f}, {0.54f, 0.80f}, body);
            add({0.30f, 0.80f}, {0.70f, 0.85f}, body, 0.02f);
            break;
    }
    rt::Pictures::Define(product.itemInfo.itemName, std::move(shapes));
}

rt::Vec3 ProductLooks::PackedSize(const Product& product) {
    const rt::Vec3 s = product.look.size;
    switch (product.kind) {
        case ProductKind::MobilePhones:
        case ProductKind::Tablet:
            // The device's thickness gives way to the fixed box height: 0.08 x 0.01 x 0.16 becomes
            // 0.11 x 0.045 x 0.19.
            return {s.x + kRetailMargin, kRetailHeight, s.z + kRetailMargin};
        default:
            return s;
    }
}

rt::SceneObject& ProductLooks::MakeUnit(rt::Runtime& runtime, rt::SceneObject& parent, std::string name,
                                        const Product& product, const rt::Vec3& position) {
    rt::SceneObject& unit = MakeGroup(runtime, &parent, std::move(name), position);
    const rt::Vec3 packed = PackedSize(product);
    // One box sized for the packed look, whichever look is showing. Its middle is the unit's
    // origin, so the position names the middle and not the foot.
    AddCollider(unit, packed);
    switch (product.kind) {
        case ProductKind::ShoeBox:
            MakeShoeBoxLooks(runtime, unit, product.look);
            break;
        case ProductKind::ClothBox:
            MakeClothLooks(runtime, unit, product.look);
            break;
        case ProductKind::Bags:
            unit.SetTag("Bag");
            MakeBagLooks(runtime, unit, product.look);
            break;
        case ProductKind::MobilePhones:
        case ProductKind::Tablet:
            // The closed box is the unit's own mesh here, with no "Packed" group, and the device
            // is an inactive child.
            AddOwnMesh(unit, ShapeMesh(rt::PrimitiveShape::Box, packed), product.look.package);
            MakeDeviceLooks(runtime, unit, product.look);
            break;
        case ProductKind::Laptop:
        case ProductKind::SmartTV:
            // These two get the bare object and its collider here; MakeLaptop and MakeTelevision
            // make their looks.
            break;
    }
    return unit;
}

ProductLooks::Carton ProductLooks::MakeCarton(rt::Runtime& runtime, rt::SceneObject& root,
                                              const rt::Vec3& size, const Product& product) {
    const rt::Vec3 h = 0.5f * size;
    const float w = kCartonWall;
    // A floor and four walls without a top, which is left to the flaps. The front and back walls
    // are two thicknesses shorter so that they fit between the side walls: a width of 0.4 gives
    // 0.376.
    AddOwnMesh(root,
               MergedBoxes({{{0.0f, -h.y + 0.5f * w, 0.0f}, {size.x, w, size.z}},
                            {{-h.x + 0.5f * w, 0.0f, 0.0f}, {w, size.y, size.z}},
                            {{h.x - 0.5f * w, 0.0f, 0.0f}, {w, size.y, size.z}},
                            {{0.0f, 0.0f, -h.z + 0.5f * w}, {size.x - 2.0f * w, size.y, w}},
                            {{0.0f, 0.0f, h.z - 0.5f * w}, {size.x - 2.0f * w, size.y, w}}}),
               "cardboard");
    const float band = 0.3f * size.y;
    const float proud = 0.004f;
    auto& bandRenderer = MakeGroup(runtime, &root, "Band").Add<rt::MeshRenderer>();
    bandRenderer.mesh = MergedBoxes({{{0.0f, 0.0f, h.z + 0.5f * proud}, {0.7f * size.x, band, proud}},
                                     {{0.0f, 0.0f, -h.z - 0.5f * proud}, {0.7f * size.x, band, proud}},
                                     {{h.x + 0.5f * proud, 0.0f, 0.0f}, {proud, band, 0.7f * size.z}},
                                     {{-h.x - 0.5f * proud, 0.0f, 0.0f}, {proud, band, 0.7f * size.z}}});
    bandRenderer.materials = {Paint(product.look.package)};

    Carton carton;
    carton.size = size;
    const float thick = 0.01f;
    for (int side = 0; side < 2; ++side) {
        // The left flap (seen from the front) hinges on +X and lies over the +X half.
        const float edge = side == 0 ? h.x : -h.x;
        // The group's origin is on the top edge of the wall, so turning the group swings its flap
        // about that edge.
        rt::SceneObject& hinge =
            MakeGroup(runtime, &root, side == 0 ? "LeftCover" : "RightCover", {edge, h.y, 0.0f});
        const float inward = side == 0 ? -1.0f : 1.0f;
        // A flap covers half the width: on a carton 0.4 wide the left one hangs at x = 0.2, has
        // its middle at 0.1 and ends at 0, where it meets the other.
        Part(runtime, hinge, "Flap", {inward * 0.25f * size.x, 0.5f * thick, 0.0f},
             {0.5f * size.x, thick, size.z}, "cardboard");
        // Each flap carries its own half of the tape, 0.05 wide up to the middle, so the strip
        // parts when the flaps swing open.
        Part(runtime, hinge, "Tape", {inward * (0.5f * size.x - 0.025f), thick + 0.001f, 0.0f},
             {0.05f, 0.002f, 0.92f * size.z}, "tape");
        (side == 0 ? carton.leftCover : carton.rightCover) = &hinge;
    }
    return carton;
}

ProductLooks::WholeUnit ProductLooks::MakeLaptop(rt::Runtime& runtime, rt::SceneObject& root,
                                                 const Product& product) {
    const ProductLook& look = product.look;
    const rt::Vec3 s = look.size;
    AddOwnMesh(root, ShapeMesh(rt::PrimitiveShape::Box, s), look.body);
    const float top = 0.5f * s.y;
    Part(runtime, root, "Keyboard", {0.0f, top + 0.002f, -0.1f * s.z}, {0.86f * s.x, 0.004f, 0.46f * s.z},
         look.detail);
    Part(runtime, root, "Trackpad", {0.0f, top + 0.0015f, 0.32f * s.z}, {0.26f * s.x, 0.003f, 0.2f * s.z},
         look.package);

    const float lidHeight = 0.94f * s.z;
    const float lidThickness = 0.012f;
    const float tilt = -14.0f;
    // The hinge is at the lid's lower edge: the parts sit about half a lid height above it, and
    // the negative turn about X leans them towards -Z.
    rt::SceneObject& lid =
        MakeGroup(runtime, &root, "Lid", {0.0f, top, -0.5f * s.z + 0.5f * lidThickness}, {tilt, 0.0f, 0.0f});
    Part(runtime, lid, "Shell", {0.0f, 0.5f * lidHeight, 0.0f}, {s.x, lidHeight, lidThickness}, look.body);
    Part(runtime, lid, "Bezel", {0.0f, 0.5f * lidHeight, 0.5f * lidThickness + 0.0015f},
         {0.96f * s.x, 0.94f * lidHeight, 0.003f}, "ink");
    Part(runtime, lid, "Logo", {0.0f, 0.55f * lidHeight, -0.5f * lidThickness - 0.0015f},
         {0.05f, 0.05f, 0.003f}, look.detail);
    rt::SceneObject& screen =
        Part(runtime, lid, "Screen", {0.0f, 0.52f * lidHeight, 0.5f * lidThickness + 0.0035f},
             {0.88f * s.x, 0.8f * lidHeight, 0.002f}, "screen", 0.25f);
    screen.SetActive(false);

    // The bounds of base and open lid together.
    const float lean = lidHeight * std::sin(glm::radians(-tilt));
    const float rise = lidHeight * std::cos(glm::radians(-tilt));
    // With a depth of 0.24 the lid is 0.2256 long, leans back 0.055 and rises 0.219. The bounds
    // then run from z = -0.175 to 0.12: 0.295 deep, with the middle at -0.027.
    const float back = -0.5f * s.z - lean;
    const float yLow = -0.5f * s.y;
    const float yHigh = top + rise;
    WholeUnit unit;
    unit.bounds = {s.x, yHigh - yLow, 0.5f * s.z - back};
    unit.centre = {0.0f, 0.5f * (yHigh + yLow), 0.5f * (0.5f * s.z + back)};
    unit.shelfLook = &screen;
    return unit;
}

ProductLooks::WholeUnit ProductLooks::MakeTelevision(rt::Runtime& runtime, rt::SceneObject& root,
                                                     const Product& product) {
    const ProductLook& look = product.look;
    const rt::Vec3 s = look.size;
    const float standHeight = 0.12f;
    // Room for the set on its stand with 0.06 to spare above and 0.05 at each side, and a depth of
    // at least 0.2, which is also the depth of the foot: 1.2 x 0.7 x 0.05 gives 1.3 x 0.88 x 0.2.
    const rt::Vec3 carton{s.x + 0.1f, s.y + standHeight + 0.06f, std::max(0.2f, s.z + 0.14f)};
    const rt::Vec3 h = 0.5f * carton;

    rt::SceneObject& packed = MakeGroup(runtime, &root, "Packed");
    AddOwnMesh(packed, ShapeMesh(rt::PrimitiveShape::Box, carton), "cardboard");
    for (int face = 0; face < 2; ++face) {
        // Both faces get the same print; "out" points away from the carton, so the printed screen
        // stands 0.002 in front of the picture around it.
        const float z = face == 0 ? h.z + 0.002f : -h.z - 0.002f;
        const float out = face == 0 ? 0.002f : -0.002f;
        rt::SceneObject& print =
            MakeGroup(runtime, &packed, face == 0 ? "FrontPrint" : "BackPrint", {0.0f, 0.0f, z});
        Part(runtime, print, "Picture", {0.0f, 0.04f, 0.0f}, {0.72f * s.x, 0.6f * s.y, 0.004f}, look.body);
        Part(runtime, print, "PictureScreen", {0.0f, 0.04f, out}, {0.66f * s.x, 0.52f * s.y, 0.004f},
             "screen", 0.2f);
        Part(runtime, print, "Stripe", {0.0f, -h.y + 0.06f, 0.0f}, {carton.x, 0.05f, 0.004f}, look.package);
    }

    rt::SceneObject& set = MakeGroup(runtime, &root, "Set");
    set.SetActive(false);
    // The set stands on the carton's bottom and within its space, so the same bounds serve both
    // looks.
    const float bottom = -h.y;
    Part(runtime, set, "Foot", {0.0f, bottom + 0.01f, 0.0f}, {0.36f * s.x, 0.02f, 0.2f}, look.detail);
    Part(runtime, set, "Neck", {0.0f, bottom + 0.02f + 0.5f * (standHeight - 0.02f), -0.01f},
         {0.07f, standHeight - 0.02f, 0.03f}, look.detail);
    const float middle = bottom + standHeight + 0.5f * s.y;
    Part(runtime, set, "Panel", {0.0f, middle, 0.0f}, s, look.body);
    Part(runtime, set, "Back", {0.0f, middle - 0.05f * s.y, -0.5f * s.z - 0.015f},
         {0.6f * s.x, 0.6f * s.y, 0.03f}, look.body);
    Part(runtime, set, "Screen", {0.0f, middle + 0.01f, 0.5f * s.z + 0.002f},
         {0.95f * s.x, 0.88f * s.y, 0.004f}, "screen", 0.25f);
    // A picture on the screen: hills in the product's packaging colour under a bright sky.
    Part(runtime, set, "Picture", {0.0f, middle - 0.2f * s.y, 0.5f * s.z + 0.0045f},
         {0.95f * s.x, 0.3f * s.y, 0.002f}, look.package, 0.25f);

    WholeUnit unit;
    unit.bounds = carton;
    unit.shelfLook = &set;
    return unit;
}

ProductLooks::Grid ProductLooks::PackingFor(int count, const rt::Vec3& unit) {
    Grid best;
    float bestSide = 1e9f;
    int bestEmpty = 1 << 30;
    // A count of 0 or less is packed as one unit.
    const int n = std::max(count, 1);
    // Columns and rows stop at 4 but the layers do not: 100 units need at least 7 layers.
    for (int columns = 1; columns <= 4; ++columns) {
        for (int rows = 1; rows <= 4; ++rows) {
            // Rounded up, so a part-filled layer counts as a whole one.
            const int layers = (n + columns * rows - 1) / (columns * rows);
            // The score is the longest side of the block, smaller being better. Six units of 0.3 x
            // 0.1 x 0.2 in one column and one row stack 0.6 high; with two rows and three layers
            // they make 0.3 x 0.3 x 0.4, which no other grid beats.
            const float side = std::max({columns * unit.x, rows * unit.z, layers * unit.y});
            const int empty = columns * rows * layers - n;
            // Sides within 0.0001 count as equal, so float noise does not decide; then fewer empty
            // places win, and with those equal too the grid found first stays.
            if (side < bestSide - 1e-4f || (side < bestSide + 1e-4f && empty < bestEmpty)) {
                best = {columns, rows, layers};
                bestSide = side;
                bestEmpty = empty;
            }
        }
    }
    return best;
}

}  // namespace content
