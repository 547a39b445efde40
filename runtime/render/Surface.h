#pragma once
// The textures the game makes for its surfaces at start-up. A material names one; the renderer maps it
// onto the mesh by projecting the mesh's own coordinates (metres) along the axis its face looks down, one
// repeat every `surfaceScale` metres, so no mesh needs texture coordinates of its own.

#include <optional>
#include <string_view>

namespace rt {

enum class Surface {
    None,       // the material's flat colour
    Tiles,      // floor tiles with grout
    Brick,      // running-bond brick with mortar
    Plaster,    // lightly mottled wall plaster
    Asphalt,    // road surface with grit
    Pavement,   // square paving slabs
    Wood,       // planks with grain
    Cardboard,  // corrugated board with a strip of tape across the middle and a printed label
    Label,      // a white price label with a printed bar code
    Grass,
    Concrete,
    Fabric,  // woven cloth for clothes and mats
};

inline constexpr int kSurfaceCount = static_cast<int>(Surface::Fabric) + 1;

// "tiles", "brick", ... ("none" for None): the names data files use.
std::string_view SurfaceName(Surface surface);
std::optional<Surface> SurfaceNamed(std::string_view name);

}  // namespace rt
