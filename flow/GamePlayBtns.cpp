/*
 * Switches the play screen between running, paused and leaving. The back key toggles Pause and
 * Resume, which change the shared flag, game time, panel and sound together. Menu and Restart
 * differ only in the loading screen they hand to Leave.
 */
#include "flow/GamePlayBtns.h"

#include "flow/SceneObjects.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/SceneObject.h"
#include "runtime/input/Input.h"
#include "saved/SavedPrefs.h"
#include "sound/SoundController.h"
#include "state/GameTimeScale.h"

namespace {

void PlayPauseClick() {
    if (SoundController::instance) SoundController::instance->PlayNormalButtonSound();
}

}  // namespace

void GamePlayBtns::OnFirstFrame() {
    isPaused = false;
}

void GamePlayBtns::OnFrame() {
    // Once a loading screen is up the back key is ignored, since a pause then would stop the time
    // that Leave has just set running.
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
    GameTimeScale::Apply();
    SetShown(pausePanel, true);
    if (SoundController::instance) SoundController::instance->GamePlayMusicOff();
    PlayPauseClick();
    rt::Audio::SetPaused(true);
}

void GamePlayBtns::Resume() {
    isPaused = false;
    SetShown(pausePanel, false);
    // Back to the day's chosen speed.
    GameTimeScale::Apply();
    // Only a sound setting of 2 lifts the audio pause; with another value it stays in place after
    // the game resumes.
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
    GameTimeScale::ResetForLeaving();
    PlayPauseClick();
    SetShown(loadScreen, true);
}
