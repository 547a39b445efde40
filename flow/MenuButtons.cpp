/*
 * Runs the main menu: the first frame brings the saved settings into effect, and from then on each
 * button handler does its own small job. The settings live in the saved preferences rather than in
 * the component, so a toggle reads the stored value, writes the opposite one, applies it and swaps
 * its two faces. Scene objects and sounds are reached through SetShown and PlaySource, which skip
 * a missing reference.
 */
#include "flow/MenuButtons.h"

#include "ads/MobAdsNetwork.h"
#include "flow/SceneObjects.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/device/Device.h"
#include "runtime/input/Input.h"
#include "runtime/storage/SettingsStore.h"
#include "saved/SavedPrefs.h"
#include "sound/BGMLoop.h"
#include "state/GraphicsQuality.h"

namespace {

// Vibration is stored as an int and casts these. A stored 0 counts as not set yet and is replaced
// by on.
constexpr float kSettingOn = 2;
constexpr float kSettingOff = 1;

void PlaySource(const rt::Ref<rt::AudioSource>& source) {
    if (source) source->Play();
}

// With no music object in play, only the stored setting and the faces change.
void TurnMusicOn() {
    if (BGMLoop::BGM) BGMLoop::BGM->musicOn();
}

void TurnMusicOff() {
    if (BGMLoop::BGM) BGMLoop::BGM->musicOff();
}

// "Policy" is one of the few keys written to disk at once.
void AcceptPolicy() {
    SavedPrefs::SetPolicy(1);
    // A failed save is logged and the menu carries on; the caller hides the policy panel all the
    // same.
    if (const rt::Status saved = rt::SettingsStore::Current().Save(); !saved) {
        rt::Log::Error("the privacy policy could not be saved to disk: " + saved.error());
    }
}

}  // namespace

void MenuButtons::OnFirstFrame() {
    rt::Device::SetScreenSleep(rt::ScreenSleep::Never);
    AcceptPolicy();
    SetShown(PrivPolicy, false);
    SetSettings();
    const bool firstMenu = kBonusGiven.Get() == 0;
    // The flag is set when the bonus is shown, not when it is closed, so leaving without pressing
    // OK still uses up its one showing.
    if (firstMenu) kBonusGiven.Set(1);
    SetShown(startBonus, firstMenu);
}

void MenuButtons::OnFrame() {
    // IsShown takes the parents into account, so a panel left active under a hidden parent does
    // not block the back key.
    if (rt::Input::BackPressed() && !IsShown(PrivPolicy) && !IsShown(SettingsPanel))
        SetShown(ExitPanel, true);
}

void MenuButtons::SetSettings() {
    SetMusicSetting();
    SetSoundSetting();
    SetVibrationSetting();
    ShowQuality();
}

void MenuButtons::ShowQuality() {
    if (qualityText)
        qualityText->text =
            GraphicsQuality::Label(GraphicsQuality::Stored().value_or(GraphicsQuality::kFallback));
}

void MenuButtons::ChangeQuality() {
    PlaySource(NormalSounds);
    const rt::RenderQuality next =
        GraphicsQuality::Next(GraphicsQuality::Stored().value_or(GraphicsQuality::kFallback));
    // Stored before ShowQuality runs, because that reads the label's value back from the store.
    GraphicsQuality::Store(next);
    GraphicsQuality::Apply(object().runtime(), next);
    ShowQuality();
}

void MenuButtons::SetMusicSetting() {
    const float music = SavedPrefs::GetMusic();
    // Not set yet: the music starts, on is stored, and the method returns with both faces as the
    // scene has them.
    if (music == 0) {
        TurnMusicOn();
        SavedPrefs::SetMusic(kSettingOn);
        return;
    }
    SetShown(musicOff, false);
    SetShown(musicOn, false);
    if (music == kSettingOn) {
        TurnMusicOn();
        SetShown(musicOn, true);
    } else {
        TurnMusicOff();
        SetShown(musicOff, true);
    }
}

