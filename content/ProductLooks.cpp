/*
 * Builds what a product looks like, in the flat as a picture and in the scene as coloured boxes.
 * The scene looks share one path: a LookMesh gathers boxes with their colours in the vertices, and
 * ShowLook or LookObject turns it into a rendered object. MakeUnit picks the look by product kind,
 * while MakeLaptop and MakeTelevision build products that come whole and report their bounds.
 * Shelf looks are made inactive beside the packed one, for the caller to switch on. Most measures
 * are fractions of the product's `look.size`, so a look scales with it.
 */
#include "content/ProductLooks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/Kit.h"
#include "content/Palette.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Primitives.h"
#include "runtime/ui/Pictures.h"

namespace content {
namespace {

constexpr float kCartonWall = 0.012f;
// Retail boxes of devices are this much larger than the device, and this tall.
constexpr float kRetailMargin = 0.03f;
constexpr float kRetailHeight = 0.045f;
// Degrees about X from lying flat, so 90 would stand the device upright and 72 leaves it leaning
// 18 degrees back.
constexpr float kDeviceTilt = 72.0f;
// Between the items of a unit's shelf look, side by side and front to back.
constexpr float kFacingGap = 0.015f;
// The stand a device leans on, and how far it reaches behind the device.
constexpr float kStandHeight = 0.02f;
constexpr float kStandDepth = 0.07f;
// From the front of a device on its stand to the back of the stand.
constexpr float kDeviceDepth = kStandDepth + 0.04f;
constexpr float kFabricScale = 0.12f;
constexpr float kCartonPrintScale = 0.5f;

rt::Mat4 Placed(const rt::Vec3& at, const rt::Vec3& degrees = rt::Vec3(0.0f)) {
    // The turn is applied first and the shift second, so an object turns about its own origin and
    // `at` stays as given.
    return glm::translate(rt::Mat4(1.0f), at) * glm::mat4_cast(rt::EulerToQuat(degrees));
}

// One look of a product as one mesh: boxes in palette colours, each placed in a frame of the look.
class LookMesh {
public:
    void Box(const rt::Vec3& centre, const rt::Vec3& size, std::string_view color,
             const rt::Mat4& frame = rt::Mat4(1.0f)) {
        // `centre` is read inside `frame`, so a box moves and tilts with the frame it belongs to.
        // Vertex colours must be linear, hence Palette::Linear.
        rt::Primitives::Append(mesh_, rt::Primitives::Box(size), frame * Placed(centre),
                               Palette::Linear(color));
    }
    // Hands out a copy, so boxes added afterwards don't show in a mesh already given to a
    // renderer.
    std::shared_ptr<const rt::MeshData> Done() const { return std::make_shared<const rt::MeshData>(mesh_); }

private:
    rt::MeshData mesh_;
};

// The material of a look whose colours are in its vertices.
rt::Material LookMaterial(rt::Surface surface = rt::Surface::None, float scale = 1.0f) {
    // White, so that the material adds no tint to the colours in the vertices.
    rt::Material material{rt::Vec3(1.0f)};
    material.surface = surface;
    material.surfaceScale = scale;
    return material;
}

void ShowLook(rt::SceneObject& object, const LookMesh& look, const rt::Material& material = LookMaterial()) {
    // Each call adds a renderer, and one renderer takes the whole look with a single material. A
    // second look, or a part with another material, therefore goes on a child of its own through
    // LookObject.
    auto& renderer = object.Add<rt::MeshRenderer>();
    renderer.mesh = look.Done();
    renderer.materials = {material};
}

rt::SceneObject& LookObject(rt::Runtime& runtime, rt::SceneObject& parent, std::string name,
                            const LookMesh& look, const rt::Material& material = LookMaterial()) {
    rt::SceneObject& object = MakeGroup(runtime, &parent, std::move(name));
    ShowLook(object, look, material);
    return object;
}

rt::SceneObject& Part(rt::Runtime& runtime, rt::SceneObject& parent, std::string name,
                      const rt::Vec3& position, const rt::Vec3& size, std::string_view color,
                      float glow = 0.0f) {
    return MakeDecor(runtime, &parent, std::move(name), position, size, Paint(color, glow));
}

void AddCollider(rt::SceneObject& object, const rt::Vec3& size, const rt::Vec3& centre = rt::Vec3(0.0f)) {
    auto& collider = object.Add<rt::BoxCollider>();
    // The full size, not half of it. The default centre is the object's origin, so an object
    // standing on y = 0 has to pass half its height as the centre's y.
    collider.size = size;
    collider.center = centre;
}

// The x of each of `count` items `pitch` apart, centred on 0.
std::vector<float> RowPlaces(int count, float pitch) {
    std::vector<float> places;
    // Three items 0.2 apart stand at -0.2, 0 and 0.2, two at -0.1 and 0.1. A count of zero or less
    // gives no places, and with them an empty look.
    for (int i = 0; i < count; ++i) places.push_back((static_cast<float>(i) - 0.5f * (count - 1)) * pitch);
    return places;
}

// A shoe box standing on y = 0 of `frame`: the box, its lid with a line under it and a logo on its front end.
void AddShoeBox(LookMesh& mesh, const ProductLook& look, const rt::Mat4& frame) {
    const rt::Vec3 s = look.size;
    mesh.Box({0.0f, 0.37f * s.y, 0.0f}, {s.x, 0.74f * s.y, s.z}, look.package, frame);
    // The box below fills 0 to 0.74 of the height and the lid 0.74 to 1, so together they are
    // exactly `s.y` tall. The lid reaches 0.005 past the box on each side.
    mesh.Box({0.0f, 0.87f * s.y, 0.0f}, {s.x + 0.01f, 0.26f * s.y, s.z + 0.01f}, look.package, frame);
    // Centred on the seam but only 0.002 proud of the box, less than the lid's overhang, so just
    // its lower half shows as a line under the lid.
    mesh.Box({0.0f, 0.74f * s.y, 0.0f}, {s.x + 0.004f, 0.012f, s.z + 0.004f}, look.detail, frame);
    mesh.Box({0.0f, 0.4f * s.y, 0.5f * s.z + 0.002f}, {0.5f * s.x, 0.22f * s.y, 0.004f}, look.detail, frame);
}

// A pair of shoes standing on y = 0 of `frame`, toes to the front (+Z).
void AddShoePair(LookMesh& mesh, const ProductLook& look, const rt::Mat4& frame) {
    const rt::Vec3 s = look.size;
    // With centres at 0.25 of the box's width to either side, each shoe covers 0.04 to 0.46 of
    // that width before its turn, which leaves a small gap between the two.
    const float width = 0.42f * s.x;
    const float length = 0.92f * s.z;
    const float sole = 0.025f;
    for (const float side : {-1.0f, 1.0f}) {
        const rt::Mat4 shoe = frame * Placed({0.25f * side * s.x, 0.0f, 0.0f}, {0.0f, -4.0f * side, 0.0f});
        mesh.Box({0.0f, 0.5f * sole, 0.0f}, {width, sole, length}, look.detail, shoe);
        // The high block at the heel runs from -0.48 to 0.08 of the length and the low one at the
        // toes from 0 to 0.48. The overlap joins them without a gap.
        mesh.Box({0.0f, sole + 0.36f * s.y, -0.2f * length}, {0.94f * width, 0.72f * s.y, 0.56f * length},
                 look.body, shoe);
        mesh.Box({0.0f, sole + 0.2f * s.y, 0.24f * length}, {0.9f * width, 0.4f * s.y, 0.48f * length},
                 look.body, shoe);
        // Lies on the heel block and sinks 0.001 into it, so that no two faces share a plane and
        // flicker. The strip on the toe block below does the same.
        mesh.Box({0.0f, sole + 0.72f * s.y + 0.004f, -0.26f * length}, {0.7f * width, 0.01f, 0.3f * length},
                 look.package, shoe);
        mesh.Box({0.0f, sole + 0.4f * s.y + 0.004f, 0.1f * length}, {0.4f * width, 0.01f, 0.26f * length},
                 "white", shoe);
    }
}

void MakeShoeBoxLooks(rt::Runtime& runtime, rt::SceneObject& unit, const ProductLook& look) {
    LookMesh packed;
    AddShoeBox(packed, look, rt::Mat4(1.0f));
    // Packed stays active and Display is switched off, so a new unit shows one look at a time.
    LookObject(runtime, unit, "Packed", packed);

    // On the shelf: a row of boxes, each with its pair on top.
    LookMesh display;
    // The lid is 0.01 wider than the box, and that goes into the pitch; without it the gap between
    // neighbours would shrink by as much.
    for (const float x : RowPlaces(look.facing.x, look.size.x + 0.01f + kFacingGap)) {
        AddShoeBox(display, look, Placed({x, 0.0f, 0.0f}));
        AddShoePair(display, look, Placed({x, look.size.y, 0.0f}));
    }
    LookObject(runtime, unit, "Display", display).SetActive(false);
}

// A folded garment lying on y = 0 of `frame`, `height` thick, its collar at the back.
void AddFoldedGarment(LookMesh& mesh, const ProductLook& look, float height, const rt::Mat4& frame) {
    const rt::Vec3 s = look.size;
    // Fills 0.05 to 0.95 of `height`, so garments stacked at that pitch keep a thin gap between
    // them that reads as a fold.
    mesh.Box({0.0f, 0.5f * height, 0.0f}, {0.94f * s.x, 0.9f * height, 0.8f * s.z}, look.body, frame);
    mesh.Box({0.0f, 0.9f * height + 0.003f, 0.34f * s.z}, {0.94f * s.x, 0.006f, 0.02f}, look.detail, frame);
}

void MakeClothLooks(rt::Runtime& runtime, rt::SceneObject& unit, const ProductLook& look) {
    const rt::Vec3 s = look.size;
    LookMesh packed;
    packed.Box({0.0f, 0.5f * s.y, 0.0f}, {0.96f * s.x, 0.9f * s.y, 0.96f * s.z}, look.body);
    // The wrapper is as wide and tall as the product while the cloth is 0.96 and 0.9 of that, so
    // the band stands out on the top, bottom and both ends instead of merging with the cloth.
    packed.Box({0.0f, 0.5f * s.y, 0.0f}, {s.x, s.y, 0.26f * s.z}, look.package);
    packed.Box({0.0f, 0.95f * s.y + 0.004f, -0.38f * s.z}, {0.36f * s.x, 0.01f, 0.1f * s.z}, look.detail);
    LookObject(runtime, unit, "Packed", packed, LookMaterial(rt::Surface::Fabric, kFabricScale));

    // On the shelf: stacks of folded garments side by side, each fold turned a little against the next.
    LookMesh display;
    // A fold is 0.7 of the packed height: four of them make a stack 2.8 packed heights tall. The
    // facing's x counts the stacks and its y the folds in each.
    const float layer = 0.7f * s.y;
    const int stack = look.facing.y;
    for (const float x : RowPlaces(look.facing.x, s.x + kFacingGap)) {
        for (int i = 0; i < stack; ++i) {
            const float turn = i % 2 == 0 ? -2.0f : 2.0f;
            AddFoldedGarment(display, look, layer,
                             Placed({x, static_cast<float>(i) * layer, 0.0f}, {0, turn, 0}));
        }
        const float top = static_cast<float>(stack) * layer;
        display.Box({x, top + 0.006f, -0.3f * s.z}, {0.34f * s.x, 0.012f, 0.12f * s.z}, look.detail);
        display.Box({x, top + 0.004f, 0.0f}, {0.05f * s.x, 0.008f, 0.5f * s.z}, look.package);
    }
    LookObject(runtime, unit, "Display", display, LookMaterial(rt::Surface::Fabric, kFabricScale))
        .SetActive(false);
}

// A bag on its base with a front pocket, a trim round its top and two handles, all on the unit's own mesh.
void MakeBagLooks(rt::SceneObject& unit, const ProductLook& look) {
    const rt::Vec3 s = look.size;
    // The body takes 0.78 of the height and the handles the remaining 0.22, so the whole bag
    // matches the collider MakeUnit gives it.
    const float bodyHeight = 0.78f * s.y;
    LookMesh bag;
    bag.Box({0.0f, 0.5f * bodyHeight, 0.0f}, {s.x, bodyHeight, s.z}, look.body);
    bag.Box({0.0f, 0.4f * bodyHeight, 0.5f * s.z + 0.005f}, {0.6f * s.x, 0.4f * bodyHeight, 0.01f},
            look.detail);
    // The pocket ends 0.01 in front of the bag, and this label spans 0.009 to 0.013, so it rests
    // on the pocket and not inside it.
    bag.Box({0.0f, 0.45f * bodyHeight, 0.5f * s.z + 0.011f}, {0.16f * s.x, 0.08f * bodyHeight, 0.004f},
            look.package);
    bag.Box({0.0f, bodyHeight - 0.008f, 0.0f}, {s.x + 0.006f, 0.02f, s.z + 0.006f}, look.detail);
    const float strap = 0.018f;
    const float rise = s.y - bodyHeight;
    for (const float z : {0.3f * s.z, -0.3f * s.z}) {
        // Handle parts are measured from the top of the body, once for the front handle and once
        // for the back one.
        const rt::Mat4 handle = Placed({0.0f, bodyHeight, z});
        bag.Box({-0.22f * s.x, 0.5f * rise, 0.0f}, {strap, rise, strap}, look.detail, handle);
        bag.Box({0.22f * s.x, 0.5f * rise, 0.0f}, {strap, rise, strap}, look.detail, handle);
        // The bar ends flush with the bag's full height, and the extra `strap` in its length
        // carries it over the outer edges of both uprights.
        bag.Box({0.0f, rise - 0.5f * strap, 0.0f}, {0.44f * s.x + strap, strap, strap}, look.detail, handle);
    }
    ShowLook(unit, bag, LookMaterial(rt::Surface::Fabric, kFabricScale));
}

// A device's retail box standing on y = 0 of `frame`, with the device printed on its lid.
void AddRetailBox(LookMesh& mesh, const ProductLook& look, const rt::Mat4& frame) {
    const rt::Vec3 s = look.size;
    mesh.Box({0.0f, 0.5f * kRetailHeight, 0.0f}, {s.x + kRetailMargin, kRetailHeight, s.z + kRetailMargin},
             look.package, frame);
    // The two prints overlap in height, 0 to 0.002 and 0.001 to 0.003 above the lid, so the screen
    // shows on top of the body colour.
    mesh.Box({0.0f, kRetailHeight + 0.001f, 0.0f}, {s.x, 0.002f, s.z}, look.body, frame);
    mesh.Box({0.0f, kRetailHeight + 0.002f, 0.0f}, {0.86f * s.x, 0.002f, 0.86f * s.z}, "screen", frame);
}

// A phone or tablet leaning back on its stand on y = 0 of `frame`, screen to the front (+Z).
void AddStandingDevice(LookMesh& mesh, const ProductLook& look, const rt::Mat4& frame) {
    const rt::Vec3 s = look.size;
    // Half the tilted device's height. Raising its centre by this much puts its lower end at the
    // top of the stand: a device 0.16 long is lifted by about 0.076.
    const float lift = 0.5f * s.z * std::sin(glm::radians(kDeviceTilt));
    mesh.Box({0.0f, 0.5f * kStandHeight, -0.02f}, {0.7f * s.x, kStandHeight, kStandDepth}, look.detail,
             frame);
    // The parts below are placed as if the device lay flat, and this frame tips them up. Its upper
    // face (+Y) turns to the front, its -Z end becomes the top and its underside the back, so a
    // negative z means higher on the standing device.
    const rt::Mat4 slab = frame * Placed({0.0f, kStandHeight + lift, 0.0f}, {kDeviceTilt, 0.0f, 0.0f});
    mesh.Box(rt::Vec3(0.0f), s, look.body, slab);
    mesh.Box({0.0f, 0.5f * s.y + 0.001f, 0.0f}, {0.9f * s.x, 0.002f, 0.9f * s.z}, "screen", slab);
    // A wallpaper band in the product's detail colour across the top of the screen.
    mesh.Box({0.0f, 0.5f * s.y + 0.0025f, -0.25f * s.z}, {0.9f * s.x, 0.002f, 0.3f * s.z}, look.detail, slab);
    mesh.Box({0.3f * s.x, -0.5f * s.y - 0.002f, -0.38f * s.z}, {0.016f, 0.004f, 0.016f}, look.detail, slab);
}

// The device a unit is, on its stand at the unit's middle as it stands on the counter too, and the rest of
// its shelf display: more of them in a row beside it, each before a stack of its retail boxes (one box fewer
// than the facing's stack).
void MakeDeviceLooks(rt::Runtime& runtime, rt::SceneObject& unit, const ProductLook& look) {
    const rt::Vec3 s = look.size;
    LookMesh device;
    AddStandingDevice(device, look, rt::Mat4(1.0f));
    LookObject(runtime, unit, "Device", device).SetActive(false);

    // Half of kDeviceDepth, 0.055, is exactly how far the stand reaches behind the unit's middle.
    // With the 0.015 gap, the fronts of the boxes come to z = -0.07, clear of the stand.
    const float boxZ = -0.5f * kDeviceDepth - kFacingGap - 0.5f * (s.z + kRetailMargin);
    // The retail box is wider than the device, so it is the box that sets the pitch.
    const std::vector<float> row = RowPlaces(look.facing.x, s.x + kRetailMargin + kFacingGap);
    // An even row has no true middle and takes the right one of the two: four items end up at -2,
    // -1, 0 and 1 pitches. That keeps one place exactly at the unit's middle, where Device stands.
    const std::size_t middle = row.size() / 2;
    LookMesh display;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const float x = row[i] - row[middle];
        // The middle place is left out of Display because Device fills it; the shelf therefore
        // needs both objects shown, and the counter only Device.
        if (i != middle) AddStandingDevice(display, look, Placed({x, 0.0f, 0.0f}));
        // A facing of 3 stacks two boxes, and one of 1 or less stacks none.
        for (int level = 0; level + 1 < look.facing.y; ++level) {
            // The step of box height plus 0.003 matches the top of the lid's print, so the next
            // box rests on it.
            AddRetailBox(display, look,
                         Placed({x, static_cast<float>(level) * (kRetailHeight + 0.003f), boxZ}));
        }
    }
    LookObject(runtime, unit, "Display", display).SetActive(false);
}

}  // namespace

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
    // A kind without a case here would get just the card and its band.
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
            // Starts at 0.40 while the handles reach down to 0.42, so bag and handles join.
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
    // Filed under the item's name, so whoever shows the picture must ask for it by that name.
    // `shapes` is moved from and must not be used after this.
    rt::Pictures::Define(product.itemInfo.itemName, std::move(shapes));
}

