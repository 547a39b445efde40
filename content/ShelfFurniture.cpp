/*
 * Turns a shelf's size and board layout into two meshes of coloured boxes, and puts them on a
 * scene object. Build works out the boxes once, taking each price rail's place from RailCentre;
 * Dress then hands the same shared meshes to any number of bodies. Coordinates are from the
 * shelf's middle, with the back panel at -Z and the rails at +Z.
 */
#include "content/ShelfFurniture.h"

#include "content/Kit.h"
#include "content/Palette.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Primitives.h"

namespace content {
namespace {

// One repeat of the wood grain covers this many metres.
constexpr float kShelfGrainScale = 0.6f;
// How far a price rail stands out of its board's front edge.
constexpr float kShelfRailDepth = 0.015f;

std::shared_ptr<const rt::MeshData> ShelfMesh(const std::vector<rt::BoxPart>& parts) {
    return std::make_shared<const rt::MeshData>(rt::Primitives::Boxes(parts));
}

}  // namespace

// Boards fill the depth in front of the back panel. With a depth of 0.5 and a back of 0.02 they
// are 0.48 deep, centred at 0.01, and so reach from -0.23 to 0.25.
ShelfFurniture ShelfFurniture::Build(const rt::Vec3& size, const ShelfFrameLayout& layout,
                                     const std::vector<ShelfBoardLayout>& boards) {
    const rt::Vec3 h = 0.5f * size;
    const float inner = size.x - 2.0f * layout.upright;
    const float boardDepth = size.z - layout.back;
    const float boardZ = 0.5f * layout.back;
    const rt::Vec3 wood = Palette::Linear(layout.wood);
    const rt::Vec3 panel = Palette::Linear(layout.panel);
    const float sideX = h.x - 0.5f * layout.upright;

    std::vector<rt::BoxPart> frame = {
        {{-sideX, 0.0f, 0.0f}, {layout.upright, size.y, size.z}, wood},
        {{sideX, 0.0f, 0.0f}, {layout.upright, size.y, size.z}, wood},
        {{0.0f, h.y - 0.5f * layout.board, 0.0f}, {inner, layout.board, size.z}, wood},
        {{0.0f, 0.5f * layout.plinth, -h.z + 0.5f * layout.back},
         {inner, size.y - layout.plinth, layout.back},
         panel},
    };
    const rt::Vec3 railColor = Palette::Linear(layout.railColor);
    // Shortened by 0.02 and moved back by half of that, so the plinth still touches the back panel
    // while its front is recessed 2 cm under the boards.
    std::vector<rt::BoxPart> trim = {{{0.0f, -h.y + 0.5f * layout.plinth, boardZ - 0.01f},
                                      {inner, layout.plinth, boardDepth - 0.02f},
                                      Palette::Linear(layout.plinthColor)}};
    for (const ShelfBoardLayout& board : boards) {
        // The layout measures a board's top from the shelf's foot; this makes it relative to the
        // middle.
        const float top = -h.y + board.top;
        frame.push_back({{0.0f, top - 0.5f * layout.board, boardZ}, {inner, layout.board, boardDepth}, wood});
        const rt::Vec3 rail = RailCentre(size, layout, board);
        // RailCentre gives the front face, so the box's centre lies half a rail's depth behind it.
        trim.push_back({rail - rt::Vec3(0.0f, 0.0f, 0.5f * kShelfRailDepth),
                        {inner, layout.rail, kShelfRailDepth},
                        railColor});
    }
    return {ShelfMesh(frame), ShelfMesh(trim)};
}

rt::Vec3 ShelfFurniture::RailCentre(const rt::Vec3& size, const ShelfFrameLayout& layout,
                                    const ShelfBoardLayout& board) {
    // The rail's top stands a little proud of the board, a lip that keeps the goods on.
    return {0.0f, board.top - 0.5f * size.y - 0.5f * layout.rail + 0.005f, 0.5f * size.z + kShelfRailDepth};
}

// The body must already have a MeshRenderer, as the result of Get is dereferenced unchecked. Both
// materials are white so that the vertex colours show unchanged.
void ShelfFurniture::Dress(rt::Runtime& runtime, rt::SceneObject& body) const {
    rt::Material wood{rt::Vec3(1.0f)};
    wood.surface = rt::Surface::Wood;
    wood.surfaceScale = kShelfGrainScale;
    auto& renderer = *body.Get<rt::MeshRenderer>();
    renderer.mesh = frame;
    renderer.materials = {wood};
    auto& painted = MakeGroup(runtime, &body, "Trim").Add<rt::MeshRenderer>();
    painted.mesh = trim;
    painted.materials = {rt::Material{rt::Vec3(1.0f)}};
    painted.castsShadow = true;
}

}  // namespace content
