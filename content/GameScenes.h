#pragma once
// Registers every scene of the game with its build index, and the layers and sounds the game uses.

#include "runtime/core/Scenes.h"

namespace content {

void RegisterGameScenes(rt::SceneRegistry& scenes);
// The game's layers and sounds (GameLayers, GameSounds), once a process; before any scene builds.
void RegisterGameLayersAndSounds();

}  // namespace content
