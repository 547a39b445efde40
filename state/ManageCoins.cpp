/*
 * Keeps the coin display in step with the saved balance and runs the rewarded-ad top-up. Each
 * change reads the balance from SavedPrefs, writes it back and refreshes the text. The top-up
 * silences sound when its panel opens, and both ways of closing it, the reward and NoInternetOk,
 * go through RestoreSound.
 */
#include "state/ManageCoins.h"

#include "ads/MobAdsNetwork.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/NumberText.h"
#include "runtime/device/Device.h"
#include "saved/SavedPrefs.h"
#include "sound/SoundController.h"

namespace {

void PlayButtonSound() {
    if (SoundController::instance) SoundController::instance->PlayNormalButtonSound();
}

}  // namespace

void ManageCoins::OnCreated() {
    // A wallet with `createInstance` off works on the same saved balance but leaves the shared
    // instance as it was.
    if (createInstance) instance = *this;
}

void ManageCoins::OnFirstFrame() {
    RefreshCoinsText();
}

void ManageCoins::OnFrame() {
    RefreshCoinsText();
}

void ManageCoins::RefreshCoinsText() {
    // To the cent first: a balance stored a hair below a whole coin shows that coin.
    if (coinsText) coinsText->text = rt::WholeText(rt::WholeCents(SavedPrefs::GetCoins()));
}

void ManageCoins::Addcoins(float amount) {
    SavedPrefs::SetCoins(SavedPrefs::GetCoins() + amount);
    RefreshCoinsText();
}

bool ManageCoins::Purchase(float amount) {
    const float balance = SavedPrefs::GetCoins();
    // Only the comparison is made in cents; the subtraction below uses the amount as given.
    if (rt::Cents(balance) < rt::Cents(amount)) return false;
    SavedPrefs::SetCoins(balance - amount);
    RefreshCoinsText();
    return true;
}

void ManageCoins::WatchAdConfirm() {
    // Leaves before any sound is touched, so without a panel the game is not left silent.
    if (!watchAd) return;
    watchAd->SetActive(true);
    if (SoundController::instance) SoundController::instance->GamePlayMusicOff();
    // The click is heard in spite of the pause that follows, because its source is set to ignore
    // it.
    PlayButtonSound();
    rt::Audio::SetPaused(true);
}

void ManageCoins::showRewardedAd() {
    if (rt::Device::IsInternetReachable()) {
        RequestRewardedAd();
    } else {
        rt::SetActive(noInternet, true);
    }
    PlayButtonSound();
}

void ManageCoins::RequestRewardedAd() {
    // Without an ad manager nothing can serve an ad: the request ends as a failed one.
    if (!MobAdsNetwork::instance) {
        // Ends in the same panel as a refused ad, so the player leaves it through NoInternetOk as
        // well.
        rewardFailed();
        return;
    }
    // The manager may answer in a later frame, when this wallet may be gone.
    const rt::Ref<ManageCoins> self(*this);
    MobAdsNetwork::instance->ShowRewardedAd(
        [self] {
            if (self) self->rewardGiven();
        },
        [self] {
            if (self) self->rewardFailed();
        });
}

void ManageCoins::rewardGiven() {
    RefreshCoinsText();
    rt::SetActive(watchAd, false);
    Addcoins(kAdReward);
    RestoreSound();
}

void ManageCoins::rewardFailed() {
    // The confirmation stays open and the sound stays paused; NoInternetOk undoes both.
    rt::SetActive(adNotReadyPanel, true);
}

void ManageCoins::NoInternetOk() {
    // Closes all three panels without asking which is open, so it needs no record of how the
    // top-up failed.
    rt::SetActive(watchAd, false);
    rt::SetActive(noInternet, false);
    rt::SetActive(adNotReadyPanel, false);
    RestoreSound();
    PlayButtonSound();
}

void ManageCoins::RestoreSound() {
    // GamePlayMusicOn checks the music setting itself. With music on and sound off, the music
    // returns while the global pause stays.
    if (SoundController::instance) SoundController::instance->GamePlayMusicOn();
    if (SavedPrefs::GetSound() == 2) rt::Audio::SetPaused(false);
}
