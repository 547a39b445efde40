#include "content/Shoppers.h"

#include <string>

#include "content/CustomerFigure.h"
#include "content/Kit.h"
#include "customers/CustomerManger.h"
#include "customers/StoreNavigation.h"
#include "runtime/physics/Collider.h"

namespace content {
namespace {

// Tall and short, broad and slight, quick and slow, in their own clothes and hair: one look for each
// customer of the pool, so that no two out in the store look the same.
constexpr FigureLook kLooks[] = {
    {"Shopper1", 1.78f, Build::Broad, 1.45f, "sand", "bark", "teal", "denim", HairStyle::Short,
     Legwear::Trousers, Sleeves::Short},
    {"Shopper2", 1.60f, Build::Slight, 1.3f, "wood", "charcoal", "coral", "ink", HairStyle::Long,
     Legwear::Skirt, Sleeves::Short},
    {"Shopper3", 1.86f, Build::Broad, 1.55f, "bark", "rust", "mustard", "charcoal", HairStyle::Cap,
     Legwear::Trousers, Sleeves::Short},
    {"Shopper4", 1.54f, Build::Slight, 1.25f, "cream", "mustard", "plum", "sand", HairStyle::Bun,
     Legwear::Trousers, Sleeves::Long},
    {"Shopper5", 1.70f, Build::Average, 1.4f, "sand", "rust", "olive", "denim", HairStyle::Long,
     Legwear::Skirt, Sleeves::Short},
    {"Shopper6", 1.74f, Build::Average, 1.5f, "wood", "ink", "sage", "charcoal", HairStyle::Bald,
     Legwear::Trousers, Sleeves::Long},
    {"Shopper7", 1.64f, Build::Broad, 1.2f, "bark", "white", "denim", "sand", HairStyle::Bun, Legwear::Skirt,
     Sleeves::Short},
    {"Shopper8", 1.82f, Build::Slight, 1.35f, "cream", "ink", "brick", "ink", HairStyle::Short,
     Legwear::Trousers, Sleeves::Long, "bark"},
};

// One name serves two lookups, the slab in the layout and the object in the scene, so both must
// carry it.
constexpr std::string_view kPavement = "Pavement";

const StreetBox* FindSlab(const FreeModeLayout& layout, std::string_view name) {
    for (const StreetBox& slab : layout.slabs) {
        if (slab.name == name) return &slab;
    }
    return nullptr;
}

// Customers keep to the pavement and the store's floors: the rest of the street (grass, kerb, road,
// parking) drops out of their navigation mesh, which then spans the street's middle and not the whole
// town, and builds in a fraction of the time.
void KeepToThePavement(rt::Runtime& runtime, const rt::SceneObject& building) {
    runtime.VisitAll(rt::Visit::All, [&building](const rt::SceneObject& object) {
        if (object.name() == kPavement || object.IsDescendantOf(building)) return true;
        // Only Walkable colliders change; one with another role keeps it. An object may carry
        // several colliders, so its whole component list is checked.
        for (const auto& component : object.components()) {
            auto* collider = dynamic_cast<rt::Collider*>(component.get());
            if (collider && collider->navRole == rt::NavRole::Walkable) collider->navRole = rt::NavRole::None;
        }
        return true;
    });
}

rt::Status MakeSpawnPoints(rt::Runtime& runtime, rt::SceneObject& root, const FreeModeLayout& layout,
                           CustomerManger& manager) {
    const StreetBox* pavement = FindSlab(layout, kPavement);
    if (!pavement) {
        return rt::Status::Failure(std::string(FreeModeLayout::kFileName) + ": slabs: no slab named \"" +
                                   std::string(kPavement) + "\" for the customers to walk in from");
    }
    rt::SceneObject& points = MakeGroup(runtime, &root, "SpawnPoints");
    const float top = pavement->centre.y + 0.5f * pavement->size.y;
    const float z = pavement->centre.z - 0.5f * pavement->size.z + Shoppers::kSpawnInset;
    const float entrance = layout.store.centre.x + layout.store.door.offset;
    int index = 0;
    for (const float offset : Shoppers::kSpawnOffsets) {
        // Turned toward the entrance: -90 looks along +X.
        const float yaw = offset < 0.0f ? -90.0f : 90.0f;
        manager.customerSpawnPoints.emplace_back(MakeGroup(runtime, &points,
                                                           "Spawn" + std::to_string(++index),
                                                           {entrance + offset, top, z}, {0.0f, yaw, 0.0f}));
    }
    return rt::Status::Ok();
}

}  // namespace

std::span<const FigureLook> Shoppers::Looks() {
    return kLooks;
}

rt::Status Shoppers::Build(rt::Runtime& runtime, const FreeModeLayout& layout, rt::SceneObject& store) {
    if (store.parent()) KeepToThePavement(runtime, *store.parent());
    MakeGroup(runtime, &store, "Navigation").Add<StoreNavigation>();
    rt::SceneObject& root = MakeGroup(runtime, nullptr, kRootName);
    auto& manager = root.Add<CustomerManger>();
    rt::SceneObject& templates = MakeGroup(runtime, &root, "Templates");
    templates.SetActive(false);
    for (const FigureLook& look : kLooks) {
        rt::SceneObject& figure = CustomerFigure::Make(runtime, templates, look);
        figure.SetActive(false);
        manager.customerTemplates.emplace_back(figure);
    }
    return MakeSpawnPoints(runtime, root, layout, manager);
}

}  // namespace content
