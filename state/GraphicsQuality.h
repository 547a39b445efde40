#pragma once
// The player's graphics quality: low, medium or high, kept by name under "GraphicsQuality" in the
// settings store. The first windowed start picks one for the machine and stores it, so later starts keep
// it (or the player's choice in the settings) instead of deciding again. A name the game does not know
// reads as medium, with one error line.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/Runtime.h"
#include "runtime/render/RenderQuality.h"

class GraphicsQuality {
public:
    GraphicsQuality() = delete;

    static constexpr const char* kKey = "GraphicsQuality";
    static constexpr rt::RenderQuality kFallback = rt::RenderQuality::Medium;

    // The quality a machine with `cores` processor cores and this GL renderer string draws well: low on a
    // software rasteriser or a small processor, high on a large one.
    static rt::RenderQuality ForMachine(unsigned cores, std::string_view glRenderer);
    // The stored quality, or nothing when none is stored.
    static std::optional<rt::RenderQuality> Stored();
    static void Store(rt::RenderQuality quality);
    // The stored quality; when there is none, the machine's, stored.
    static rt::RenderQuality Settle(unsigned cores, std::string_view glRenderer);
    // The one after `quality` in the settings' cycle: low, medium, high, low.
    static rt::RenderQuality Next(rt::RenderQuality quality);
    // "Low", "Medium", "High", as the settings show it.
    static std::string Label(rt::RenderQuality quality);
    // Hands `quality` to the renderer of `runtime`; a run without a window has none and ignores it.
    static void Apply(rt::Runtime& runtime, rt::RenderQuality quality);
};
