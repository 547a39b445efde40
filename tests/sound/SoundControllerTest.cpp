/*
 * Checks how the sound board assigns clips to its sources and how the stored sound and music
 * settings decide what is heard. Sound works through the global audio pause, while music and a few
 * chosen effects are exempt from that pause. Most tests call StartBoard, which stores the
 * settings, places the board and runs one frame, and then use the controller's methods or play a
 * source directly. Heard is the main measure, since a source can be playing and still be silent.
 */
#include <gtest/gtest.h>

#include "saved/SavedPrefs.h"
#include "tests/support/SoundFixture.h"

namespace rt::testing {
namespace {

class SoundControllerTest : public SoundFixture {
protected:
    // The board, placed and past its first frame with the given settings.
    SoundController& StartBoard(float sound = 2, float music = 2) {
        // The settings are stored before the board exists, so it finds them when it starts.
        SavedPrefs::SetSound(sound);
        SavedPrefs::SetMusic(music);
        SoundController* board = nullptr;
        {
            // The inner block ends construction before the first frame runs.
            Runtime::Construction build(runtime);
            board = &PlaceSoundBoard(runtime);
        }
        Frames(1);
        return *board;
    }
};

TEST_F(SoundControllerTest, EachSourceOfTheBoardPlaysTheClipOfItsUse) {
    SoundController& board = StartBoard();
    EXPECT_EQ(SoundController::instance.get(), &board);
    for (const BoardSource& use : BoardSources()) {
        // The table holds pointers to members, so one loop can reach each listed source on this
        // board.
        AudioSource& source = *(board.*use.field);
        source.Play();
        ASSERT_TRUE(source.clip()) << use.name;
        EXPECT_EQ(source.clip()->name, use.clip) << use.name;
        EXPECT_TRUE(source.IsPlaying()) << use.name;
    }
    EXPECT_TRUE(board.GamePlayBGMusic->loop());
    EXPECT_FALSE(board.pickSound->loop());
}

TEST_F(SoundControllerTest, AClipSetByTheSceneIsKept) {
    SoundController* board = nullptr;
    {
        Runtime::Construction build(runtime);
        board = &PlaceSoundBoard(runtime);
        // Set while construction is still open, before the board gives clips to its sources. The
        // check on dropSound shows that the others are still filled in.
        board->pickSound->SetClipByName(GameSounds::kDoor);
    }
    EXPECT_EQ(board->pickSound->clip()->name, GameSounds::kDoor);
    EXPECT_EQ(board->dropSound->clip()->name, GameSounds::kDrop);
}

// With the settings of a case, after the board's first frame: the button click, the music, and an effect
// another component plays directly.
struct SettingsCase {
    const char* name;
    float sound;
    float music;
    // In the cases below this follows the sound setting alone: 1 pauses the audio, 2 does not.
    bool paused;
    bool clickHeard;
    bool musicHeard;
    // The opposite of paused in each case, because a source played directly has no exemption from
    // the pause.
    bool effectHeard;
};

class SoundSettings : public SoundControllerTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SoundSettings, DecideWhatIsHeard) {
    const SettingsCase& c = GetParam();
    SoundController& board = StartBoard(c.sound, c.music);
    // The click goes through the controller, while the effect after it bypasses the controller and
    // starts the source itself.
    board.PlayNormalButtonSound();
    board.pickSound->Play();
    EXPECT_EQ(Audio::IsPaused(), c.paused);
    EXPECT_EQ(Heard(*board.normalBtnSound), c.clickHeard);
    EXPECT_EQ(Heard(*board.GamePlayBGMusic), c.musicHeard);
    EXPECT_EQ(Heard(*board.pickSound), c.effectHeard);
}

// In sound_off, sound 1 pauses the audio and silences click and effect, but music 2 still plays
// through the pause. In music_off there is no pause, so only the music is silent.
INSTANTIATE_TEST_SUITE_P(SoundAndMusic, SoundSettings,
                         ::testing::Values(SettingsCase{"both_on", 2, 2, false, true, true, true},
                                           SettingsCase{"sound_off", 1, 2, true, false, true, false},
                                           SettingsCase{"music_off", 2, 1, false, true, false, true},
                                           SettingsCase{"both_off", 1, 1, true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundControllerTest, MusicOffKeepsTheLoopPlayingSoTurningItOnResumesAtOnce) {
    SoundController& board = StartBoard(2, 2);
    AudioSource& music = *board.GamePlayBGMusic;
    board.GamePlayMusicOff();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(music.ignorePause());
    EXPECT_FALSE(Heard(music));

    // The stored setting is changed without telling the board, so GamePlayMusicOn has to read it
    // again when called.
    SavedPrefs::SetMusic(1);
    board.GamePlayMusicOn();
    EXPECT_FALSE(Heard(music)) << "music on does nothing while the setting is off";

    SavedPrefs::SetMusic(2);
    board.GamePlayMusicOn();
    EXPECT_TRUE(Heard(music));
    // The pause comes last, to show that turning the music on also restored the exemption lost
    // above.
    Audio::SetPaused(true);
    EXPECT_TRUE(Heard(music)) << "music on plays through the pause";
}

TEST_F(SoundControllerTest, MusicTurnedOnLaterStartsTheLoop) {
    SoundController& board = StartBoard(2, 1);
    // Starting with music off leaves the loop not playing at all, unlike turning it off later, so
    // GamePlayMusicOn has to start it here.
    EXPECT_FALSE(board.GamePlayBGMusic->IsPlaying());
    SavedPrefs::SetMusic(2);
    board.GamePlayMusicOn();
    EXPECT_TRUE(Heard(*board.GamePlayBGMusic));
}

TEST_F(SoundControllerTest, ThePausePanelSilencesEverythingButItsClickAndTheResultSounds) {
    SoundController& board = StartBoard(2, 2);
    board.GamePlayMusicOff();
    Audio::SetPaused(true);
    // Started while already paused, so it counts as playing but stays silent until the pause is
    // lifted.
    board.pickSound->Play();

    // Pairs each controller method with the source it should make audible, although the audio is
    // paused.
    const struct {
        const char* name;
        void (SoundController::*play)();
        Ref<AudioSource> SoundController::*source;
    } effects[] = {
        {"button click", &SoundController::PlayNormalButtonSound, &SoundController::normalBtnSound},
        {"level complete", &SoundController::PlayLevelCompleteSound, &SoundController::levelCompleteSound},
        {"level failed", &SoundController::PlayLevelFailSound, &SoundController::levelFailedSound},
    };
    for (const auto& effect : effects) {
        (board.*effect.play)();
        EXPECT_TRUE(Heard(*(board.*effect.source))) << effect.name;
    }
    EXPECT_FALSE(Heard(*board.GamePlayBGMusic));
    EXPECT_FALSE(Heard(*board.pickSound));
    EXPECT_TRUE(board.pickSound->IsPlaying()) << "held by the pause, not stopped";

    // Lifting the pause is enough to hear the effect; Play is not called again.
    Audio::SetPaused(false);
    EXPECT_TRUE(Heard(*board.pickSound));
}

TEST_F(SoundControllerTest, SetSettingsFollowsTheStoredSoundSetting) {
    SoundController& board = StartBoard(2, 2);
    // Only 2 lifts the pause. It stands between the other values so that each call has to change
    // the state. An unset 0 pauses here, whereas BGMLoop treats a music setting of 0 as on.
    const struct {
        float sound;
        bool paused;
    } cases[] = {{1, true}, {2, false}, {0, true}, {2, false}};
    for (const auto& c : cases) {
        SavedPrefs::SetSound(c.sound);
        board.SetSettings();
        EXPECT_EQ(Audio::IsPaused(), c.paused) << "Sound " << c.sound;
    }
}

TEST_F(SoundControllerTest, ABoardWithoutSourcesDoesNothing) {
    SoundController* board = nullptr;
    {
        Runtime::Construction build(runtime);
        // No sources are assigned, so each call below has to cope with empty references.
        board = &runtime.CreateObject("Sounds").Add<SoundController>();
    }
    Frames(1);
    board->GamePlayMusicOff();
    board->GamePlayMusicOn();
    board->PlayNormalButtonSound();
    board->PlayLevelCompleteSound();
    board->PlayLevelFailSound();
    EXPECT_FALSE(Audio::IsPaused());
}

}  // namespace
}  // namespace rt::testing
