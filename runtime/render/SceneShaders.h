#pragma once
// The shader bodies of the scene. Surfaces are lit per vertex (the sun, the sky's hemisphere and the
// nearest lamps, with fog), so the fragment stage only multiplies colours, takes the sun's shadow-map tap
// and the surface texture where the variant has them, and applies the exposure's tone curve, which also
// turns linear colour into the display's. The sky is drawn last, behind everything, on the pixels that
// are left; blob shadows darken the ground under things that move.

#include <string>

namespace rt {

inline constexpr int kMaxLamps = 8;

struct SceneShaderVariant {
    bool shadowed = false;
    bool textured = false;
};

std::string SceneVertexShader(SceneShaderVariant variant);
std::string SceneFragmentShader(SceneShaderVariant variant);
// Depth only, for the sun's shadow map.
std::string ShadowVertexShader();
std::string ShadowFragmentShader();
std::string SkyVertexShader();
std::string SkyFragmentShader();
std::string BlobVertexShader();
std::string BlobFragmentShader();

}  // namespace rt
