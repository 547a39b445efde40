/*
 * Builds a main menu as a registered scene and checks that its buttons, its faces and the stored
 * settings agree, also after a reload. A load creates new objects, while the settings store stays
 * until a test replaces it, so whatever a second start shows has come from the store. Sound, music
 * and vibration are stored as 1 for off and 2 for on. Pausing all sound and silencing the music
 * are separate effects, so both are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/MenuButtons.h"
#include "runtime/audio/Audio.h"
#include "runtime/device/Device.h"
#include "runtime/input/InputService.h"
#include "saved/SavedPrefs.h"
#include "sound/BGMLoop.h"
#include "state/GraphicsQuality.h"
#include "tests/flow/ScriptedAds.h"
#include "tests/support/SoundFixture.h"

namespace rt::testing {
namespace {

// The faces of the three toggles, in the order the expectations list them.
constexpr const char* kFaces[] = {"soundOn", "soundOff", "musicOn", "musicOff", "vibOn", "vibOff"};

// A main menu as the scene has it: every panel closed, every toggle face shown, the music object and the
// two button sounds. Built anew by each Start, on the same settings store, as a restart builds it.
class MenuButtonsTest : public SoundFixture {
protected:
    // Place runs again on each load of this scene and points menu at the new component; a pointer
    // taken from it before a Start must not be used after.
    MenuButtonsTest() {
        EXPECT_TRUE(runtime.scenes().Register("Menu", 1, [this](Runtime&) { return Place(); }));
    }

    // A failed ASSERT here ends only this helper and not the test that called it. The frame after
    // the load lets the new menu start.
    void Start() {
        ASSERT_TRUE(runtime.LoadSceneNow("Menu"));
        Frames(1);
    }

    Status Place() {
        SceneObject& root = runtime.CreateObject("Menu");
        menu = &root.Add<MenuButtons>();
        for (auto field : {&MenuButtons::PrivPolicy, &MenuButtons::ExitPanel, &MenuButtons::SettingsPanel,
                           &MenuButtons::startBonus, &MenuButtons::loadScreen}) {
            (menu->*field) = runtime.CreateObject("Panel", &root);
            (menu->*field)->SetActive(false);
        }
        // The faces are left active, so a hidden one in the expectations was hidden by the menu.
        for (auto field : {&MenuButtons::soundOn, &MenuButtons::soundOff, &MenuButtons::musicOn,
                           &MenuButtons::musicOff, &MenuButtons::vibOn, &MenuButtons::vibOff})
            (menu->*field) = runtime.CreateObject("Face", &root);
        menu->qualityText = runtime.CreateObject("Quality", &root).Add<Text>();
        menu->NormalSounds = runtime.CreateObject("Click", &root).Add<AudioSource>();
        menu->playBtn = runtime.CreateObject("PlayClick", &root).Add<AudioSource>();
        SceneObject& music = runtime.CreateObject("BGMLoop");
        music.SetTag(BGMLoop::kTag);
        music.Add<AudioSource>();
        music.Add<BGMLoop>();
        return Status::Ok();
    }

    // The faces shown, by name, separated by spaces.
    std::string ShownFaces() const {
        // The order must match kFaces, because the same index picks the object and its name.
        const Ref<SceneObject>* faces[] = {&menu->soundOn,  &menu->soundOff, &menu->musicOn,
                                           &menu->musicOff, &menu->vibOn,    &menu->vibOff};
        std::string shown;
        for (std::size_t i = 0; i < std::size(faces); ++i) {
            // The space goes before each name but the first: with soundOff and vibOn active the
            // result is "soundOff vibOn".
            if ((*faces[i])->activeSelf()) shown += std::string(shown.empty() ? "" : " ") + kFaces[i];
        }
        return shown;
    }
    // menu is read at the moment of the call, so after a Start the toggle acts on the new menu.
    void Flip(void (MenuButtons::*toggle)()) {
        MenuButtons& buttons = *menu;
        (buttons.*toggle)();
    }
    // The static pointer is tested first, so a missing music object reads as silence and is not
    // followed.
    static bool MusicHeard() { return BGMLoop::BGM && Heard(*BGMLoop::BGM->music); }

    MenuButtons* menu = nullptr;
    InputService& input = InputService::Of(runtime);
};

TEST_F(MenuButtonsTest, TheMenuStartAppliesTheStoredSettingsToTheFacesTheSoundAndTheMusic) {
    struct Case {
        const char* what;
        // Stored before the start; a negative value is left unstored.
        float sound, music;
        int vibration;
        const char* faces;
        bool soundPaused, musicHeard;
        float soundAfter, musicAfter;
        int vibrationAfter;
    };
    // Unset and 0 are different cases. With nothing stored, sound and music count as on and show
    // just their on faces; a stored 0 is turned into 2 but leaves both faces showing. Vibration
    // with nothing stored becomes 2 and also keeps both faces until the next start.
    const Case cases[] = {
        {"a first run: vibration turns on, its faces as the scene has them", -1, -1, -1,
         "soundOn musicOn vibOn vibOff", false, true, 2, 2, 2},
        {"vibration off, sound on", 2, 2, 1, "soundOn musicOn vibOff", false, true, 2, 2, 1},
        {"everything off", 1, 1, 2, "soundOff musicOff vibOn", true, false, 1, 1, 2},
        {"sound and music never set to a side: both turn on, their faces untouched", 0, 0, 2,
         "soundOn soundOff musicOn musicOff vibOn", false, true, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        // The pause of Audio is not part of the store, so a new store alone would not undo the
        // "everything off" case.
        Audio::SetPaused(false);
        // A negative value skips the write and leaves the key absent, which the menu treats
        // differently from a stored 0.
        if (c.sound >= 0) SavedPrefs::SetSound(c.sound);
        if (c.music >= 0) SavedPrefs::SetMusic(c.music);
        if (c.vibration >= 0) SavedPrefs::SetVibration(c.vibration);
        Start();
        EXPECT_EQ(ShownFaces(), c.faces);
        EXPECT_EQ(Audio::IsPaused(), c.soundPaused);
        EXPECT_EQ(MusicHeard(), c.musicHeard);
        EXPECT_EQ(SavedPrefs::GetSound(), c.soundAfter);
        EXPECT_EQ(SavedPrefs::GetMusic(), c.musicAfter);
        EXPECT_EQ(SavedPrefs::GetVibration(), c.vibrationAfter);
        EXPECT_EQ(SavedPrefs::GetPolicy(), 1) << "the menu accepts the policy";
        EXPECT_FALSE(menu->PrivPolicy->activeSelf());
        EXPECT_EQ(Device::GetScreenSleep(), ScreenSleep::Never);
    }
}

TEST_F(MenuButtonsTest, EachToggleStoresItsSettingAndARestartShowsIt) {
    struct Case {
        const char* what;
        void (MenuButtons::*flip)();
        float (*stored)();
        const char* offFaces;
        const char* onFaces;
    };
    // Vibration is read as an int. The lambda captures nothing, so it converts to the plain
    // function pointer that the table holds for all three settings.
    const auto vibration = [] { return static_cast<float>(SavedPrefs::GetVibration()); };
    const Case cases[] = {
        {"sound", &MenuButtons::ChangeSound, &SavedPrefs::GetSound, "soundOff musicOn vibOn",
         "soundOn musicOn vibOn"},
        {"music", &MenuButtons::ChangeMusic, &SavedPrefs::GetMusic, "soundOn musicOff vibOn",
         "soundOn musicOn vibOn"},
        {"vibration", &MenuButtons::ChangeVib, vibration, "soundOn musicOn vibOff", "soundOn musicOn vibOn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        // With no vibration stored, the first start would show both of its faces and the expected
        // lists would not match.
        SavedPrefs::SetVibration(2);
        Start();
        // The count keeps running across cases, so only the difference is checked. Off and on
        // again gives 1 for vibration; the other toggles and the restarts must add nothing.
        const int vibrations = Device::VibrationCount();
        Flip(c.flip);
        EXPECT_EQ(c.stored(), 1.0f) << "off";
        EXPECT_EQ(ShownFaces(), c.offFaces);
        // The new menu has all its faces active again, so the right ones can only come from the
        // setting just stored.
        Start();
        EXPECT_EQ(ShownFaces(), c.offFaces) << "after a restart";
        Flip(c.flip);
        EXPECT_EQ(c.stored(), 2.0f) << "on again";
        EXPECT_EQ(ShownFaces(), c.onFaces);
        Start();
        EXPECT_EQ(ShownFaces(), c.onFaces) << "after a restart";
        EXPECT_EQ(Device::VibrationCount() - vibrations, c.flip == &MenuButtons::ChangeVib ? 1 : 0)
            << "turning vibration on vibrates once";
    }
}

TEST_F(MenuButtonsTest, TheQualityButtonCyclesTheStoredQualityAndARestartShowsIt) {
    SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
    Start();
    EXPECT_EQ(menu->qualityText->text, "Medium") << "none stored yet";
    // Starting at Medium, three presses pass through every quality and come back, so the last
    // round also covers the wrap from Low to Medium.
    const char* const cycle[] = {"High", "Low", "Medium"};
    for (const char* label : cycle) {
        Flip(&MenuButtons::ChangeQuality);
        EXPECT_EQ(menu->qualityText->text, label);
        // The next press acts on this rebuilt menu, so the cycle has to go on from the stored
        // quality and not from a counter in the old component.
        Start();
        EXPECT_EQ(menu->qualityText->text, label) << "after a restart";
    }
    EXPECT_EQ(GraphicsQuality::Stored(), RenderQuality::Medium);
}

TEST_F(MenuButtonsTest, SoundOffPausesAllSoundAndMusicOffSilencesTheMusicAlone) {
    Start();
    // Nothing is stored at this point, so sound counts as on and the first press turns it off.
    menu->ChangeSound();
    EXPECT_TRUE(Audio::IsPaused());
    EXPECT_TRUE(MusicHeard()) << "the music plays through the pause";
    menu->ChangeSound();
    EXPECT_FALSE(Audio::IsPaused());
    menu->ChangeMusic();
    EXPECT_FALSE(MusicHeard());
    EXPECT_FALSE(Audio::IsPaused());
    menu->ChangeMusic();
    EXPECT_TRUE(MusicHeard());
}

TEST_F(MenuButtonsTest, TheBackKeyAsksBeforeExitingUnlessThePolicyOrTheSettingsAreOpen) {
    struct Case {
        const char* what;
        Ref<SceneObject> MenuButtons::*open;
        bool asks;
    };
    // A null member pointer stands for opening no panel; the loop tests it before using it.
    const Case cases[] = {
        {"nothing open", nullptr, true},
        {"the privacy policy open", &MenuButtons::PrivPolicy, false},
        {"the settings open", &MenuButtons::SettingsPanel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new menu with its panels closed, so an exit question opened in one case
        // does not show in the next.
        Start();
        if (c.open) (menu->*c.open)->SetActive(true);
        input.KeyTap("Escape");
        Frames(1);
        EXPECT_EQ(menu->ExitPanel->activeSelf(), c.asks);
    }
    menu->dontExit();
    EXPECT_FALSE(menu->ExitPanel->activeSelf());
    EXPECT_FALSE(runtime.quitRequested()) << "no answer but Exit quits";
    menu->Exit();
    EXPECT_TRUE(runtime.quitRequested());
}

TEST_F(MenuButtonsTest, TheStartBonusShowsOnTheFirstMenuOnlyAndOkRemovesIt) {
    // The bonus is marked as given in the store as soon as it is shown, before OK is pressed. The
    // second Start reads that mark and leaves its new panel closed.
    Start();
    ASSERT_TRUE(menu->startBonus->activeSelf());
    EXPECT_EQ(MenuButtons::kBonusGiven.Get(), 1);
    menu->StartBonusOK();
    // The panel is gone after this frame, and the reference to it then tests as false.
    Frames(1);
    EXPECT_FALSE(menu->startBonus) << "destroyed";
    Start();
    EXPECT_FALSE(menu->startBonus->activeSelf());
}

TEST_F(MenuButtonsTest, PlayOpensTheLoadingScreenAndTheLinksGoWhereTheySay) {
    Start();
    menu->Play();
    EXPECT_TRUE(menu->loadScreen->activeSelf());

    menu->Rate();
    EXPECT_TRUE(Device::OpenedUrls().empty()) << "without the ad manager Rate does nothing";
    // The manager is added after the menu has started and is still found, so Rate has to look for
    // it when pressed.
    auto& ads = runtime.CreateObject("Ads").Add<ScriptedAds>();
    menu->Rate();
    EXPECT_EQ(ads.ratings, 1);

    menu->makerSite = "https://maker.example";
    menu->VisitWeb();
    // The list must hold an entry before back() is called, as that is undefined on an empty
    // vector. The address opened is makerSite with the policy page's path added.
    ASSERT_FALSE(Device::OpenedUrls().empty());
    EXPECT_EQ(Device::OpenedUrls().back(), "https://maker.example/privacy-policy.html");

    // The menu's start has already stored the policy as accepted. Setting it back to 0 makes sure
    // that the final 1 comes from PrivAccepted.
    SavedPrefs::SetPolicy(0);
    menu->privClicked();
    EXPECT_TRUE(menu->PrivPolicy->activeSelf());
    menu->PrivAccepted();
    EXPECT_FALSE(menu->PrivPolicy->activeSelf());
    EXPECT_EQ(SavedPrefs::GetPolicy(), 1);
}

}  // namespace
}  // namespace rt::testing
