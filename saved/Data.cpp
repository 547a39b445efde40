/*
 * Gives static access to a handful of int settings, each getter and setter going straight to a
 * constant key. Nothing is cached here, so a read reflects whatever was last written under that
 * name, also by SavedPrefs where the names match.
 */
#include "saved/Data.h"

#include "runtime/storage/SettingKey.h"
#include "saved/SavedKey.h"

namespace {

constexpr SavedKey<int> kIsFirstTimePlaying{"IsFirstTimePlaying", 0};
// The fallback -1 keeps "nothing chosen" apart from a stored mode 0.
constexpr SavedKey<int> kSelectedMode{"SelectedMode", -1};
constexpr SavedKey<int> kIsTutorial{"IsTutorial", 0, 0, 2};
// SavedPrefs falls back to 1 for this same key, so before the first write the two classes answer
// differently.
constexpr SavedKey<int> kCurrentLevel{"CurrentLevel", 0};
constexpr SavedKey<int> kSelectedPlane{"SelectedPlane", 0};
// "Coins" and "Music" hold SavedPrefs' floats: read unchecked, they answer 0 without a report.
constexpr rt::SettingKey<int> kCoins{"Coins", 0};
constexpr SavedKey<int> kSFX{"SFX", 0};
constexpr rt::SettingKey<int> kMusic{"Music", 0};

}  // namespace

int Data::IsFirstTimePlaying() {
    return kIsFirstTimePlaying.Get();
}
void Data::SetIsFirstTimePlaying(int value) {
    kIsFirstTimePlaying.Set(value);
}
int Data::SelectedMode() {
    return kSelectedMode.Get();
}
void Data::SetSelectedMode(int value) {
    kSelectedMode.Set(value);
}
int Data::IsTutorial() {
    return kIsTutorial.Get();
}
void Data::SetIsTutorial(int value) {
    // The range is checked on reading, not here: a 3 would be stored and then read back as 0.
    kIsTutorial.Set(value);
}
int Data::CurrentLevel() {
    return kCurrentLevel.Get();
}
void Data::SetCurrentLevel(int value) {
    kCurrentLevel.Set(value);
}
int Data::SelectedPlane() {
    return kSelectedPlane.Get();
}
void Data::SetSelectedPlane(int value) {
    kSelectedPlane.Set(value);
}
int Data::Coins() {
    return kCoins.Get();
}
void Data::SetCoins(int value) {
    kCoins.Set(value);
}
int Data::SFX() {
    return kSFX.Get();
}
void Data::SetSFX(int value) {
    kSFX.Set(value);
}
int Data::Music() {
    return kMusic.Get();
}
void Data::SetMusic(int value) {
    kMusic.Set(value);
}
