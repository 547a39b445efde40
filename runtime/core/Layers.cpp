/*
 * Maps layer names to numbers and bit masks through one fixed table, where a name's position is
 * its layer number.
 */
#include "runtime/core/Layers.h"

#include <array>

namespace rt {
namespace {

// Layers the game uses by name; the rest stay unnamed.
constexpr std::array<std::string_view, Layers::kCount> kNames = {
    "Default", "Interactable", "PickedObject", "Player",  "Customer",
    "Ground",  "Vehicle",      "UI",           "Trigger", "Garbage",
};

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots are empty too, so an empty name would otherwise match layer 10.
    if (name.empty()) return -1;
    for (int layer = 0; layer < kCount; ++layer) {
        if (kNames[layer] == name) return layer;
    }
    return -1;
}

std::string_view Layers::LayerName(int layer) {
    return layer >= 0 && layer < kCount ? kNames[layer] : std::string_view();
}

std::uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // "Player" and "Ground" give 8 | 32 = 40.
    for (auto name : names) mask |= Bit(NameToLayer(name));
    return mask;
}

}  // namespace rt
