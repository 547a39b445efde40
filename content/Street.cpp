/*
 * Turns a FreeModeLayout into the "Town" tree, a root with no parent object. Build lays the
 * ground, slabs, verges and road paint first, then raises the blocks and trees, and hands
 * planters, lamps and parked cars to StreetProps. Small repeated parts such as windows, grass
 * strips and stripes are gathered as boxes and merged into one mesh per group, which keeps the
 * object count low. Blocks are matched to their shop fronts by name, and tree meshes are cached
 * across calls.
 */
#include "content/Street.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/Kit.h"
#include "content/Palette.h"
#include "content/StreetProps.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/MeshRenderer.h"
#include "state/NightLight.h"

namespace content {
namespace {

// Trees come in a few sizes; each size is one merged mesh, shared by the trees of that size.
constexpr int kTreeSizes = 4;

rt::Material Textured(const StreetBox& box) {
    return WithSurface(Paint(box.color), box.surface.surface, box.surface.scale);
}

// The first shop front naming the block wins. The pointer refers into the layout's own list, so it
// must not outlive the layout; null means the block has no shop.
const ShopFrontLayout* ShopFrontOf(const FreeModeLayout& layout, const StreetBox& block) {
    for (const ShopFrontLayout& shop : layout.shopFronts) {
        if (shop.block == block.name) return &shop;
    }
    return nullptr;
}

// The panes of a block's windows, a row for each floor on every side; the ground floor of the shop's
// side is left to its shop front (`shopFacing` +1 or -1, 0 for none).
std::vector<BoxPart> BlockWindows(const rt::Vec3& s, float shopFacing) {
    std::vector<BoxPart> windows;
    // Floors are about 3 units high, stretched to fill the block: a height of 10 gives 3 floors of
    // 3.33. The minimum of one keeps a low block from dividing by zero.
    const int floors = std::max(1, static_cast<int>(s.y / 3.0f));
    const float floorHeight = s.y / static_cast<float>(floors);
    // Spreads panes evenly along a face and leaves the orientation to `place`. A length of 12
    // gives 4 panes with a step of 3, centred at -4.5, -1.5, 1.5 and 4.5.
    const auto addFace = [&](float length, const auto& place) {
        const int count = std::max(1, static_cast<int>(length / 2.8f));
        const float step = length / static_cast<float>(count);
        for (int floor = 0; floor < floors; ++floor) {
            for (int i = 0; i < count; ++i) {
                const float along = -0.5f * length + (static_cast<float>(i) + 0.5f) * step;
                place(along, (static_cast<float>(floor) + 0.55f) * floorHeight, floor);
            }
        }
    };
    // The cap of half a floor keeps each pane within its own storey, since rows are centred at
    // 0.55 of the floor height.
    const rt::Vec3 pane{1.2f, std::min(1.5f, 0.5f * floorHeight), 0.06f};
    addFace(s.x, [&](float x, float y, int floor) {
        for (const float side : {-1.0f, 1.0f}) {
            // Exact float comparison works because both sides hold plain +1 or -1; a facing of 0
            // matches neither side, so no row is dropped.
            if (floor == 0 && side == shopFacing) continue;
            windows.push_back({{x, y, side * 0.5f * s.z}, pane});
        }
    });
    // The x faces swap the pane's width and thickness so that it lies flat against the wall. They
    // keep their ground floor, as a shop faces along z.
    addFace(s.z, [&](float z, float y, int) {
        windows.push_back({{0.5f * s.x, y, z}, {pane.z, pane.y, pane.x}});
        windows.push_back({{-0.5f * s.x, y, z}, {pane.z, pane.y, pane.x}});
    });
    return windows;
}

// A neighbouring building: a solid block with rows of windows (lit at night), its roof cap and base in
// one mesh, and its shop front if it has one.
void MakeBlock(rt::Runtime& runtime, rt::SceneObject& parent, const StreetBox& block,
               const ShopFrontLayout* shop) {
    const rt::Vec3 s = block.size;
    // The group sits at the block's base, so heights below count up from 0 there.
    rt::SceneObject& building = MakeGroup(runtime, &parent, block.name, block.centre);
    MakeStaticBox(runtime, &building, "Walls", {0.0f, 0.5f * s.y, 0.0f}, s, Textured(block));
    // The cap rests on the walls and overhangs them by 0.2 on each side; the base stands out 0.03,
    // so its sides don't coincide with the wall faces and flicker.
    const std::vector<BoxPart> trim = {
        {{0.0f, s.y + 0.15f, 0.0f}, {s.x + 0.4f, 0.3f, s.z + 0.4f}, Palette::Linear("roof")},
        {{0.0f, 0.3f, 0.0f}, {s.x + 0.06f, 0.6f, s.z + 0.06f}, Palette::Linear("kerb")},
    };
    MakeMeshObject(runtime, &building, "Trim", rt::Vec3(0.0f), MergedBoxes(trim), VertexPaint())
        .Get<rt::MeshRenderer>()
        ->castsShadow = true;
    const std::vector<BoxPart> windows = BlockWindows(s, shop ? shop->facing : 0.0f);
    if (!windows.empty()) {
        MakeMeshObject(runtime, &building, "Windows", rt::Vec3(0.0f), MergedBoxes(windows),
                       Paint("glass", 0.12f))
            .Add<NightLight>()
            .glow = 0.6f;
    }
    if (shop) StreetProps::MakeShopFront(runtime, building, block, *shop);
}

// Builds the mesh on first request and keeps it for the rest of the run. `size` indexes the cache
// directly, so it must lie in 0 to kTreeSizes - 1.
std::shared_ptr<const rt::MeshData> TreeMesh(int size) {
    static std::shared_ptr<const rt::MeshData> meshes[kTreeSizes];
    auto& mesh = meshes[size];
    if (mesh) return mesh;
    // Sizes 0 to 3 scale the crown by 0.85, 0.95, 1.05 and 1.15. The trunk isn't scaled, which
    // lets one collider size fit every tree.
    const float grow = 0.85f + 0.1f * static_cast<float>(size);
    rt::MeshData tree;
    const auto add = [&tree](const rt::MeshData& part, const rt::Vec3& at, std::string_view color) {
        rt::Primitives::Append(tree, part, glm::translate(rt::Mat4(1.0f), at), Palette::Linear(color));
    };
    add(rt::Primitives::Cylinder(0.17f, 2.4f, 8), {0.0f, 1.2f, 0.0f}, "bark");
    add(rt::Primitives::Sphere(1.4f * grow, 10, 6), {0.0f, 3.2f * grow, 0.0f}, "leaf");
    add(rt::Primitives::Sphere(0.85f * grow, 10, 6), {0.5f, 4.2f * grow, 0.3f}, "meadow");
    mesh = std::make_shared<const rt::MeshData>(std::move(tree));
    return mesh;
}

void MakeTree(rt::Runtime& runtime, rt::SceneObject& parent, const rt::Vec2& at, int index) {
    // The size follows from the index, so inserting a tree in the layout changes the sizes of
    // those after it.
    rt::SceneObject& tree = MakeMeshObject(runtime, &parent, "Tree" + std::to_string(index),
                                           {at.x, 0.0f, at.y}, TreeMesh(index % kTreeSizes), VertexPaint());
    tree.Get<rt::MeshRenderer>()->castsShadow = true;
    // Matches the trunk's diameter and height; the crown gets no collider.
    auto& trunk = tree.Add<rt::BoxCollider>();
    trunk.size = {0.34f, 2.4f, 0.34f};
    trunk.center = {0.0f, 1.2f, 0.0f};
}

// The grass strips, drawn only (the pavement under them is what is walked on), in one mesh.
void MakeVerges(rt::Runtime& runtime, rt::SceneObject& town, const std::vector<StreetBox>& verges) {
    if (verges.empty()) return;
    std::vector<BoxPart> strips;
    for (const StreetBox& verge : verges) {
        strips.push_back({verge.centre + rt::Vec3(0.0f, 0.5f * verge.size.y, 0.0f), verge.size});
    }
    // One mesh takes one material, so the first verge's colour and surface apply to all the
    // strips.
    MakeMeshObject(runtime, &town, "Verges", rt::Vec3(0.0f), MergedBoxes(strips), Textured(verges.front()));
}

}  // namespace

rt::SceneObject& Street::Build(rt::Runtime& runtime, const FreeModeLayout& layout) {
    rt::SceneObject& town = MakeGroup(runtime, nullptr, "Town");
    MakeFloor(runtime, &town, "Ground", rt::Vec3(0.0f), layout.groundSize, 1.0f, Paint(layout.groundColor));
    for (const StreetBox& slab : layout.slabs) {
        MakeFloor(runtime, &town, slab.name, slab.centre + rt::Vec3(0.0f, 0.5f * slab.size.y, 0.0f),
                  {slab.size.x, slab.size.z}, slab.size.y, Textured(slab));
    }
    MakeVerges(runtime, town, layout.verges);
    rt::SceneObject& markings = MakeGroup(runtime, &town, "Markings");
    std::vector<BoxPart> stripes;
    for (const GroundPatch& stripe : layout.stripes) {
        // A patch is flat, its centre.y being the world's z. The paint spans heights 0.04 to 0.05.
        stripes.push_back(
            {{stripe.centre.x, 0.045f, stripe.centre.y}, {stripe.size.x, 0.01f, stripe.size.y}});
    }
    auto& paint = markings.Add<rt::MeshRenderer>();
    paint.mesh = MergedBoxes(stripes);
    paint.materials = {Paint("paint")};

    rt::SceneObject& blocks = MakeGroup(runtime, &town, "Blocks");
    for (const StreetBox& block : layout.blocks)
        MakeBlock(runtime, blocks, block, ShopFrontOf(layout, block));
    rt::SceneObject& trees = MakeGroup(runtime, &town, "Trees");
    for (std::size_t i = 0; i < layout.trees.size(); ++i)
        MakeTree(runtime, trees, layout.trees[i], static_cast<int>(i) + 1);
    StreetProps::MakePlanters(runtime, town, layout);
    StreetProps::MakeLamps(runtime, town, layout);
    StreetProps::MakeParkedCars(runtime, town, layout);
    return town;
}

}  // namespace content
