#pragma once
// The game's named layers, 1 to 9 ("Interactable", "PickedObject", "Player", ...). Saved data and layer
// masks keep their indices, so the indices never change.

class GameLayers {
public:
    // Names the layers with rt::Layers; calling it again changes nothing. Call it at start-up, before any
    // scene builds.
    static void Register();
};
