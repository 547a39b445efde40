#pragma once
// The game's named layers, 1 to 9 ("Interactable", "PickedObject", "Player", ...). Saved data and layer
// masks keep their indices, so the indices never change. The world's solid geometry (walls, fixtures,
// trees) stays on "Default", its floors on "Ground".

#include <cstdint>

class GameLayers {
public:
    // Names the layers with rt::Layers; calling it again changes nothing. Call it at start-up, before any
    // scene builds.
    static void Register();
    // The layers an aim ray tests (the player's focus and tap rays, the counter's scanning ray): the usable
    // objects on "Interactable" and the solid world in front of them, so that a wall takes the hit and
    // what stands behind it is out of reach. Needs Register() first.
    static std::uint32_t AimMask();
};
