#include "flow/GamePlayBtns.h"

#include "flow/SceneObjects.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/input/Input.h"
#include "saved/SavedPrefs.h"
#include "sound/SoundController.h"

namespace {

void PlayPauseClick() {
    if (SoundController::instance) SoundController::instance->PlayNormalButtonSound();
}

}  // namespace

void GamePlayBtns::OnFirstFrame() {
    isPaused = false;
}

void GamePlayBtns::OnFrame() {
    if (!rt::Input::BackPressed() || Leaving()) return;
    if (isPaused) {
        Resume();
    } else {
        Pause();
    }
}

bool GamePlayBtns::Leaving() const {
    return IsShown(restartLoadScreen) || IsShown(menuLoadScreen);
}

void GamePlayBtns::Pause() {
    isPaused = true;
    rt::Time::SetScale(0);
    SetShown(pausePanel, true);
    if (SoundController::instance) SoundController::instance->GamePlayMusicOff();
    PlayPauseClick();
    rt::Audio::SetPaused(true);
}

void GamePlayBtns::Resume() {
    isPaused = false;
    SetShown(pausePanel, false);
    rt::Time::SetScale(1);
    if (SavedPrefs::GetSound() == 2) rt::Audio::SetPaused(false);
    PlayPauseClick();
    if (SoundController::instance) SoundController::instance->GamePlayMusicOn();
}

void GamePlayBtns::Menu() {
    Leave(menuLoadScreen);
}

void GamePlayBtns::Restart() {
    Leave(restartLoadScreen);
}

void GamePlayBtns::Leave(const rt::Ref<rt::SceneObject>& loadScreen) {
    isPaused = false;
    rt::Time::SetScale(1);
    PlayPauseClick();
    SetShown(loadScreen, true);
}
