#pragma once
// The look of a surface: a colour lit by the scene's lights, optionally patterned by one of the game's
// textures, plus an emissive colour that shows even in shadow (signs, lamps, screens). Colours are linear
// RGB from 0 to 1; the renderer applies the tone curve.

#include "runtime/core/Math.h"
#include "runtime/render/Surface.h"

namespace rt {

// A colour as a display shows it (what a palette or a colour picker gives) in linear light.
inline Vec3 DisplayToLinear(const Vec3& display) {
    return glm::pow(glm::max(display, Vec3(0.0f)), Vec3(2.2f));
}

struct Material {
    Vec3 color{0.8f, 0.8f, 0.8f};
    Vec3 emissive{0.0f, 0.0f, 0.0f};
    // The texture that patterns the colour, and how many metres one repeat of it covers.
    Surface surface = Surface::None;
    float surfaceScale = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("emissive", emissive);
    }
};

}  // namespace rt
