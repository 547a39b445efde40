/*
 * Chooses, stores and applies the graphics quality. Settle ties the parts together: a stored value
 * wins, and only when there is none is the machine judged and the result written. Apply is
 * separate from Store, so a changed choice needs both calls to take effect now and be kept.
 */
#include "state/GraphicsQuality.h"

#include <cctype>

#include "runtime/render/RenderService.h"
#include "runtime/storage/SettingsStore.h"
#include "saved/SavedValueCheck.h"

namespace {

// The GL renderer strings of the software rasterisers that draw on the processor.
constexpr std::string_view kSoftwareRasterisers[] = {"llvmpipe", "softpipe", "swrast"};
// Processors below this many cores draw at low quality, from the second at high.
constexpr unsigned kCoresForMedium = 4;
constexpr unsigned kCoresForHigh = 8;

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    for (const std::string_view name : kSoftwareRasterisers) {
        // A substring match, since a renderer string can hold more than the bare name; upper and
        // lower case must match.
        if (glRenderer.find(name) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace

rt::RenderQuality GraphicsQuality::ForMachine(unsigned cores, std::string_view glRenderer) {
    // The rasteriser test comes first, so 16 cores with llvmpipe still give low. Otherwise 3 cores
    // give low, 4 to 7 medium and 8 high; a count of 0 also gives low.
    if (IsSoftwareRasteriser(glRenderer) || cores < kCoresForMedium) return rt::RenderQuality::Low;
    return cores < kCoresForHigh ? rt::RenderQuality::Medium : rt::RenderQuality::High;
}

std::optional<rt::RenderQuality> GraphicsQuality::Stored() {
    const std::optional<std::string> name = SavedValueCheck::ReadString(kKey);
    if (!name) {
        // A key that is present but yields no string counts as stored. Returning nothing here
        // would make Settle overwrite it with the machine's choice.
        if (rt::SettingsStore::Current().HasKey(kKey)) return kFallback;
        return std::nullopt;
    }
    if (const auto quality = rt::RenderQualityNamed(*name)) return quality;
    // The unknown name is reported but not replaced in the settings, so it is still there at the
    // next read.
    SavedValueCheck::Report(kKey, "holds \"" + *name + "\", not low, medium or high; using medium");
    return kFallback;
}

void GraphicsQuality::Store(rt::RenderQuality quality) {
    rt::SettingsStore::Current().SetString(kKey, std::string(rt::RenderQualityName(quality)));
}

rt::RenderQuality GraphicsQuality::Settle(unsigned cores, std::string_view glRenderer) {
    if (const auto stored = Stored()) return *stored;
    const rt::RenderQuality chosen = ForMachine(cores, glRenderer);
    Store(chosen);
    return chosen;
}

rt::RenderQuality GraphicsQuality::Next(rt::RenderQuality quality) {
    switch (quality) {
        case rt::RenderQuality::Low:
            return rt::RenderQuality::Medium;
        case rt::RenderQuality::Medium:
            return rt::RenderQuality::High;
        case rt::RenderQuality::High:
            return rt::RenderQuality::Low;
    }
    // Reached only by a value outside the three cases above.
    return kFallback;
}

std::string GraphicsQuality::Label(rt::RenderQuality quality) {
    std::string label(rt::RenderQualityName(quality));
    // std::toupper is defined only for unsigned char values and EOF, hence the inner cast.
    // Indexing the first character relies on the name not being empty.
    label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    return label;
}

void GraphicsQuality::Apply(rt::Runtime& runtime, rt::RenderQuality quality) {
    if (auto* render = runtime.GetService<rt::RenderService>())
        render->renderer().settings().quality = quality;
}
