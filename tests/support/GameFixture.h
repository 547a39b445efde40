#pragma once
// A fresh runtime per test of the game: the runtime fixture with the game's layers and sounds registered,
// as the game registers them at start-up.

#include "physics/GameLayers.h"
#include "sound/GameSounds.h"
#include "tests/support/RuntimeFixture.h"

namespace rt::testing {

class GameFixture : public RuntimeFixture {
protected:
    GameFixture() {
        GameLayers::Register();
        GameSounds::Register();
    }
};

}  // namespace rt::testing
