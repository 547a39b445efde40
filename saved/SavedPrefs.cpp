/*
 * Holds the game's progress, options and wallet as typed keys, with a thin static getter or setter
 * over each. Reads pass through the check in SavedKey, which swaps an unusable stored value for
 * the key's fallback; writes skip that check, so a bad value shows up only at the next read. There
 * is no state in this file besides the constant keys.
 */
#include "saved/SavedPrefs.h"

#include <limits>

#include "runtime/core/NumberText.h"
#include "saved/SavedKey.h"

namespace {

// The largest finite float, so the upper bound turns away no finite balance.
constexpr float kMostCoins = std::numeric_limits<float>::max();
// Far beyond any look speed a settings slider would offer.
constexpr float kMostSenstivity = 100;

constexpr SavedKey<int> kLevel{"Level", 1};
// Data reads this key as well, with fallback 0.
constexpr SavedKey<int> kCurrentLevel{"CurrentLevel", 1};
constexpr SavedKey<int> kMode{"Mode", 1};
constexpr SavedKey<int> kPolicy{"Policy", 0};
constexpr SavedKey<int> kRate{"Rate", 0};
constexpr SavedKey<int> kVibration{"Vibration", 0};
// 2 on, 1 off; the music loop also plays on 0.
constexpr SavedKey<float> kSound{"Sound", 2, 0, 2};
// An int under this key, as Data::SetMusic writes, counts as another type and reads as 2.
constexpr SavedKey<float> kMusic{"Music", 2, 0, 2};
// A balance the wallet could not have reached (negative) reads as a new wallet.
constexpr SavedKey<float> kCoins{"Coins", 250, 0, kMostCoins};
constexpr SavedKey<int> kPlayer{"Player", 0};
constexpr SavedKey<int> kPlayer1{"Player1", 0};
constexpr SavedKey<int> kPlayer2{"Player2", 0};
constexpr SavedKey<int> kPlayer3{"Player3", 0};
constexpr SavedKey<int> kPlayer4{"Player4", 0};
// The fallback equals the lowest valid value, so a caller cannot tell a stored 0 from a setting
// never written.
constexpr SavedKey<float> kSenstivity{"Senstivity", 0, 0, kMostSenstivity};

}  // namespace

int SavedPrefs::GetOpenLevelNumber() {
    return kLevel.Get();
}
void SavedPrefs::SetOpenLevelNumber(int x) {
    // Stores x as given, even when it is lower than the level already saved; a caller that wants
    // progress only to grow has to compare first.
    kLevel.Set(x);
}
int SavedPrefs::GetCurrentLevelNumber() {
    return kCurrentLevel.Get();
}
void SavedPrefs::SetCurrentLevelNumber(int x) {
    kCurrentLevel.Set(x);
}
int SavedPrefs::GetMode() {
    return kMode.Get();
}
void SavedPrefs::SetMode(int x) {
    kMode.Set(x);
}
int SavedPrefs::GetPolicy() {
    return kPolicy.Get();
}
void SavedPrefs::SetPolicy(int x) {
    kPolicy.Set(x);
}
int SavedPrefs::GetRateUs() {
    return kRate.Get();
}
void SavedPrefs::SetRateUs(int x) {
    kRate.Set(x);
}
int SavedPrefs::GetVibration() {
    return kVibration.Get();
}
void SavedPrefs::SetVibration(int x) {
    kVibration.Set(x);
}
float SavedPrefs::GetSound() {
    return kSound.Get();
}
void SavedPrefs::SetSound(float x) {
    // A value outside 0 to 2 is stored all the same: after SetSound(3), GetSound answers 2, the
    // fallback, not the nearest bound.
    kSound.Set(x);
}
float SavedPrefs::GetMusic() {
    return kMusic.Get();
}
void SavedPrefs::SetMusic(float x) {
    kMusic.Set(x);
}
float SavedPrefs::GetCoins() {
    return kCoins.Get();
}
void SavedPrefs::SetCoins(float no) {
    // The one setter here that converts its argument before storing it, so GetCoins may differ
    // slightly from the amount passed in.
    kCoins.Set(rt::WholeCents(no));
}

int SavedPrefs::getPlayer() {
    return kPlayer.Get();
}
void SavedPrefs::setPlayer(int p) {
    kPlayer.Set(p);
}
int SavedPrefs::getPlayer1() {
    return kPlayer1.Get();
}
int SavedPrefs::getPlayer2() {
    return kPlayer2.Get();
}
int SavedPrefs::getPlayer3() {
    return kPlayer3.Get();
}
int SavedPrefs::getPlayer4() {
    return kPlayer4.Get();
}
void SavedPrefs::setPlayer1() {
    // These four setters can only write 1; with the fallback 0 the keys act as one-way flags, and
    // nothing in this class sets them back.
    kPlayer1.Set(1);
}
void SavedPrefs::setPlayer2() {
    kPlayer2.Set(1);
}
void SavedPrefs::setPlayer3() {
    kPlayer3.Set(1);
}
void SavedPrefs::setPlayer4() {
    kPlayer4.Set(1);
}
float SavedPrefs::GetSenstivity() {
    return kSenstivity.Get();
}
void SavedPrefs::SetSenstivity(float x) {
    kSenstivity.Set(x);
}
