#pragma once
// Scene-wide look: the sky that fills the background, the fog that fades distant surfaces into it, and the
// sun used when the scene has no Light.

#include "runtime/core/Math.h"

namespace rt {

struct RenderSettings {
    Vec3 skyColor{0.53f, 0.78f, 0.92f};
    // Fog grows linearly from fogStart to fogEnd metres from the camera; fogEnd <= fogStart turns it off.
    float fogStart = 35.0f;
    float fogEnd = 140.0f;
    Vec3 defaultLightDirection{-0.35f, -0.85f, -0.4f};
    Vec3 defaultLightColor{1.0f, 0.97f, 0.9f};
    Vec3 defaultAmbientColor{0.42f, 0.45f, 0.5f};
};

}  // namespace rt
