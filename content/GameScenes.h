#pragma once
// Registers every scene of the game with its build index; fails when a name or index is taken already.

#include "runtime/core/Scenes.h"

namespace content {

rt::Status RegisterGameScenes(rt::SceneRegistry& scenes);

}  // namespace content
