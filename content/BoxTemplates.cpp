/*
 * Turns the product catalogue into one ready-made object per product, kept under an inactive root,
 * and delivers copies of them. Build gives each box its component, then either makes the product
 * as a whole unit or packs its units into a carton. Both ways return the bounds from which the
 * collider, the shadow and the resting height are derived. The template and its resting height are
 * stored separately under the product's ID, and Deliver needs both, so Build has to add them
 * together.
 */
#include "content/BoxTemplates.h"

#include <algorithm>
#include <cctype>

#include "content/Kit.h"
#include "content/ProductLooks.h"
#include "interaction/Bags.h"
#include "interaction/ClothBox.h"
#include "interaction/Laptop.h"
#include "interaction/MobilePhones.h"
#include "interaction/ShoeBox.h"
#include "interaction/SmartTV.h"
#include "interaction/Tablet.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/render/BlobShadow.h"
#include "runtime/render/MeshRenderer.h"

namespace content {
namespace {

// Wall thickness, and the gap between wall and units on each of the four sides.
constexpr float kCartonWall = 0.012f;
constexpr float kCartonMargin = 0.015f;
// Room above the top layer of units, under the lid.
constexpr float kHeadroom = 0.02f;
// Small products still come in a carton big enough to see and carry: the units sit in its middle.
constexpr float kMinCartonSide = 0.42f;
constexpr float kMinCartonHeight = 0.3f;
constexpr float kBoxMass = 1.0f;

// The switch has no default, so a compiler can warn when a kind is added without a case. A value
// that matches no case ends up as Bags.
Collectable& AddKind(rt::SceneObject& root, ProductKind kind) {
    switch (kind) {
        case ProductKind::ShoeBox:
            return root.Add<ShoeBox>();
        case ProductKind::ClothBox:
            return root.Add<ClothBox>();
        case ProductKind::Bags:
            return root.Add<Bags>();
        case ProductKind::MobilePhones:
            return root.Add<MobilePhones>();
        case ProductKind::Tablet:
            return root.Add<Tablet>();
        case ProductKind::Laptop:
            return root.Add<Laptop>();
        case ProductKind::SmartTV:
            return root.Add<SmartTV>();
    }
    return root.Add<Bags>();
}

// The packaging goes once the device is on the shelf: the retail box hides and the device stays.
void HideRetailBoxOnShelves(Collectable& item) {
    // The flag belongs to these two classes and not to Collectable, hence the casts. For other
    // kinds both give null and nothing changes.
    if (auto* phones = dynamic_cast<MobilePhones*>(&item)) phones->hideBox = true;
    if (auto* tablets = dynamic_cast<Tablet*>(&item)) tablets->hideBox = true;
}

// The box a template's collider fills, relative to its origin.
struct Bounds {
    rt::Vec3 size{0.0f};
    rt::Vec3 centre{0.0f};
};

// The product itself is the unit; the part it shows on a shelf is its one packed object.
Bounds MakeWholeUnit(rt::Runtime& runtime, rt::SceneObject& root, const Product& product, Collectable& item) {
    // Whatever is not a laptop is made as a television, so callers must check IsWholeUnit first.
    const bool laptop = product.kind == ProductKind::Laptop;
    const ProductLooks::WholeUnit unit = laptop ? ProductLooks::MakeLaptop(runtime, root, product)
                                                : ProductLooks::MakeTelevision(runtime, root, product);
    item.insideObjects.push_back(unit.shelfLook);
    // The laptop's mesh is on the root and the television's on its first child, so this has to
    // follow the making of the unit.
    item.meshRenderer = laptop ? root.Get<rt::MeshRenderer>() : root.Child(0)->Get<rt::MeshRenderer>();
    return {unit.bounds, unit.centre};
}

// Packs the units into a carton on `root`.
Bounds PackCarton(rt::Runtime& runtime, rt::SceneObject& root, const Product& product, Collectable& item) {
    const rt::Vec3 unit = ProductLooks::PackedSize(product);
    const ProductLooks::Grid grid = ProductLooks::PackingFor(product.unitsPerBox, unit);
    const rt::Vec3 inner{grid.columns * unit.x, grid.layers * unit.y, grid.rows * unit.z};
    // Both sides together add 0.054. Units 0.3 wide in total would need 0.354, so the minimum of
    // 0.42 applies; at 0.5 the carton becomes 0.554 wide.
    const float side = 2.0f * (kCartonMargin + kCartonWall);
    const rt::Vec3 size{std::max(kMinCartonSide, inner.x + side),
                        std::max(kMinCartonHeight, inner.y + kCartonWall + kHeadroom),
                        std::max(kMinCartonSide, inner.z + side)};
    const ProductLooks::Carton carton = ProductLooks::MakeCarton(runtime, root, size, product);
    item.leftCover = carton.leftCover;
    item.rightCover = carton.rightCover;

    // The carton is centred on its origin. The block of units is centred across it too, but
    // vertically it starts on the carton's floor, so spare height is left above the units.
    const rt::Vec3 corner{-0.5f * inner.x, -0.5f * size.y + kCartonWall, -0.5f * inner.z};
    // The first unit is made and the others are its copies, so all units of a product share their meshes.
    rt::SceneObject* first = nullptr;
    for (int i = 0; i < product.unitsPerBox; ++i) {
        // Units fill a row, then a layer, then the next layer up. With 3 columns and 2 rows, index
        // 7 falls in layer 1, column 1, row 0.
        const int perLayer = grid.columns * grid.rows;
        const int layer = i / perLayer;
        const int column = (i % perLayer) % grid.columns;
        const int row = (i % perLayer) / grid.columns;
        // The half steps apply only across the floor: `base` is the middle of the unit's
        // underside, not its centre.
        const rt::Vec3 base =
            corner + rt::Vec3((column + 0.5f) * unit.x, layer * unit.y, (row + 0.5f) * unit.z);
        const std::string name = "Unit" + std::to_string(i + 1);
        rt::SceneObject& packed =
            first ? runtime.Copy(*first, &root) : ProductLooks::MakeUnit(runtime, root, name, product, base);
        // Set on every unit because a copy needs its own name and place, not those of the first.
        packed.SetName(name);
        packed.SetLocalPosition(base);
        if (!first) first = &packed;
        item.insideObjects.push_back(packed);
    }
    item.meshRenderer = root.Get<rt::MeshRenderer>();
    // Only the size is given, so the centre stays at zero, matching a carton built around its
    // origin.
    return {size};
}

void AddBody(rt::SceneObject& root, const Bounds& bounds) {
    auto& collider = root.Add<rt::BoxCollider>();
    collider.size = bounds.size;
    collider.center = bounds.centre;
    root.Add<rt::PhysicsBody>().mass = kBoxMass;
    // Slightly more than half the longer side, so the shadow shows past it: 0.252 for a side of
    // 0.42.
    root.Add<rt::BlobShadow>().radius = 0.6f * std::max(bounds.size.x, bounds.size.z);
}

}  // namespace

// Drops everything but letters and digits and capitalises whatever follows a gap: "red shoes"
// becomes "RedShoesBox", or "RedShoes" for a whole unit. The casts to unsigned char are needed
// because the character functions are undefined for negative values.
std::string BoxTemplates::TemplateName(const Product& product) {
    std::string name;
    bool upper = true;
    for (char c : product.itemInfo.itemName) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return Catalogue::IsWholeUnit(product.kind) ? name : name + "Box";
}

rt::Result<BoxTemplates> BoxTemplates::Build(rt::Runtime& runtime, const Catalogue& catalogue,
                                             rt::SceneObject* interactButton) {
    BoxTemplates built;
    rt::SceneObject& root = runtime.CreateObject(kRootName);
    // Switched off before any box is created, so no template is ever active in the scene while it
    // is being built.
    root.SetActive(false);
    built.root_ = root;
    for (const Product& product : catalogue.products()) {
        rt::SceneObject& box = runtime.CreateObject(TemplateName(product), &root);
        Collectable& item = AddKind(box, product.kind);
        item.itemInfo = product.itemInfo;
        item.itemSprite = product.itemInfo.itemName;
        ProductLooks::DefinePicture(product);
        item.promptText = "Pick Up " + product.itemInfo.itemName;
        item.interactButton = interactButton;
        HideRetailBoxOnShelves(item);

        const Bounds bounds = Catalogue::IsWholeUnit(product.kind)
                                  ? MakeWholeUnit(runtime, box, product, item)
                                  : PackCarton(runtime, box, product, item);
        AddBody(box, bounds);
        if (rt::Status layered = PutOnLayer(box, "Interactable"); !layered) {
            return rt::Result<BoxTemplates>::Failure("the template " + box.name() + ": " + layered.error());
        }
        built.templates_.push_back(item);
        // The resting height is how far the origin lies above the collider's underside: 0.15 for a
        // centred carton 0.3 high, and 0 where the origin is already at the bottom.
        built.entries_.push_back({product.itemInfo.ID, 0.5f * bounds.size.y - bounds.centre.y});
    }
    return built;
}

Collectable* BoxTemplates::Find(int ID) const {
    for (const rt::Ref<Collectable>& item : templates_) {
        // The reference is tested first because it may no longer lead to an object.
        if (item && item->itemInfo.ID == ID) return item.get();
    }
    return nullptr;
}

rt::SceneObject* BoxTemplates::Deliver(int ID, rt::SceneObject* parent, const rt::Vec3& feet,
                                       float yaw) const {
    Collectable* item = Find(ID);
    if (!item) return nullptr;
    float rest = 0.0f;
    for (const Entry& entry : entries_) {
        if (entry.ID == ID) rest = entry.restHeight;
    }
    rt::Runtime& runtime = item->object().runtime();
    return &runtime.Copy(item->object(), parent, feet + rt::Vec3(0.0f, rest + 0.01f, 0.0f),
                         rt::EulerToQuat({0.0f, yaw, 0.0f}));
}

}  // namespace content
