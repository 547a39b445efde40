#pragma once
// The main menu: Play (through the menu's loading screen), the settings panel with its sound, music and
// vibration toggles and the graphics quality (a button that cycles low, medium, high), the privacy policy,
// the store rating, the exit confirmation (also opened by the back key) and the start bonus, shown on the
// first menu only. Each toggle has an on and an off face, one of them shown; the settings are stored with 2
// for on.

#include <string>

#include "runtime/audio/AudioSource.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Text.h"
#include "saved/SavedKey.h"

class MenuButtons : public rt::Component {
    COMPONENT_TYPE(MenuButtons)

    // "BonusGiven": 1 once the start bonus was shown.
    static constexpr SavedKey<int> kBonusGiven{"BonusGiven", 0, 0, 1};
    static constexpr const char* kPrivacyPolicyPath = "/privacy-policy.html";

    rt::Ref<rt::SceneObject> PrivPolicy;
    rt::Ref<rt::SceneObject> ExitPanel;
    rt::Ref<rt::SceneObject> SettingsPanel;
    rt::Ref<rt::SceneObject> startBonus;
    rt::Ref<rt::SceneObject> loadScreen;
    rt::Ref<rt::SceneObject> soundOn;
    rt::Ref<rt::SceneObject> soundOff;
    rt::Ref<rt::SceneObject> musicOn;
    rt::Ref<rt::SceneObject> musicOff;
    rt::Ref<rt::SceneObject> vibOn;
    rt::Ref<rt::SceneObject> vibOff;
    // The label of the graphics quality button: "Low", "Medium" or "High".
    rt::Ref<rt::Text> qualityText;
    rt::Ref<rt::AudioSource> NormalSounds;
    rt::Ref<rt::AudioSource> playBtn;
    // The maker's web site, whose privacy policy page VisitWeb opens.
    std::string makerSite = "https://example.com";

    void ListFields(rt::FieldList& fields) const override {
        fields("PrivPolicy", PrivPolicy);
        fields("ExitPanel", ExitPanel);
        fields("SettingsPanel", SettingsPanel);
        fields("startBonus", startBonus);
        fields("loadScreen", loadScreen);
        fields("soundOn", soundOn);
        fields("soundOff", soundOff);
        fields("musicOn", musicOn);
        fields("musicOff", musicOff);
        fields("vibOn", vibOn);
        fields("vibOff", vibOff);
        fields("qualityText", qualityText);
        fields("NormalSounds", NormalSounds);
        fields("playBtn", playBtn);
        fields("makerSite", makerSite);
    }

    // The menu's start: the screen never sleeps, the policy is accepted and saved, the settings are
    // applied and the start bonus is shown when it never was.
    void OnFirstFrame() override;
    // The back key opens the exit confirmation unless the policy or the settings panel is open.
    void OnFrame() override;

    void Play();
    void showSettings();
    void closeSettings();
    void privClicked();
    void PrivAccepted();
    void Rate();
    void VisitWeb();
    void dontExit();
    void Exit();
    void ChangeSound();
    void ChangeMusic();
    void ChangeVib();
    // The next graphics quality: stored, and applied to the renderer at once.
    void ChangeQuality();
    void StartBonusOK();

    // Applies the stored music, sound and vibration settings to the music, the sound and the faces, and
    // shows the stored graphics quality.
    void SetSettings();

private:
    void SetMusicSetting();
    void SetSoundSetting();
    void SetVibrationSetting();
    void ShowQuality();
};
