#pragma once
// The interface's icons, drawn as vector pictures (rt::Pictures) in the unit square: white shapes that an
// Image's colour tints, or pictures in the palette's own colours (the coin, the stick, the map's marks).
// Define() makes them all once; the kit's widgets call it before they name one.

#include <string_view>

namespace content::icons {

// In the palette's colours; show them with a white image.
inline constexpr std::string_view kCoin = "icon.coin";
inline constexpr std::string_view kStickBase = "icon.stick.base";
inline constexpr std::string_view kStickKnob = "icon.stick.knob";
inline constexpr std::string_view kHeading = "icon.heading";
// White, for the image's colour to tint.
inline constexpr std::string_view kMapDot = "icon.map.dot";
inline constexpr std::string_view kPlus = "icon.plus";
inline constexpr std::string_view kClock = "icon.clock";
inline constexpr std::string_view kClose = "icon.close";
inline constexpr std::string_view kBack = "icon.back";
inline constexpr std::string_view kPause = "icon.pause";
inline constexpr std::string_view kSpeed = "icon.speed";
inline constexpr std::string_view kInteract = "icon.interact";
inline constexpr std::string_view kThrow = "icon.throw";
inline constexpr std::string_view kCrosshair = "icon.crosshair";
// For the job buttons.
inline constexpr std::string_view kTruck = "icon.truck";
inline constexpr std::string_view kBin = "icon.bin";

// Defines every icon; later calls do nothing.
void Define();

}  // namespace content::icons
