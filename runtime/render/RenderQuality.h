#pragma once
// How much the renderer spends on a frame. Low: light per vertex, flat colours, blob shadows only.
// Medium: textures and the sun's shadow map with one tap. High: filtered shadow edges and a larger map.

#include <optional>
#include <string_view>

namespace rt {

enum class RenderQuality { Low, Medium, High };

// "low", "medium", "high".
std::string_view RenderQualityName(RenderQuality quality);
std::optional<RenderQuality> RenderQualityNamed(std::string_view name);

}  // namespace rt
