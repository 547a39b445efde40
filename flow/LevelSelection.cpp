/*
 * Runs the level menu: it marks locked levels, starts the chosen one and unlocks the next in
 * return for a rewarded ad. Level numbers count from 1 while the Levels list counts from 0. The ad
 * callbacks act on SelectedLevel, so a level has to be selected before its ad is shown.
 */
#include "flow/LevelSelection.h"

#include <algorithm>
#include <cstddef>

#include "ads/MobAdsNetwork.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Runtime.h"
#include "runtime/device/Device.h"
#include "saved/SavedPrefs.h"

namespace {

constexpr std::size_t kLockOverlay = 2;
constexpr std::size_t kUnlockedByAd = 3;

// The button's child at `index`, or null when it has fewer children.
rt::SceneObject* ChildOf(const rt::Ref<rt::Button>& button, std::size_t index) {
    if (!button) return nullptr;
    const auto& children = button->object().children();
    return index < children.size() ? children[index].get() : nullptr;
}

rt::SceneObject* LockMarkerOf(const rt::Ref<rt::Button>& button) {
    rt::SceneObject* first = ChildOf(button, 0);
    return first && !first->children().empty() ? first->children().front().get() : nullptr;
}

void ShowChild(rt::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void LevelSelection::OnFirstFrame() {
    OpenLevels = SavedPrefs::GetOpenLevelNumber();
    LockLevels();
    const float sound = SavedPrefs::GetSound();
    // A stored 0 is replaced by 2, the one value that leaves audio running in the branch below.
    if (sound == 0) {
        SavedPrefs::SetSound(2);
    } else {
        rt::Audio::SetPaused(sound != 2);
    }
}

void LevelSelection::LockLevels() {
    // The count of open levels is also the index of the first locked one: with 3 open, locking
    // starts at Levels[3], level 4. This only turns markers on, so an unlock has to hide its own.
    for (int i = std::max(OpenLevels, 0); i < kLevelCount && i < static_cast<int>(Levels.size()); ++i) {
        ShowChild(ChildOf(Levels[i], kLockOverlay), true);
        ShowChild(LockMarkerOf(Levels[i]), true);
    }
}

void LevelSelection::LevelSelected(int i) {
    SelectedLevel = i;
    // Selection is saved before the lock check, so a locked level is remembered too, and
    // UnlockSelectedLevel can later open it. Level 1 passes the check whatever the open count.
    SavedPrefs::SetCurrentLevelNumber(i);
    if (SavedPrefs::GetVibration() == 2) rt::Device::Vibrate();
    if (OpenLevels < i && i != 1) return;
    if (LevelSelectSound) LevelSelectSound->Play();
    CallAfter(kLoadDelay, [this] {
        if (LoadScreen) LoadScreen->SetActive(true);
    });
}

void LevelSelection::BackBtn() {
    object().runtime().LoadScene(kMainMenuName);
}

void LevelSelection::ShowRewardedAd() {
    if (!rt::Device::IsInternetReachable()) {
        if (NoInternet) NoInternet->SetActive(true);
        return;
    }
    // With no ad manager in play no video can be served: that is a failed ad.
    if (!MobAdsNetwork::instance) {
        RewardVideoFailed();
        return;
    }
    // The ad may end after this menu is gone, so the callbacks hold a Ref and test it instead of
    // capturing this.
    const rt::Ref<LevelSelection> self(*this);
    MobAdsNetwork::instance->ShowRewardedAd(
        [self] {
            if (self) self->VideoRewardGiven();
        },
        [self] {
            if (self) self->RewardVideoFailed();
        });
}

void LevelSelection::VideoRewardGiven() {
    StartSequence(UnlockSelectedLevel());
}

rt::Sequence LevelSelection::UnlockSelectedLevel() {
    co_await rt::WaitEndOfFrame();
    if (WatchAd) WatchAd->SetActive(false);
    // Only the level right after the last open one can be unlocked: with 3 open, a selected 4
    // opens Levels[3]. A repeated reward changes nothing, as 4 + 1 no longer equals 4.
    if (SavedPrefs::GetOpenLevelNumber() + 1 == SelectedLevel &&
        SelectedLevel <= static_cast<int>(Levels.size())) {
        SavedPrefs::SetOpenLevelNumber(SelectedLevel);
        const rt::Ref<rt::Button>& button = Levels[SelectedLevel - 1];
        ShowChild(ChildOf(button, kLockOverlay), false);
        ShowChild(ChildOf(button, kUnlockedByAd), false);
    }
    // Read back from the saved value so that LevelSelected accepts the new level at once.
    OpenLevels = SavedPrefs::GetOpenLevelNumber();
    LockLevels();
}

void LevelSelection::RewardVideoFailed() {
    if (NoInternet) NoInternet->SetActive(true);
}