rt::Vec3 ProductLooks::PackedSize(const Product& product) {
    const rt::Vec3 s = product.look.size;
    // Phones and tablets are packed in a retail box, which lies flat and has a fixed height: a
    // device of 0.08 x 0.01 x 0.16 packs as 0.11 x 0.045 x 0.19. Other kinds count with their own
    // size.
    switch (product.kind) {
        case ProductKind::MobilePhones:
        case ProductKind::Tablet:
            return {s.x + kRetailMargin, kRetailHeight, s.z + kRetailMargin};
        default:
            return s;
    }
}

rt::SceneObject& ProductLooks::MakeUnit(rt::Runtime& runtime, rt::SceneObject& parent, std::string name,
                                        const Product& product, const rt::Vec3& base) {
    const rt::Vec3 packed = PackedSize(product);
    rt::SceneObject& unit = MakeGroup(runtime, &parent, std::move(name), base);
    // `base` is the middle of the unit's underside, so the collider is raised by half its height.
    // It has the packed size and isn't changed here for the shelf look.
    AddCollider(unit, packed, {0.0f, 0.5f * packed.y, 0.0f});
    switch (product.kind) {
        case ProductKind::ShoeBox:
            MakeShoeBoxLooks(runtime, unit, product.look);
            break;
        case ProductKind::ClothBox:
            MakeClothLooks(runtime, unit, product.look);
            break;
        case ProductKind::Bags:
            unit.SetTag("Bag");
            MakeBagLooks(unit, product.look);
            break;
        case ProductKind::MobilePhones:
        case ProductKind::Tablet: {
            LookMesh retailBox;
            AddRetailBox(retailBox, product.look, rt::Mat4(1.0f));
            // The retail box goes on the unit itself, while Device and Display are inactive
            // children. Switching those on leaves the box visible until its own renderer is dealt
            // with.
            ShowLook(unit, retailBox);
            MakeDeviceLooks(runtime, unit, product.look);
            break;
        }
        // These come whole, through MakeLaptop and MakeTelevision; a unit made here is only a
        // group with a collider.
        case ProductKind::Laptop:
        case ProductKind::SmartTV:
            break;
    }
    return unit;
}

