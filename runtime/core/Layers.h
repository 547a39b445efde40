#pragma once
// The 32 layers of scene objects. Layer 0 is "Default"; the game names the others it uses at start-up,
// before any scene builds, and looks them up by name. Ray casts and other queries take a mask of layers.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace rt {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

    // Names `layer`. Refused with an error line when the name is empty or names another layer, when the
    // layer is out of range or has another name; naming a layer again as it is named is accepted.
    // Main thread only.
    static bool Register(std::string_view name, int layer);

    // The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty for an unnamed or out-of-range layer.
    static std::string_view LayerName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static std::uint32_t Mask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t Bit(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
};

}  // namespace rt
