#pragma once
// What furnishes the street, under the town's root: the shop fronts of the neighbouring blocks (a lit
// shop window, a door, a striped awning and a sign: "ShopFront" under the block, its "Window" and sign
// "Letters" with a NightLight), the street lamps ("Lamps/LampN", whose "Head" glows and carries a
// PointLight, with a NightLight), the cars parked by the kerbs ("ParkedCars", sharing their meshes, solid)
// and the planters ("Planters", solid, out of the walking routes).

#include "content/FreeModeLayout.h"
#include "runtime/core/Runtime.h"

namespace content {

class StreetProps {
public:
    // The shop front on `block`'s street side.
    static void MakeShopFront(rt::Runtime& runtime, rt::SceneObject& block, const StreetBox& layout,
                              const ShopFrontLayout& shop);
    static void MakeLamps(rt::Runtime& runtime, rt::SceneObject& town, const FreeModeLayout& layout);
    static void MakeParkedCars(rt::Runtime& runtime, rt::SceneObject& town, const FreeModeLayout& layout);
    static void MakePlanters(rt::Runtime& runtime, rt::SceneObject& town, const FreeModeLayout& layout);
};

}  // namespace content
