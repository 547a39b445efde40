#pragma once
// The minimap's plan of the free-mode street, drawn from the scene's layout: the ground, the pavements,
// the roads with their markings, the neighbouring blocks and trees, the store's outline with its back room
// and entrance, the delivery bay and the dealer. It is one picture, defined once; the minimap scrolls it
// under the player.

#include <string_view>

#include "content/FreeModeLayout.h"
#include "runtime/core/Math.h"

namespace content {

struct StreetPlan {
    static constexpr std::string_view kPicture = "minimap.street";

    // The world corners (x, z) that the picture's unit square covers.
    rt::Vec2 min{0.0f};
    rt::Vec2 max{1.0f};

    // Defines (or redefines) the picture for `layout` and says where it lies.
    static StreetPlan Define(const FreeModeLayout& layout);
};

}  // namespace content
