/*
 * Holds the colour table and answers look-ups in it. A request goes from Linear or Ui through Get
 * to Find, which walks All, so a colour is changed in the table alone. The values stand there as
 * displayed; only Linear converts them, and Ui passes them on unchanged beside the alpha.
 */
#include "content/Palette.h"

#include "runtime/render/Material.h"

namespace content {

const std::vector<PaletteColor>& Palette::All() {
    // Built on the first call and kept for the rest of the run, so callers may hold the reference.
    // The names view string literals, which live as long.
    static const std::vector<PaletteColor> colors = {
        // Surfaces of the town.
        {"grass", {0.56f, 0.66f, 0.38f}},
        {"meadow", {0.66f, 0.74f, 0.44f}},
        {"asphalt", {0.33f, 0.32f, 0.34f}},
        {"pavement", {0.80f, 0.74f, 0.64f}},
        {"kerb", {0.68f, 0.64f, 0.58f}},
        {"paint", {0.96f, 0.93f, 0.84f}},
        {"sky", {0.99f, 0.84f, 0.66f}},
        // Walls and roofs.
        {"cream", {0.96f, 0.90f, 0.78f}},
        {"sand", {0.90f, 0.79f, 0.60f}},
        {"brick", {0.72f, 0.38f, 0.29f}},
        {"terracotta", {0.84f, 0.46f, 0.32f}},
        {"rust", {0.62f, 0.29f, 0.21f}},
        {"roof", {0.47f, 0.30f, 0.27f}},
        {"wood", {0.62f, 0.43f, 0.28f}},
        {"glass", {0.55f, 0.72f, 0.74f}},
        // Accents.
        {"mustard", {0.93f, 0.71f, 0.27f}},
        {"coral", {0.95f, 0.56f, 0.45f}},
        {"olive", {0.53f, 0.57f, 0.30f}},
        {"sage", {0.62f, 0.71f, 0.56f}},
        {"teal", {0.24f, 0.52f, 0.53f}},
        {"plum", {0.50f, 0.28f, 0.38f}},
        {"denim", {0.30f, 0.40f, 0.56f}},
        {"ink", {0.18f, 0.20f, 0.26f}},
        {"charcoal", {0.21f, 0.20f, 0.21f}},
        {"white", {0.97f, 0.95f, 0.91f}},
        {"leaf", {0.40f, 0.56f, 0.30f}},
        {"bark", {0.45f, 0.32f, 0.23f}},
        // Packaging and screens.
        {"cardboard", {0.79f, 0.61f, 0.41f}},
        {"tape", {0.88f, 0.76f, 0.52f}},
        {"screen", {0.56f, 0.84f, 0.92f}},
        {"glow", {0.99f, 0.86f, 0.55f}},
        // Interface.
        {"panel", {0.23f, 0.17f, 0.15f}},
        {"button", {0.86f, 0.45f, 0.30f}},
        {"coin", {0.98f, 0.78f, 0.28f}},
    };
    return colors;
}

std::optional<rt::Vec3> Palette::Find(std::string_view name) {
    for (const PaletteColor& color : All()) {
        // An exact, case-sensitive match; the first hit wins, so a second entry under a name
        // already in the table would not be reached.
        if (color.name == name) return color.rgb;
    }
    return std::nullopt;
}

rt::Vec3 Palette::Linear(std::string_view name) {
    return rt::DisplayToLinear(Get(name));
}

rt::Vec3 Palette::Get(std::string_view name) {
    // An unknown name gives magenta instead of failing, and Linear and Ui pass that fallback on.
    return Find(name).value_or(rt::Vec3(1.0f, 0.0f, 1.0f));
}

rt::Vec4 Palette::Ui(std::string_view name, float alpha) {
    return rt::Vec4(Get(name), alpha);
}

}  // namespace content
