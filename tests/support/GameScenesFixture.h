#pragma once
// The game on a fresh save: a runtime with the game's scenes registered, an in-memory settings store,
// silent audio and the day clock's flags cleared.

#include "content/GameScenes.h"
#include "runtime/audio/AudioService.h"
#include "runtime/storage/SettingsStore.h"
#include "state/TimeManager.h"
#include "tests/support/RuntimeFixture.h"

namespace rt::testing {

class GameScenesFixture : public RuntimeFixture {
protected:
    GameScenesFixture() {
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        runtime.AddService<AudioService>(runtime, AudioOutput::Silent);
        content::RegisterGameScenes(runtime.scenes());
        TimeManager::dayEnd = false;
        TimeManager::canCloseStore = false;
    }
    ~GameScenesFixture() override { SettingsStore::SetCurrent(nullptr); }
};

}  // namespace rt::testing
