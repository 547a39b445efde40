#pragma once
// The level selection: ten level buttons, those beyond the open-level count ("Level") locked. Tapping a
// level stores it as "CurrentLevel"; an open one (or level 1) plays the selection sound and opens the
// loading screen 0.3 s later. A rewarded ad opens the level right after the highest open one when that is
// the level last tapped; no internet or a failed ad shows the no-internet panel instead.
//
// Each level button has at least four children: the third is the lock overlay, the fourth is cleared when
// a rewarded ad opens the level, and the first child's first child is the lock marker.

#include <vector>

#include "runtime/audio/AudioSource.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Sequence.h"
#include "runtime/ui/Button.h"

class LevelSelection : public rt::Component {
    COMPONENT_TYPE(LevelSelection)

    static constexpr int kLevelCount = 10;
    static constexpr float kLoadDelay = 0.3f;
    static constexpr const char* kMainMenuName = "MainMenu";

    // The level last tapped, kept across scene loads.
    static inline int SelectedLevel = 0;

    // Entry i is level i + 1.
    std::vector<rt::Ref<rt::Button>> Levels;
    rt::Ref<rt::SceneObject> LoadScreen;
    rt::Ref<rt::SceneObject> NoInternet;
    rt::Ref<rt::SceneObject> WatchAd;
    rt::Ref<rt::AudioSource> LevelSelectSound;
    int OpenLevels = 0;
    int selectedMode = 0;

    void ListFields(rt::FieldList& fields) const override {
        fields("Levels", Levels);
        fields("LoadScreen", LoadScreen);
        fields("NoInternet", NoInternet);
        fields("WatchAd", WatchAd);
        fields("LevelSelectSound", LevelSelectSound);
        fields("OpenLevels", OpenLevels);
        fields("selectedMode", selectedMode);
    }

    // Reads the open levels, locks the others and applies the sound setting.
    void OnFirstFrame() override;

    // `i` is the level number, 1 to 10.
    void LevelSelected(int i);
    void BackBtn();
    void ShowRewardedAd();
    void VideoRewardGiven();
    void RewardVideoFailed();

    // Shows the lock overlay and the lock marker of every level beyond OpenLevels.
    void LockLevels();

private:
    rt::Sequence UnlockSelectedLevel();
};
