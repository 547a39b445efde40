/*
 * Keeps one process-wide table of names indexed by layer, where an empty string marks an unnamed
 * layer. Registration checks a request against the table before writing to it. Lookups scan the
 * same table, so a name never stands for two layers.
 */
#include "runtime/core/Layers.h"

#include <array>
#include <string>

#include "runtime/core/Log.h"

namespace rt {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = {"Default"};
    return names;
}

// Why `name` cannot name `layer`; empty when it can.
std::string Refusal(std::string_view name, int layer) {
    if (name.empty()) return "a layer needs a name";
    if (layer < 0 || layer >= Layers::kCount) {
        return "layers run from 0 to " + std::to_string(Layers::kCount - 1);
    }
    const std::string& taken = Names()[layer];
    if (!taken.empty() && taken != name) return "layer " + std::to_string(layer) + " is \"" + taken + "\"";
    // With "Water" at layer 4, a request for it at 5 finds 4 and is refused, while 4 again passes.
    const int named = Layers::NameToLayer(name);
    if (named >= 0 && named != layer) return "the name is layer " + std::to_string(named);
    return {};
}

}  // namespace

bool Layers::Register(std::string_view name, int layer) {
    if (const std::string refusal = Refusal(name, layer); !refusal.empty()) {
        Log::Error("layer \"" + std::string(name) + "\" (" + std::to_string(layer) +
                   ") is not registered: " + refusal);
        return false;
    }
    Names()[layer] = name;
    return true;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int layer = 0; layer < kCount; ++layer) {
        if (Names()[layer] == name) return layer;
    }
    return -1;
}

std::string_view Layers::LayerName(int layer) {
    return layer >= 0 && layer < kCount ? std::string_view(Names()[layer]) : std::string_view();
}

std::uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // An unknown name gives -1, which Bit turns into 0; names at layers 1 and 3 give 2 | 8 = 10.
    for (auto name : names) mask |= Bit(NameToLayer(name));
    return mask;
}

}  // namespace rt
