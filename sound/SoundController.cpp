#include "sound/SoundController.h"

#include <string_view>

#include "runtime/audio/Audio.h"
#include "runtime/audio/ClipLibrary.h"
#include "saved/SavedPrefs.h"
#include "sound/BGMLoop.h"

namespace {

bool SoundOn() {
    return SavedPrefs::GetSound() == 2;
}

void PlayThroughPause(const rt::Ref<rt::AudioSource>& source) {
    if (!SoundOn() || !source) return;
    source->SetIgnorePause(true);
    source->Play();
}

void GiveClip(const rt::Ref<rt::AudioSource>& source, std::string_view clip, bool loop = false) {
    if (!source || source->clip()) return;
    source->SetClipByName(clip);
    if (loop) source->SetLoop(true);
}

}  // namespace

void SoundController::OnCreated() {
    instance = *this;
    GiveDefaultClips();
    if (BGMLoop::BGM && BGMLoop::BGM->music) GamePlayBGMusic = BGMLoop::BGM->music;
}

void SoundController::OnFirstFrame() {
    SetSettings();
    GamePlayMusicOn();
}

void SoundController::GiveDefaultClips() {
    namespace clips = rt::clips;
    GiveClip(normalBtnSound, clips::kButtonClick);
    GiveClip(levelCompleteSound, clips::kLevelComplete);
    GiveClip(levelFailedSound, clips::kLevelFailed);
    GiveClip(GamePlayBGMusic, clips::kMusic, true);
    GiveClip(CollectSound, clips::kCollect);
    GiveClip(pickSound, clips::kPick);
    GiveClip(dropSound, clips::kDrop);
    GiveClip(itemPlacement, clips::kItemPlacement);
    GiveClip(scannerSound, clips::kScanner);
    GiveClip(cardMachineSound, clips::kCardMachineKey);
    GiveClip(onlineStoreOpen, clips::kOnlineStoreOpen);
    GiveClip(onlineStoreBuy, clips::kOnlineStoreBuy);
    GiveClip(onlineStoreClear, clips::kOnlineStoreClear);
    GiveClip(onlineStorePlusMinus, clips::kOnlineStorePlusMinus);
    GiveClip(onlineStoreAddToCart, clips::kOnlineStoreAddToCart);
}

void SoundController::SetSettings() {
    rt::Audio::SetPaused(!SoundOn());
}

void SoundController::GamePlayMusicOn() {
    if (SavedPrefs::GetMusic() != 2 || !GamePlayBGMusic) return;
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
