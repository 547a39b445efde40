#pragma once
// Registers every scene of the game with its build index.

#include "runtime/core/Scenes.h"

namespace content {

void RegisterGameScenes(rt::SceneRegistry& scenes);

}  // namespace content
