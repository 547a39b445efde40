#pragma once
// The one palette of the game's look: warm, soft colours for every surface, named so that data files pick
// them by name ("terracotta") and every scene stays in one family. Colours are RGB from 0 to 1.

#include <optional>
#include <string_view>
#include <vector>

#include "runtime/core/Math.h"

namespace content {

struct PaletteColor {
    std::string_view name;
    rt::Vec3 rgb;
};

class Palette {
public:
    // Every colour, in a fixed order.
    static const std::vector<PaletteColor>& All();
    // The colour of that name, or nothing.
    static std::optional<rt::Vec3> Find(std::string_view name);
    // The colour of that name; a name missing from the palette is a programming error caught by the tests
    // and shows as magenta.
    static rt::Vec3 Get(std::string_view name);
    // The colour of that name in linear light, for vertex colours (Paint does the same for materials).
    static rt::Vec3 Linear(std::string_view name);
    // The colour with alpha, for widgets.
    static rt::Vec4 Ui(std::string_view name, float alpha = 1.0f);
};

}  // namespace content
