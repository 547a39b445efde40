#pragma once
// How the window draws: the quality level and the internal render scale, and the sun and sky used when the
// scene has no Light or Sky of its own.

#include "runtime/core/Math.h"
#include "runtime/render/RenderQuality.h"

namespace rt {

struct RenderSettings {
    RenderQuality quality = RenderQuality::Medium;
    // The scene is drawn at this fraction of the window's pixels and stretched to fill it (the UI is
    // always drawn at full size).
    float renderScale = 1.0f;
    Vec3 defaultLightDirection{-0.35f, -0.85f, -0.4f};
    Vec3 defaultLightColor{1.0f, 0.97f, 0.9f};
};

}  // namespace rt
