#pragma once
// Sound tests: a fresh runtime with an in-memory settings store (the silent audio output is added on
// demand), and a builder for a gameplay scene's sound board.

#include <string_view>
#include <vector>

#include "runtime/audio/Audio.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/storage/SettingsStore.h"
#include "sound/GameSounds.h"
#include "sound/SoundController.h"
#include "tests/support/GameFixture.h"

namespace rt::testing {

// One source of the sound board and the clip its use calls for.
struct BoardSource {
    const char* name;
    Ref<AudioSource> SoundController::*field;
    std::string_view clip;
};

inline const std::vector<BoardSource>& BoardSources() {
    static const std::vector<BoardSource> sources = {
        {"normalBtnSound", &SoundController::normalBtnSound, GameSounds::kButtonClick},
        {"levelCompleteSound", &SoundController::levelCompleteSound, GameSounds::kLevelComplete},
        {"levelFailedSound", &SoundController::levelFailedSound, GameSounds::kLevelFailed},
        {"GamePlayBGMusic", &SoundController::GamePlayBGMusic, GameSounds::kMusic},
        {"CollectSound", &SoundController::CollectSound, GameSounds::kCollect},
        {"pickSound", &SoundController::pickSound, GameSounds::kPick},
        {"dropSound", &SoundController::dropSound, GameSounds::kDrop},
        {"itemPlacement", &SoundController::itemPlacement, GameSounds::kItemPlacement},
        {"scannerSound", &SoundController::scannerSound, GameSounds::kScanner},
        {"cardMachineSound", &SoundController::cardMachineSound, GameSounds::kCardMachineKey},
        {"onlineStoreOpen", &SoundController::onlineStoreOpen, GameSounds::kOnlineStoreOpen},
        {"onlineStoreBuy", &SoundController::onlineStoreBuy, GameSounds::kOnlineStoreBuy},
        {"onlineStoreClear", &SoundController::onlineStoreClear, GameSounds::kOnlineStoreClear},
        {"onlineStorePlusMinus", &SoundController::onlineStorePlusMinus, GameSounds::kOnlineStorePlusMinus},
        {"onlineStoreAddToCart", &SoundController::onlineStoreAddToCart, GameSounds::kOnlineStoreAddToCart},
        {"refusalSound", &SoundController::refusalSound, GameSounds::kRefusal},
    };
    return sources;
}

// A sound board as a gameplay scene places it: a "Sounds" object with the controller and one child
// source per field, none with a clip. Call it inside a Runtime::Construction.
inline SoundController& PlaceSoundBoard(Runtime& runtime) {
    SceneObject& board = runtime.CreateObject("Sounds");
    auto& controller = board.Add<SoundController>();
    for (const BoardSource& source : BoardSources()) {
        controller.*source.field = runtime.CreateObject(source.name, &board).Add<AudioSource>();
    }
    return controller;
}

class SoundFixture : public GameFixture {
protected:
    SoundFixture() { SettingsStore::SetCurrent(SettingsStore::OpenInMemory()); }
    ~SoundFixture() override { SettingsStore::SetCurrent(nullptr); }

    // What the mixer lets through (AudioMixer.h): a playing voice above volume 0 that the global pause
    // does not hold.
    static bool Heard(const AudioSource& source) {
        return source.IsPlaying() && source.volume() > 0 && (source.ignorePause() || !Audio::IsPaused());
    }
};

}  // namespace rt::testing