ProductLooks::Carton ProductLooks::MakeCarton(rt::Runtime& runtime, rt::SceneObject& root,
                                              const rt::Vec3& size, const Product& product) {
    // The carton is centred on `root`, unlike the units, which stand on y = 0. Its floor is
    // therefore at -h.y and its rim at h.y.
    const rt::Vec3 h = 0.5f * size;
    const float w = kCartonWall;
    const float band = 0.3f * size.y;
    const float proud = 0.004f;
    LookMesh walls;
    // Floor and four walls, with no top: the two flaps below close it.
    walls.Box({0.0f, -h.y + 0.5f * w, 0.0f}, {size.x, w, size.z}, "cardboard");
    walls.Box({-h.x + 0.5f * w, 0.0f, 0.0f}, {w, size.y, size.z}, "cardboard");
    walls.Box({h.x - 0.5f * w, 0.0f, 0.0f}, {w, size.y, size.z}, "cardboard");
    // Two wall thicknesses narrower than the carton, so front and back fit between the side walls
    // without overlapping them.
    walls.Box({0.0f, 0.0f, -h.z + 0.5f * w}, {size.x - 2.0f * w, size.y, w}, "cardboard");
    walls.Box({0.0f, 0.0f, h.z - 0.5f * w}, {size.x - 2.0f * w, size.y, w}, "cardboard");
    // A band in the product's packaging colour round the carton.
    walls.Box({0.0f, 0.0f, h.z + 0.5f * proud}, {0.7f * size.x, band, proud}, product.look.package);
    walls.Box({0.0f, 0.0f, -h.z - 0.5f * proud}, {0.7f * size.x, band, proud}, product.look.package);
    walls.Box({h.x + 0.5f * proud, 0.0f, 0.0f}, {proud, band, 0.7f * size.z}, product.look.package);
    walls.Box({-h.x - 0.5f * proud, 0.0f, 0.0f}, {proud, band, 0.7f * size.z}, product.look.package);
    ShowLook(root, walls, LookMaterial(rt::Surface::Cardboard, kCartonPrintScale));

    Carton carton;
    // The outer size of the walls; the printed band stands 0.004 further out on each face.
    carton.size = size;
    const float thick = 0.01f;
    for (int side = 0; side < 2; ++side) {
        // The left flap (seen from the front) hinges on +X and lies over the +X half.
        const float edge = side == 0 ? h.x : -h.x;
        // The hinge object lies on the rim and the flap's mesh hangs under it, so turning the
        // hinge swings the flap about the carton's edge. The hinge, not the flap, is what the
        // carton's covers point to.
        rt::SceneObject& hinge =
            MakeGroup(runtime, &root, side == 0 ? "LeftCover" : "RightCover", {edge, h.y, 0.0f});
        const float inward = side == 0 ? -1.0f : 1.0f;
        LookMesh flap;
        // Each flap covers half the width: on a carton 0.6 wide the left one runs from its hinge
        // at x = 0.3 to the middle at 0.
        flap.Box({inward * 0.25f * size.x, 0.5f * thick, 0.0f}, {0.5f * size.x, thick, size.z}, "cardboard");
        // The tape ends at the flap's free edge, so on a closed carton the two strips meet and
        // cover 0.1 across the seam.
        flap.Box({inward * (0.5f * size.x - 0.025f), thick + 0.001f, 0.0f}, {0.05f, 0.002f, 0.92f * size.z},
                 "tape");
        LookObject(runtime, hinge, "Flap", flap);
        (side == 0 ? carton.leftCover : carton.rightCover) = &hinge;
    }
    return carton;
}

