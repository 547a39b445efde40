#pragma once
// The furniture of a store shelf, as a customer sees it: a plinth at the foot, an upright at each end, a
// back panel, the boards of its layout, a top, and a price rail along each board's front edge. It is two
// meshes, made once for a board layout and shared by every shelf of it: the wooden frame and its painted
// trim (plinth and rails), each in vertex colours. Positions are from the shelf's middle.

#include <memory>
#include <vector>

#include "content/FreeModeLayout.h"
#include "runtime/core/MeshData.h"
#include "runtime/core/Runtime.h"

namespace content {

struct ShelfFurniture {
    std::shared_ptr<const rt::MeshData> frame;
    std::shared_ptr<const rt::MeshData> trim;

    static ShelfFurniture Build(const rt::Vec3& size, const ShelfFrameLayout& layout,
                                const std::vector<ShelfBoardLayout>& boards);
    // The middle of the front face of a board's price rail.
    static rt::Vec3 RailCentre(const rt::Vec3& size, const ShelfFrameLayout& layout,
                               const ShelfBoardLayout& board);
    // Draws the shelf `body` (a static box of the shelf's size) as this furniture: the frame on its own
    // renderer, the trim on a child "Trim".
    void Dress(rt::Runtime& runtime, rt::SceneObject& body) const;
};

}  // namespace content
