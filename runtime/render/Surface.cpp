/*
 * Turns surfaces into data-file names and back through one table indexed by the enum's value.
 */
#include "runtime/render/Surface.h"

#include <array>

namespace rt {
namespace {

// Must keep the enum's order; a missing entry would still compile and leave an empty name at the
// end.
constexpr std::array<std::string_view, kSurfaceCount> kSurfaceNames{
    "none", "tiles",     "brick", "plaster", "asphalt",  "pavement",
    "wood", "cardboard", "label", "grass",   "concrete", "fabric"};

}  // namespace

std::string_view SurfaceName(Surface surface) {
    return kSurfaceNames[static_cast<std::size_t>(surface)];
}

std::optional<Surface> SurfaceNamed(std::string_view name) {
    for (std::size_t i = 0; i < kSurfaceNames.size(); ++i) {
        if (kSurfaceNames[i] == name) return static_cast<Surface>(i);
    }
    return std::nullopt;
}

}  // namespace rt
