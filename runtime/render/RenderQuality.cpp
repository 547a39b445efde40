/*
 * Turns quality levels into names and back; the lookup compares against RenderQualityName, so the
 * two agree.
 */
#include "runtime/render/RenderQuality.h"

namespace rt {

std::string_view RenderQualityName(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low:
            return "low";
        case RenderQuality::Medium:
            return "medium";
        case RenderQuality::High:
            return "high";
    }
    // Reached only by a value outside the enum.
    return "medium";
}

std::optional<RenderQuality> RenderQualityNamed(std::string_view name) {
    for (RenderQuality quality : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High}) {
        if (RenderQualityName(quality) == name) return quality;
    }
    // The match is exact, so "High" gives nullopt.
    return std::nullopt;
}

}  // namespace rt
