/*
 * Sets up a scene's sound sources and carries out the sound and music settings. On creation,
 * sources without a clip get a default one, and only then may the music source be swapped for the
 * one held by BGMLoop. The first frame applies the global pause before it starts the music. What
 * is heard depends on that pause together with each source's own ignore-pause flag, which lets
 * button clicks, result sounds and music play while the rest is held.
 */
#include "sound/SoundController.h"

#include <string_view>

#include "runtime/audio/Audio.h"
#include "saved/SavedPrefs.h"
#include "sound/BGMLoop.h"
#include "sound/GameSounds.h"

namespace {

bool SoundOn() {
    return SavedPrefs::GetSound() == 2;
}

void PlayThroughPause(const rt::Ref<rt::AudioSource>& source) {
    // The ignore-pause flag is set before playing and stays set on the source afterwards.
    if (!SoundOn() || !source) return;
    source->SetIgnorePause(true);
    source->Play();
}

void GiveClip(const rt::Ref<rt::AudioSource>& source, std::string_view clip, bool loop = false) {
    // A source that already has a clip is left entirely alone, so its loop setting is kept too.
    if (!source || source->clip()) return;
    source->SetClipByName(clip);
    if (loop) source->SetLoop(true);
}

}  // namespace

void SoundController::OnCreated() {
    instance = *this;
    GiveDefaultClips();
    // The swap comes after the default clips, so BGMLoop's source is taken as it is: it gets
    // neither the default music clip nor the loop flag from here.
    if (BGMLoop::BGM && BGMLoop::BGM->music) GamePlayBGMusic = BGMLoop::BGM->music;
}

void SoundController::OnFirstFrame() {
    SetSettings();
    GamePlayMusicOn();
}

void SoundController::GiveDefaultClips() {
    GiveClip(normalBtnSound, GameSounds::kButtonClick);
    GiveClip(levelCompleteSound, GameSounds::kLevelComplete);
    GiveClip(levelFailedSound, GameSounds::kLevelFailed);
    GiveClip(GamePlayBGMusic, GameSounds::kMusic, true);
    GiveClip(CollectSound, GameSounds::kCollect);
    GiveClip(pickSound, GameSounds::kPick);
    GiveClip(dropSound, GameSounds::kDrop);
    GiveClip(itemPlacement, GameSounds::kItemPlacement);
    GiveClip(scannerSound, GameSounds::kScanner);
    GiveClip(cardMachineSound, GameSounds::kCardMachineKey);
    GiveClip(onlineStoreOpen, GameSounds::kOnlineStoreOpen);
    GiveClip(onlineStoreBuy, GameSounds::kOnlineStoreBuy);
    GiveClip(onlineStoreClear, GameSounds::kOnlineStoreClear);
    GiveClip(onlineStorePlusMinus, GameSounds::kOnlineStorePlusMinus);
    GiveClip(onlineStoreAddToCart, GameSounds::kOnlineStoreAddToCart);
    GiveClip(refusalSound, GameSounds::kRefusal);
}

void SoundController::SetSettings() {
    rt::Audio::SetPaused(!SoundOn());
}

void SoundController::GamePlayMusicOn() {
    if (SavedPrefs::GetMusic() != 2 || !GamePlayBGMusic) return;
    // After GamePlayMusicOff the source may still be playing silently. The check lets it carry on
    // from there instead of starting the track again.
    if (!GamePlayBGMusic->IsPlaying()) GamePlayBGMusic->Play();
    GamePlayBGMusic->SetIgnorePause(true);
    GamePlayBGMusic->SetVolume(1);
}

void SoundController::GamePlayMusicOff() {
    if (!GamePlayBGMusic) return;
    GamePlayBGMusic->SetIgnorePause(false);
    GamePlayBGMusic->SetVolume(0);
}

void SoundController::PlayNormalButtonSound() {
    PlayThroughPause(normalBtnSound);
}

void SoundController::PlayLevelCompleteSound() {
    PlayThroughPause(levelCompleteSound);
}

void SoundController::PlayLevelFailSound() {
    PlayThroughPause(levelFailedSound);
}