void MenuButtons::SetSoundSetting() {
    const float sound = SavedPrefs::GetSound();
    if (sound == 0) {
        SavedPrefs::SetSound(kSettingOn);
        return;
    }
    SetShown(soundOn, false);
    SetShown(soundOff, false);
    SetShown(sound == kSettingOn ? soundOn : soundOff, true);
    // Zero has returned above, so 2 gives SetPaused(false) and any other value, such as 1, gives
    // SetPaused(true).
    rt::Audio::SetPaused(sound != kSettingOn);
}

void MenuButtons::SetVibrationSetting() {
    const int vibration = SavedPrefs::GetVibration();
    if (vibration == 0) {
        SavedPrefs::SetVibration(static_cast<int>(kSettingOn));
        return;
    }
    SetShown(vibOn, false);
    SetShown(vibOff, false);
    SetShown(vibration == static_cast<int>(kSettingOn) ? vibOn : vibOff, true);
}

void MenuButtons::Play() {
    PlaySource(playBtn);
    SetShown(loadScreen, true);
}

void MenuButtons::showSettings() {
    PlaySource(NormalSounds);
    SetShown(SettingsPanel, true);
}

void MenuButtons::closeSettings() {
    PlaySource(NormalSounds);
    SetShown(SettingsPanel, false);
}

void MenuButtons::privClicked() {
    PlaySource(NormalSounds);
    SetShown(PrivPolicy, true);
}

void MenuButtons::PrivAccepted() {
    PlaySource(NormalSounds);
    AcceptPolicy();
    SetShown(PrivPolicy, false);
}

void MenuButtons::Rate() {
    PlaySource(NormalSounds);
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->RateUs();
}

void MenuButtons::VisitWeb() {
    PlaySource(NormalSounds);
    // A link that does not open has written its error line and leaves nothing to undo.
    (void)rt::Device::OpenUrl(makerSite + kPrivacyPolicyPath);
}

void MenuButtons::dontExit() {
    PlaySource(NormalSounds);
    SetShown(ExitPanel, false);
}

void MenuButtons::Exit() {
    PlaySource(NormalSounds);
    rt::Device::Quit();
}

void MenuButtons::ChangeSound() {
    SetShown(soundOn, false);
    SetShown(soundOff, false);
    if (SavedPrefs::GetSound() == kSettingOn) {
        SavedPrefs::SetSound(kSettingOff);
        rt::Audio::SetPaused(true);
        SetShown(soundOff, true);
        rt::Log::Info("Dorvin: Sound OFF");
    } else {
        SetShown(soundOn, true);
        SavedPrefs::SetSound(kSettingOn);
        // Unpaused before the click is played, so that it can be heard; switching the sound off
        // plays no click.
        rt::Audio::SetPaused(false);
        PlaySource(NormalSounds);
        rt::Log::Info("Dorvin: Sound ON");
    }
}

void MenuButtons::ChangeMusic() {
    SetShown(musicOn, false);
    SetShown(musicOff, false);
    PlaySource(NormalSounds);
    // Anything but 2 counts as off here, so both 0 and 1 turn the music on.
    if (SavedPrefs::GetMusic() != kSettingOn) {
        SavedPrefs::SetMusic(kSettingOn);
        TurnMusicOn();
        SetShown(musicOn, true);
    } else {
        SetShown(musicOff, true);
        SavedPrefs::SetMusic(kSettingOff);
        TurnMusicOff();
    }
}

void MenuButtons::ChangeVib() {
    // Read before the new value is stored, since the vibration and both faces depend on the old
    // one: 2 becomes 1 silently, 1 becomes 2 with a vibration.
    const bool wasOn = SavedPrefs::GetVibration() == static_cast<int>(kSettingOn);
    if (!wasOn) rt::Device::Vibrate();
    SavedPrefs::SetVibration(static_cast<int>(wasOn ? kSettingOff : kSettingOn));
    SetShown(vibOff, wasOn);
    SetShown(vibOn, !wasOn);
}

void MenuButtons::StartBonusOK() {
    if (startBonus) object().runtime().Destroy(*startBonus);
}
