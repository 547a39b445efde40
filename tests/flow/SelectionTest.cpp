/*
 * Runs the level and mode selection screens against saved preferences and checks what they show,
 * store and load. Start writes the open-level number, builds the whole screen and runs one frame;
 * a test then calls the screen's handlers directly and reads the result from active flags and
 * SavedPrefs. Preferences, the offline switch and the audio pause are static state shared between
 * tests, so each case sets what it depends on. The case loops destroy their screen before the next
 * one is built. ScriptedAds decides how a rewarded ad ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/LevelSelection.h"
#include "flow/ModeSelection.h"
#include "runtime/audio/Audio.h"
#include "runtime/device/Device.h"
#include "saved/SavedPrefs.h"
#include "tests/flow/ScriptedAds.h"
#include "tests/support/SoundFixture.h"

namespace rt::testing {
namespace {

// Children of a level button, in the order the selection reads them.
constexpr std::size_t kLockOverlay = 2;
// Both indices depend on the order in which Start creates a button's children: face 0, number 1,
// lock 2, ad tag 3.
constexpr std::size_t kAdTag = 3;

// The level selection as its scene places it: ten buttons, each with a face holding the lock marker, a
// number, a closed lock overlay and a shown ad tag; the loading screen and the two panels closed.
class LevelSelectionTest : public SoundFixture {
protected:
    // The offline switch is static and would otherwise carry over from the ad test into whatever
    // runs next.
    ~LevelSelectionTest() override { Device::SetOffline(false); }

    // The level is stored before the screen exists, because the first frame is expected to show
    // the locks already. All references are filled inside the construction scope, which ends
    // before that frame runs.
    void Start(int openLevels) {
        SavedPrefs::SetOpenLevelNumber(openLevels);
        {
            Runtime::Construction build(runtime);
            SceneObject& root = runtime.CreateObject("Levels");
            selection = &root.Add<LevelSelection>();
            for (int level = 1; level <= LevelSelection::kLevelCount; ++level) {
                SceneObject& button = runtime.CreateObject("Level" + std::to_string(level), &root);
                SceneObject& face = runtime.CreateObject("Face", &button);
                runtime.CreateObject("LockMark", &face).SetActive(false);
                runtime.CreateObject("Number", &button);
                runtime.CreateObject("Lock", &button).SetActive(false);
                runtime.CreateObject("AdTag", &button);
                selection->Levels.emplace_back(button.Add<Button>());
            }
            // Pointers to members let one loop give the three panel fields their own closed
            // object.
            for (auto field :
                 {&LevelSelection::LoadScreen, &LevelSelection::NoInternet, &LevelSelection::WatchAd}) {
                (selection->*field) = runtime.CreateObject("Panel", &root);
                (selection->*field)->SetActive(false);
            }
        }
        Frames(1);
    }

    SceneObject& Child(int level, std::size_t index) const {
        // Levels are numbered from 1 but held from 0, so level 4 is Levels[3]. A level outside 1
        // to kLevelCount would index past the list.
        return *selection->Levels[level - 1]->object().children()[index];
    }
    bool Locked(int level) const { return Child(level, kLockOverlay).activeSelf(); }
    // The marker sits one step deeper than the overlay: it is the first child of the face, which
    // is child 0 of the button.
    bool Marked(int level) const { return Child(level, 0).children().front()->activeSelf(); }
    // The levels whose lock overlays (or lock markers) show, as "4 5 6".
    std::string LockedLevels(bool markers = false) const {
        std::string levels;
        for (int level = 1; level <= LevelSelection::kLevelCount; ++level) {
            // The separator is added only once the text has content, so no lock at all gives "",
            // as the case with 10 open levels expects.
            if (markers ? Marked(level) : Locked(level))
                levels += (levels.empty() ? "" : " ") + std::to_string(level);
        }
        return levels;
    }

    LevelSelection* selection = nullptr;
};

TEST_F(LevelSelectionTest, LevelsBeyondTheStoredLevelShowTheirLocks) {
    struct Case {
        int stored;
        const char* locked;
    };
    // A level is locked when its number exceeds the stored one: 3 stored locks 4 to 10. Zero locks
    // level 1 too, and OpenLevels must still read 0 rather than being raised to 1.
    const Case cases[] = {
        {1, "2 3 4 5 6 7 8 9 10"}, {3, "4 5 6 7 8 9 10"}, {9, "10"}, {10, ""}, {0, "1 2 3 4 5 6 7 8 9 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Level " + std::to_string(c.stored));
        Start(c.stored);
        EXPECT_EQ(selection->OpenLevels, c.stored);
        EXPECT_EQ(LockedLevels(), c.locked) << "lock overlays";
        EXPECT_EQ(LockedLevels(true), c.locked) << "lock markers";
        runtime.Destroy(selection->object());
        Frames(1);
    }
}

TEST_F(LevelSelectionTest, ATappedLevelIsStoredAndOnlyAnOpenOneLoadsAfterItsDelay) {
    struct Case {
        int stored;
        int tapped;
        bool loads;
    };
    // The last case taps level 1 with 0 stored: it loads, although the test above expects its lock
    // to show.
    const Case cases[] = {{3, 3, true}, {3, 1, true}, {3, 5, false}, {3, 4, false}, {0, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Level " + std::to_string(c.stored) + ", tapped " + std::to_string(c.tapped));
        Start(c.stored);
        SavedPrefs::SetVibration(2);
        // The count is static and keeps growing over the cases, so the check is on the difference
        // of one.
        const int vibrations = Device::VibrationCount();
        selection->LevelSelected(c.tapped);
        EXPECT_EQ(SavedPrefs::GetCurrentLevelNumber(), c.tapped) << "stored, locked or not";
        EXPECT_EQ(LevelSelection::SelectedLevel, c.tapped);
        EXPECT_EQ(Device::VibrationCount(), vibrations + 1);
        // The tap's delay must outlast 12 frames and end within 20. For 0.3 s this holds with a
        // frame step between 0.015 and 0.025 s, so a different step needs new counts.
        Frames(12);
        EXPECT_FALSE(selection->LoadScreen->activeSelf()) << "not before 0.3 s";
        Frames(8);
        EXPECT_EQ(selection->LoadScreen->activeSelf(), c.loads);
        runtime.Destroy(selection->object());
        Frames(1);
    }
}

TEST_F(LevelSelectionTest, ARewardedAdOpensOnlyTheLevelAfterTheHighestOpenOne) {
    struct Case {
        const char* what;
        bool online;
        bool adManager;
        RewardedOutcome outcome;
        int selected;
        int levelAfter;
        bool noInternetShown;
    };
    // With 3 levels open only level 4 can be won. Watching the ad for level 6 leaves the stored
    // level at 3 without showing the no-internet panel, while a failed ad, no connection and no ad
    // manager all show it.
    const Case cases[] = {
        {"the next level, ad watched", true, true, RewardedOutcome::Earned, 4, 4, false},
        {"a level further on, ad watched", true, true, RewardedOutcome::Earned, 6, 3, false},
        {"the next level, ad skipped", true, true, RewardedOutcome::Skipped, 4, 3, false},
        {"the next level, ad failed", true, true, RewardedOutcome::Failed, 4, 3, true},
        {"offline", false, true, RewardedOutcome::Earned, 4, 3, true},
        {"no ad manager", true, false, RewardedOutcome::Earned, 4, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(3);
        Device::SetOffline(!c.online);
        ScriptedAds* ads = nullptr;
        if (c.adManager) {
            ads = &runtime.CreateObject("Ads").Add<ScriptedAds>();
            ads->outcome = c.outcome;
        }
        selection->LevelSelected(c.selected);
        // The panel is opened by hand so that its closing can be seen.
        selection->WatchAd->SetActive(true);
        selection->ShowRewardedAd();
        Frames(2);
        EXPECT_EQ(SavedPrefs::GetOpenLevelNumber(), c.levelAfter);
        EXPECT_EQ(selection->OpenLevels, c.levelAfter);
        EXPECT_EQ(selection->NoInternet->activeSelf(), c.noInternetShown);
        if (ads) {
            // Offline, the manager must not even be asked, so its counter stays at 0.
            EXPECT_EQ(ads->rewardedAsked, c.online ? 1 : 0);
        }
        // Earning is kept apart from opening: the ad watched for level 6 closes the panel but
        // unlocks nothing.
        const bool earned = c.online && c.adManager && c.outcome == RewardedOutcome::Earned;
        EXPECT_EQ(selection->WatchAd->activeSelf(), !earned) << "a reward closes the watch-ad panel";
        const bool opened = c.levelAfter == 4;
        EXPECT_EQ(Locked(4), !opened);
        EXPECT_EQ(Child(4, kAdTag).activeSelf(), !opened);
        EXPECT_TRUE(Locked(5));
        runtime.Destroy(selection->object());
        // The manager has to go as well, or the last case would still find one.
        if (ads) runtime.Destroy(ads->object());
        Frames(1);
    }
}

TEST_F(LevelSelectionTest, TheScreenAppliesTheSoundSetting) {
    struct Case {
        float stored;
        bool paused;
        float after;
    };
    // 2 plays and 1 pauses. A stored 0 plays too and is written back as 2.
    const Case cases[] = {{2, false, 2}, {1, true, 1}, {0, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Sound " + std::to_string(c.stored));
        // Starting unpaused makes a pause found after Start the screen's own doing. The flag is
        // static, so it is cleared again after the loop.
        Audio::SetPaused(false);
        SavedPrefs::SetSound(c.stored);
        Start(1);
        EXPECT_EQ(Audio::IsPaused(), c.paused);
        EXPECT_EQ(SavedPrefs::GetSound(), c.after);
        runtime.Destroy(selection->object());
        Frames(1);
    }
    Audio::SetPaused(false);
}

class ModeSelectionTest : public SoundFixture {};

TEST_F(ModeSelectionTest, AModeIsStoredAndOpensItsLoadingScreen) {
    struct Case {
        int mode;
        bool levels, freeMode;
    };
    // Mode 3 is stored like the others but opens neither loading screen.
    const Case cases[] = {{1, true, false}, {2, false, true}, {3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        SceneObject& root = runtime.CreateObject("Modes");
        auto& modes = root.Add<ModeSelection>();
        modes.levelsloadingScreen = runtime.CreateObject("LevelsLoading", &root);
        modes.freeModeloadingScreen = runtime.CreateObject("FreeModeLoading", &root);
        modes.levelsloadingScreen->SetActive(false);
        modes.freeModeloadingScreen->SetActive(false);
        modes.ModeSelected(c.mode);
        EXPECT_EQ(SavedPrefs::GetMode(), c.mode);
        EXPECT_EQ(modes.levelsloadingScreen->activeSelf(), c.levels);
        EXPECT_EQ(modes.freeModeloadingScreen->activeSelf(), c.freeMode);
        runtime.Destroy(root);
        Frames(1);
    }
}

}  // namespace
}  // namespace rt::testing
