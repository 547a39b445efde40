#include "content/Street.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/Kit.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/MeshRenderer.h"
#include "state/NightLight.h"

namespace content {
namespace {

// A neighbouring building: a solid block with rows of windows on every side and a roof cap.
void MakeBlock(rt::Runtime& runtime, rt::SceneObject& parent, const StreetBox& block) {
    const rt::Vec3 s = block.size;
    rt::SceneObject& building = MakeGroup(runtime, &parent, block.name, block.centre);
    MakeStaticBox(runtime, &building, "Walls", {0.0f, 0.5f * s.y, 0.0f}, s, Paint(block.color));
    MakeDecor(runtime, &building, "Roof", {0.0f, s.y + 0.15f, 0.0f}, {s.x + 0.4f, 0.3f, s.z + 0.4f},
              Paint("roof"));
    MakeDecor(runtime, &building, "Base", {0.0f, 0.3f, 0.0f}, {s.x + 0.06f, 0.6f, s.z + 0.06f},
              Paint("kerb"));

    std::vector<BoxPart> windows;
    const int floors = std::max(1, static_cast<int>(s.y / 3.0f));
    const float floorHeight = s.y / static_cast<float>(floors);
    const auto addFace = [&](float length, const auto& place) {
        const int count = std::max(1, static_cast<int>(length / 2.8f));
        const float step = length / static_cast<float>(count);
        for (int floor = 0; floor < floors; ++floor) {
            for (int i = 0; i < count; ++i) {
                const float along = -0.5f * length + (static_cast<float>(i) + 0.5f) * step;
                place(along, (static_cast<float>(floor) + 0.55f) * floorHeight);
            }
        }
    };
    const rt::Vec3 pane{1.2f, std::min(1.5f, 0.5f * floorHeight), 0.06f};
    addFace(s.x, [&](float x, float y) {
        windows.push_back({{x, y, 0.5f * s.z}, pane});
        windows.push_back({{x, y, -0.5f * s.z}, pane});
    });
    addFace(s.z, [&](float z, float y) {
        windows.push_back({{0.5f * s.x, y, z}, {pane.z, pane.y, pane.x}});
        windows.push_back({{-0.5f * s.x, y, z}, {pane.z, pane.y, pane.x}});
    });
    auto& renderer = MakeGroup(runtime, &building, "Windows").Add<rt::MeshRenderer>();
    renderer.mesh = MergedBoxes(windows);
    renderer.materials = {Paint("glass", 0.12f)};
}

void MakeTree(rt::Runtime& runtime, rt::SceneObject& parent, const rt::Vec2& at, int index) {
    rt::SceneObject& tree = MakeGroup(runtime, &parent, "Tree" + std::to_string(index), {at.x, 0.0f, at.y});
    rt::SceneObject& trunk = MakeShape(runtime, &tree, "Trunk", rt::PrimitiveShape::Cylinder,
                                       {0.0f, 1.2f, 0.0f}, {0.34f, 2.4f, 0.34f}, Paint("bark"));
    trunk.Add<rt::BoxCollider>().size = {0.34f, 2.4f, 0.34f};
    const float grow = 0.85f + 0.1f * static_cast<float>(index % 4);
    MakeShape(runtime, &tree, "Crown", rt::PrimitiveShape::Sphere, {0.0f, 3.2f * grow, 0.0f},
              rt::Vec3(2.8f * grow), Paint("leaf"));
    MakeShape(runtime, &tree, "Tuft", rt::PrimitiveShape::Sphere, {0.5f, 4.2f * grow, 0.3f},
              rt::Vec3(1.7f * grow), Paint("meadow"));
}

void MakeLamp(rt::Runtime& runtime, rt::SceneObject& parent, const rt::Vec2& at, int index) {
    rt::SceneObject& lamp = MakeGroup(runtime, &parent, "Lamp" + std::to_string(index), {at.x, 0.3f, at.y});
    rt::SceneObject& pole = MakeShape(runtime, &lamp, "Pole", rt::PrimitiveShape::Cylinder,
                                      {0.0f, 2.1f, 0.0f}, {0.14f, 4.2f, 0.14f}, Paint("charcoal"));
    pole.Add<rt::BoxCollider>().size = {0.14f, 4.2f, 0.14f};
    MakeDecor(runtime, &lamp, "Arm", {0.0f, 4.15f, -0.35f}, {0.08f, 0.08f, 0.8f}, Paint("charcoal"));
    MakeDecor(runtime, &lamp, "Head", {0.0f, 4.05f, -0.7f}, {0.3f, 0.14f, 0.42f}, Paint("glow", 0.5f))
        .Add<NightLight>()
        .glow = 1.5f;
}

}  // namespace

rt::SceneObject& Street::Build(rt::Runtime& runtime, const FreeModeLayout& layout) {
    rt::SceneObject& town = MakeGroup(runtime, nullptr, "Town");
    MakeFloor(runtime, &town, "Ground", rt::Vec3(0.0f), layout.groundSize, 1.0f, Paint(layout.groundColor));
    for (const StreetBox& slab : layout.slabs) {
        MakeFloor(runtime, &town, slab.name, slab.centre + rt::Vec3(0.0f, 0.5f * slab.size.y, 0.0f),
                  {slab.size.x, slab.size.z}, slab.size.y, Paint(slab.color));
    }
    rt::SceneObject& markings = MakeGroup(runtime, &town, "Markings");
    std::vector<BoxPart> stripes;
    for (const GroundPatch& stripe : layout.stripes) {
        stripes.push_back(
            {{stripe.centre.x, 0.045f, stripe.centre.y}, {stripe.size.x, 0.01f, stripe.size.y}});
    }
    auto& paint = markings.Add<rt::MeshRenderer>();
    paint.mesh = MergedBoxes(stripes);
    paint.materials = {Paint("paint")};

    rt::SceneObject& blocks = MakeGroup(runtime, &town, "Blocks");
    for (const StreetBox& block : layout.blocks) MakeBlock(runtime, blocks, block);
    rt::SceneObject& trees = MakeGroup(runtime, &town, "Trees");
    for (std::size_t i = 0; i < layout.trees.size(); ++i)
        MakeTree(runtime, trees, layout.trees[i], static_cast<int>(i) + 1);
    rt::SceneObject& lamps = MakeGroup(runtime, &town, "Lamps");
    for (std::size_t i = 0; i < layout.lamps.size(); ++i)
        MakeLamp(runtime, lamps, layout.lamps[i], static_cast<int>(i) + 1);
    return town;
}

}  // namespace content
