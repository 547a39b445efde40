#pragma once
// The game on a fresh save: a runtime with the game's layers, sounds and scenes registered, an in-memory
// settings store and silent audio.

#include "content/GameScenes.h"
#include "runtime/audio/AudioService.h"
#include "runtime/storage/SettingsStore.h"
#include "tests/support/RuntimeFixture.h"

namespace rt::testing {

class GameScenesFixture : public RuntimeFixture {
protected:
    GameScenesFixture() {
        content::RegisterGameLayersAndSounds();
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        runtime.AddService<AudioService>(runtime, AudioOutput::Silent);
        EXPECT_TRUE(content::RegisterGameScenes(runtime.scenes()));
    }
    ~GameScenesFixture() override { SettingsStore::SetCurrent(nullptr); }
};

}  // namespace rt::testing
