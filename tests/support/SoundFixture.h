#pragma once
// Sound tests: a fresh runtime with an in-memory settings store (the silent audio output is added on
// demand), and a builder for a gameplay scene's sound board.

#include <string_view>
#include <vector>

#include "flow/SoundController.h"
#include "runtime/audio/Audio.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/ClipLibrary.h"
#include "runtime/storage/SettingsStore.h"
#include "tests/support/RuntimeFixture.h"

namespace rt::testing {

// One source of the sound board and the clip its use calls for.
struct BoardSource {
    const char* name;
    Ref<AudioSource> SoundController::*field;
    std::string_view clip;
};

inline const std::vector<BoardSource>& BoardSources() {
    static const std::vector<BoardSource> sources = {
        {"normalBtnSound", &SoundController::normalBtnSound, clips::kButtonClick},
        {"levelCompleteSound", &SoundController::levelCompleteSound, clips::kLevelComplete},
        {"levelFailedSound", &SoundController::levelFailedSound, clips::kLevelFailed},
        {"GamePlayBGMusic", &SoundController::GamePlayBGMusic, clips::kMusic},
        {"CollectSound", &SoundController::CollectSound, clips::kCollect},
        {"pickSound", &SoundController::pickSound, clips::kPick},
        {"dropSound", &SoundController::dropSound, clips::kDrop},
        {"itemPlacement", &SoundController::itemPlacement, clips::kItemPlacement},
        {"scannerSound", &SoundController::scannerSound, clips::kScanner},
        {"cardMachineSound", &SoundController::cardMachineSound, clips::kCardMachineKey},
        {"onlineStoreOpen", &SoundController::onlineStoreOpen, clips::kOnlineStoreOpen},
        {"onlineStoreBuy", &SoundController::onlineStoreBuy, clips::kOnlineStoreBuy},
        {"onlineStoreClear", &SoundController::onlineStoreClear, clips::kOnlineStoreClear},
        {"onlineStorePlusMinus", &SoundController::onlineStorePlusMinus, clips::kOnlineStorePlusMinus},
        {"onlineStoreAddToCart", &SoundController::onlineStoreAddToCart, clips::kOnlineStoreAddToCart},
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

class SoundFixture : public RuntimeFixture {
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
