/*
 * Holds the single table of layer names and indices, registers it, and builds the aim mask by
 * name.
 */
#include "physics/GameLayers.h"

#include <string_view>

#include "runtime/core/Layers.h"

namespace {

struct NamedLayer {
    std::string_view name;
    int layer;
};

constexpr NamedLayer kLayers[] = {
    {"Interactable", 1}, {"PickedObject", 2}, {"Player", 3},  {"Customer", 4}, {"Ground", 5},
    {"Vehicle", 6},      {"UI", 7},           {"Trigger", 8}, {"Garbage", 9},
};

}  // namespace

void GameLayers::Register() {
    for (const NamedLayer& named : kLayers) rt::Layers::Register(named.name, named.layer);
}

std::uint32_t GameLayers::AimMask() {
    // "Default" is not in `kLayers`, so rt::Layers has to know it by itself.
    return rt::Layers::Mask({"Interactable", "Default", "Ground"});
}
