#pragma once
// Registers every scene of the game with its build index; fails when a name or index is taken already.

#include "runtime/core/Scenes.h"

namespace content {

rt::Status RegisterGameScenes(rt::SceneRegistry& scenes);
// The game's layers and sounds (GameLayers, GameSounds), once a process; before any scene builds.
void RegisterGameLayersAndSounds();

}  // namespace content
