#pragma once
// The look of a surface: a flat colour lit by the scene's light, plus an emissive colour that shows even
// in shadow (signs, lamps, screens). Colours are linear RGB from 0 to 1.

#include "runtime/core/Math.h"

namespace rt {

struct Material {
    Vec3 color{0.8f, 0.8f, 0.8f};
    Vec3 emissive{0.0f, 0.0f, 0.0f};

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("emissive", emissive);
    }
};

}  // namespace rt
