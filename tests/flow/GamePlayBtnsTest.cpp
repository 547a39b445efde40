/*
 * Presses the play screen's buttons and the back key and checks the pause flag, the time scale,
 * the sound and the panels after each. Pausing is shared static state: isPaused, the scale of Time
 * and the pause of Audio change together, and resuming works out the last two from the day's speed
 * and the sound setting. Leaving by restart or menu ends the pause and opens a loading screen,
 * which from then on keeps the back key from pausing.
 */
#include <gtest/gtest.h>

#include "flow/GamePlayBtns.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Time.h"
#include "runtime/input/InputService.h"
#include "saved/SavedPrefs.h"
#include "state/GameTimeScale.h"
#include "state/TimeManager.h"
#include "tests/support/SoundFixture.h"

namespace rt::testing {
namespace {

// The play screen's buttons over a sound board, with the pause panel and both loading screens closed.
class GamePlayBtnsTest : public SoundFixture {
protected:
    GamePlayBtnsTest() {
        Runtime::Construction build(runtime);
        board = &PlaceSoundBoard(runtime);
        SceneObject& root = runtime.CreateObject("HUD");
        buttons = &root.Add<GamePlayBtns>();
        for (auto field :
             {&GamePlayBtns::pausePanel, &GamePlayBtns::restartLoadScreen, &GamePlayBtns::menuLoadScreen}) {
            (buttons->*field) = runtime.CreateObject("Panel", &root);
            (buttons->*field)->SetActive(false);
        }
    }
    // Scale and sound pause outlive the runtime of a test, so a test that ends paused would
    // otherwise hand both to the next.
    ~GamePlayBtnsTest() override {
        Time::SetScale(1);
        Audio::SetPaused(false);
    }

    bool MusicHeard() const { return Heard(*board->GamePlayBGMusic); }

    SoundController* board = nullptr;
    GamePlayBtns* buttons = nullptr;
    InputService& input = InputService::Of(runtime);
};

TEST_F(GamePlayBtnsTest, PauseStopsTimeAndSoundAndResumeBringsBackWhatTheSettingAllows) {
    struct Case {
        const char* what;
        float sound;
        bool pausedAfterResume;
    };
    // A sound setting of 2 is on and 1 is off. After a resume with sound off, Audio has to stay
    // paused.
    const Case cases[] = {{"sound on", 2, false}, {"sound off", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedPrefs::SetSound(c.sound);
        Frames(2);
        ASSERT_TRUE(MusicHeard());
        buttons->Pause();
        EXPECT_TRUE(GamePlayBtns::isPaused);
        EXPECT_EQ(Time::Scale(), 0.0f);
        EXPECT_TRUE(buttons->pausePanel->activeSelf());
        EXPECT_TRUE(Audio::IsPaused());
        EXPECT_FALSE(MusicHeard());
        buttons->Resume();
        EXPECT_FALSE(GamePlayBtns::isPaused);
        EXPECT_EQ(Time::Scale(), 1.0f);
        EXPECT_FALSE(buttons->pausePanel->activeSelf());
        EXPECT_EQ(Audio::IsPaused(), c.pausedAfterResume);
        // The music returns in both cases, even while Audio is still paused, so its silence during
        // the game's pause must be lifted separately.
        EXPECT_TRUE(MusicHeard());
        Audio::SetPaused(false);
    }
}

TEST_F(GamePlayBtnsTest, RestartAndMainMenuLeaveThroughTheirLoadingScreensWithTimeRunning) {
    struct Case {
        const char* what;
        void (GamePlayBtns::*leave)();
        Ref<SceneObject> GamePlayBtns::*screen;
    };
    const Case cases[] = {{"restart", &GamePlayBtns::Restart, &GamePlayBtns::restartLoadScreen},
                          {"main menu", &GamePlayBtns::Menu, &GamePlayBtns::menuLoadScreen}};
    GamePlayBtns& play = *buttons;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaving starts from the paused state, so the checks below show that the leave itself
        // clears the flag and restores the scale.
        play.Pause();
        (play.*c.leave)();
        EXPECT_FALSE(GamePlayBtns::isPaused);
        EXPECT_EQ(Time::Scale(), 1.0f);
        EXPECT_TRUE((play.*c.screen)->activeSelf());
        input.KeyTap("Escape");
        Frames(1);
        EXPECT_FALSE(GamePlayBtns::isPaused) << "the back key does not pause a scene on its way out";
        (play.*c.screen)->SetActive(false);
    }
}

// The day clock runs the day at the fast-forward control's speed: the pause stops it all the same, a speed
// chosen while paused waits for the resume, and leaving the scene runs time at 1.
TEST_F(GamePlayBtnsTest, ThePauseHoldsOverTheDaysSpeedAndResumingReturnsToIt) {
    TimeManager* clock = nullptr;
    {
        Runtime::Construction build(runtime);
        clock = &runtime.CreateObject("DayClock").Add<TimeManager>();
    }
    for (const float speed : {2.0f, 4.0f, 1.0f}) {
        SCOPED_TRACE(speed);
        // Each round starts at speed 4 and picks another while paused. For speed 2 the scale goes
        // 4, 0, still 0, then 2 after the resume and 1 in slow motion.
        clock->timeScale = 4;
        Frames(1);
        buttons->Pause();
        EXPECT_EQ(Time::Scale(), 0.0f);
        clock->timeScale = speed;
        // The running clock gets two frames in which it could write its new speed over the pause.
        Frames(2);
        EXPECT_EQ(Time::Scale(), 0.0f) << "a new speed does not undo the pause";
        buttons->Resume();
        EXPECT_EQ(Time::Scale(), speed);
        // The dealer's slow motion runs on the day's speed.
        GameTimeScale::SetSlowMotion(0.5f);
        EXPECT_EQ(Time::Scale(), speed * 0.5f);
        // Slow motion is a factor on the day's speed; left at 0.5, it would halve the scale
        // expected in the next round.
        GameTimeScale::SetSlowMotion(1);
    }
    clock->timeScale = 4;
    Frames(1);
    buttons->Restart();
    EXPECT_EQ(Time::Scale(), 1.0f) << "the loading screen runs at 1";
}

TEST_F(GamePlayBtnsTest, TheBackKeyPausesAndResumesAndEveryScreenStartsUnpaused) {
    // The flag is static and may still be set from an earlier screen; the first frame of this one
    // has to clear it.
    GamePlayBtns::isPaused = true;
    Frames(1);
    EXPECT_FALSE(GamePlayBtns::isPaused);
    input.KeyTap("Escape");
    // The second frame shows that one tap counts once: read twice, it would pause and resume at
    // once. The next tap must work although time stands still.
    Frames(2);
    EXPECT_TRUE(GamePlayBtns::isPaused);
    EXPECT_TRUE(buttons->pausePanel->activeSelf());
    input.KeyTap("Escape");
    Frames(1);
    EXPECT_FALSE(GamePlayBtns::isPaused);
    EXPECT_FALSE(buttons->pausePanel->activeSelf());
}

}  // namespace
}  // namespace rt::testing