ProductLooks::WholeUnit ProductLooks::MakeLaptop(rt::Runtime& runtime, rt::SceneObject& root,
                                                 const Product& product) {
    const ProductLook& look = product.look;
    const rt::Vec3 s = look.size;
    const float lidHeight = 0.94f * s.z;
    const float lidThickness = 0.012f;
    const float tilt = -14.0f;
    // On top of the base at its back edge, moved in by half the lid's thickness so that the lid's
    // back doesn't stick out at the hinge.
    const rt::Vec3 hinge{0.0f, s.y, -0.5f * s.z + 0.5f * lidThickness};
    // A negative turn about X leans the lid back, 14 degrees from upright. Lid parts are measured
    // from the hinge, with y running up the lid.
    const rt::Mat4 lidFrame = Placed(hinge, {tilt, 0.0f, 0.0f});
    LookMesh laptop;
    laptop.Box({0.0f, 0.5f * s.y, 0.0f}, s, look.body);
    laptop.Box({0.0f, s.y + 0.002f, -0.1f * s.z}, {0.86f * s.x, 0.004f, 0.46f * s.z}, look.detail);
    laptop.Box({0.0f, s.y + 0.0015f, 0.32f * s.z}, {0.26f * s.x, 0.003f, 0.2f * s.z}, look.package);
    laptop.Box({0.0f, 0.5f * lidHeight, 0.0f}, {s.x, lidHeight, lidThickness}, look.body, lidFrame);
    laptop.Box({0.0f, 0.5f * lidHeight, 0.5f * lidThickness + 0.0015f},
               {0.96f * s.x, 0.94f * lidHeight, 0.003f}, "ink", lidFrame);
    laptop.Box({0.0f, 0.55f * lidHeight, -0.5f * lidThickness - 0.0015f}, {0.05f, 0.05f, 0.003f}, look.detail,
               lidFrame);
    ShowLook(root, laptop);
    // The screen lights up apart from the rest, so it is a part of its own on the lid.
    rt::SceneObject& lid = MakeGroup(runtime, &root, "Lid", hinge, {tilt, 0.0f, 0.0f});
    // Its face is 0.0015 in front of the dark panel, which is part of the body and is what shows
    // while the screen is off.
    rt::SceneObject& screen =
        Part(runtime, lid, "Screen", {0.0f, 0.52f * lidHeight, 0.5f * lidThickness + 0.0035f},
             {0.88f * s.x, 0.8f * lidHeight, 0.002f}, "screen", 0.25f);
    screen.SetActive(false);

    // The bounds of base and open lid together.
    const float lean = lidHeight * std::sin(glm::radians(-tilt));
    const float rise = lidHeight * std::cos(glm::radians(-tilt));
    const float back = -0.5f * s.z - lean;
    const float yHigh = s.y + rise;
    WholeUnit unit;
    unit.bounds = {s.x, yHigh, 0.5f * s.z - back};
    unit.centre = {0.0f, 0.5f * yHigh, 0.5f * (0.5f * s.z + back)};
    // Only the screen is switched; base and lid show from the start.
    unit.shelfLook = &screen;
    return unit;
}

ProductLooks::WholeUnit ProductLooks::MakeTelevision(rt::Runtime& runtime, rt::SceneObject& root,
                                                     const Product& product) {
    const ProductLook& look = product.look;
    const rt::Vec3 s = look.size;
    const float standHeight = 0.12f;
    // Room for the set on its stand and some padding. The depth is at least 0.2: a set 0.05 thick
    // gets 0.2 and one 0.08 thick 0.22.
    const rt::Vec3 carton{s.x + 0.1f, s.y + standHeight + 0.04f, std::max(0.2f, s.z + 0.14f)};
    const rt::Vec3 h = 0.5f * carton;

    LookMesh packed;
    packed.Box({0.0f, h.y, 0.0f}, carton, "cardboard");
    for (const float face : {1.0f, -1.0f}) {
        // `face` mirrors the print to front and back. Multiplying the extra 0.002 of the screen by
        // it as well keeps the screen in front of the body print on both sides.
        const float z = face * (h.z + 0.002f);
        packed.Box({0.0f, h.y + 0.04f, z}, {0.72f * s.x, 0.6f * s.y, 0.004f}, look.body);
        packed.Box({0.0f, h.y + 0.04f, z + face * 0.002f}, {0.66f * s.x, 0.52f * s.y, 0.004f}, "screen");
        packed.Box({0.0f, 0.06f, z}, {carton.x, 0.05f, 0.004f}, look.package);
    }
    LookObject(runtime, root, "Packed", packed);

    // The height of the panel's centre, its lower edge resting on the stand.
    const float middle = standHeight + 0.5f * s.y;
    LookMesh body;
    body.Box({0.0f, 0.01f, 0.0f}, {0.36f * s.x, 0.02f, 0.2f}, look.detail);
    body.Box({0.0f, 0.02f + 0.5f * (standHeight - 0.02f), -0.01f}, {0.07f, standHeight - 0.02f, 0.03f},
             look.detail);
    body.Box({0.0f, middle, 0.0f}, s, look.body);
    body.Box({0.0f, middle - 0.05f * s.y, -0.5f * s.z - 0.015f}, {0.6f * s.x, 0.6f * s.y, 0.03f}, look.body);
    body.Box({0.0f, standHeight + 0.02f * s.y, 0.5f * s.z + 0.002f}, {0.06f, 0.012f, 0.004f}, "white");
    rt::SceneObject& set = LookObject(runtime, root, "Set", body);
    // Screen becomes a child of the set, so one switch shows or hides both.
    set.SetActive(false);
    // The lit screen, with a picture on it: hills in the product's packaging colour under a bright sky.
    LookMesh screen;
    screen.Box({0.0f, middle + 0.01f, 0.5f * s.z + 0.002f}, {0.95f * s.x, 0.88f * s.y, 0.004f}, "screen");
    screen.Box({0.0f, middle - 0.2f * s.y, 0.5f * s.z + 0.0045f}, {0.95f * s.x, 0.3f * s.y, 0.002f},
               look.package);
    rt::Material glowing = LookMaterial();
    // The glow needs a material of its own, which is why the screen isn't part of the body's mesh.
    glowing.emissive = 0.22f * Palette::Linear("screen");
    LookObject(runtime, set, "Screen", screen, glowing);

    WholeUnit unit;
    // The bounds are the carton's, and the set fits inside them, its top 0.04 lower, so they hold
    // for either look.
    unit.bounds = carton;
    unit.centre = {0.0f, h.y, 0.0f};
    unit.shelfLook = &set;
    return unit;
}

ProductLooks::Grid ProductLooks::PackingFor(int count, const rt::Vec3& unit) {
    Grid best;
    float bestSide = 1e9f;
    int bestEmpty = 1 << 30;
    // A count of zero or less packs as one unit, so the grid has at least one place.
    const int n = std::max(count, 1);
    for (int columns = 1; columns <= 4; ++columns) {
        for (int rows = 1; rows <= 4; ++rows) {
            // Rounds up, so that the last units get a layer even if they don't fill it: 6 units on
            // a 2 x 2 floor need 2 layers and leave 2 places empty. Layers have no upper limit,
            // unlike columns and rows.
            const int layers = (n + columns * rows - 1) / (columns * rows);
            const float side = std::max({columns * unit.x, rows * unit.z, layers * unit.y});
            const int empty = columns * rows * layers - n;
            // The smallest longest side wins, then the fewest empty places. Six units of 0.2 x 0.1
            // x 0.3 go 2 x 1 x 3, with a longest side of 0.4. The 1e-4 slack lets sides that
            // differ by rounding count as equal, and on a full tie the grid found first stays:
            // four unit cubes give 1 column, 2 rows and 2 layers.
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
