/*
 * Holds the getters and setters of SavedPrefs and Data to one table of keys, defaults and written
 * values. Accessors wraps each pair of functions in a common form, and two tests walk the whole
 * table, one reading from an empty store and one writing through every setter. The remaining tests
 * cover what happens when both classes use the same key with another default or another type. Each
 * test starts with an empty store in memory, because all these functions work on the current one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "runtime/storage/SettingsStore.h"
#include "saved/Data.h"
#include "saved/SavedPrefs.h"

namespace {

using rt::SettingsStore;
using SettingValue = rt::SettingsStore::Value;

class SavedValues : public ::testing::Test {
protected:
    void SetUp() override { SettingsStore::SetCurrent(SettingsStore::OpenInMemory()); }
    void TearDown() override { SettingsStore::SetCurrent(nullptr); }
    static SettingsStore& Store() { return SettingsStore::Current(); }
};

// One get/set pair: the key it must use, what it reads on a first run, and what its setter writes.
struct Accessor {
    const char* key;
    std::function<SettingValue()> get;
    std::function<void()> set;
    // Kept as setting values, not plain numbers, so a comparison also checks the type: an int 7
    // does not equal a float 7.
    SettingValue firstRun;
    SettingValue written;
};

// `written` lies in the range the getter reads back.
Accessor Int(const char* key, int (*get)(), void (*set)(int), int firstRun, int written = 7) {
    // Wrapping the plain functions in lambdas gives int and float accessors one signature, so a
    // single loop can run them all.
    return {key, [get] { return SettingValue(get()); }, [set, written] { set(written); }, firstRun, written};
}
Accessor Float(const char* key, float (*get)(), void (*set)(float), float firstRun, float written = 7.5f) {
    return {key, [get] { return SettingValue(get()); }, [set, written] { set(written); }, firstRun, written};
}
// For setters that take no argument: the key reads 0 at first and 1 once marked.
Accessor Mark(const char* key, int (*get)(), void (*set)()) {
    return {key, [get] { return SettingValue(get()); }, set, 0, 1};
}

const std::vector<Accessor>& Accessors() {
    // "CurrentLevel", "Coins" and "Music" appear twice on purpose, once for each class that uses
    // them. The rows differ in their default or in their type, so neither can stand for the other.
    static const std::vector<Accessor> accessors = {
        Int("Level", SavedPrefs::GetOpenLevelNumber, SavedPrefs::SetOpenLevelNumber, 1),
        Int("CurrentLevel", SavedPrefs::GetCurrentLevelNumber, SavedPrefs::SetCurrentLevelNumber, 1),
        Int("Mode", SavedPrefs::GetMode, SavedPrefs::SetMode, 1),
        Int("Policy", SavedPrefs::GetPolicy, SavedPrefs::SetPolicy, 0),
        Int("Rate", SavedPrefs::GetRateUs, SavedPrefs::SetRateUs, 0),
        Int("Vibration", SavedPrefs::GetVibration, SavedPrefs::SetVibration, 0),
        Float("Sound", SavedPrefs::GetSound, SavedPrefs::SetSound, 2, 1),
        Float("Music", SavedPrefs::GetMusic, SavedPrefs::SetMusic, 2, 1),
        Float("Coins", SavedPrefs::GetCoins, SavedPrefs::SetCoins, 250),
        Int("Player", SavedPrefs::getPlayer, SavedPrefs::setPlayer, 0),
        Mark("Player1", SavedPrefs::getPlayer1, SavedPrefs::setPlayer1),
        Mark("Player2", SavedPrefs::getPlayer2, SavedPrefs::setPlayer2),
        Mark("Player3", SavedPrefs::getPlayer3, SavedPrefs::setPlayer3),
        Mark("Player4", SavedPrefs::getPlayer4, SavedPrefs::setPlayer4),
        Float("Senstivity", SavedPrefs::GetSenstivity, SavedPrefs::SetSenstivity, 0),
        Int("IsFirstTimePlaying", Data::IsFirstTimePlaying, Data::SetIsFirstTimePlaying, 0),
        Int("SelectedMode", Data::SelectedMode, Data::SetSelectedMode, -1),
        Int("IsTutorial", Data::IsTutorial, Data::SetIsTutorial, 0, 2),
        Int("CurrentLevel", Data::CurrentLevel, Data::SetCurrentLevel, 0),
        Int("SelectedPlane", Data::SelectedPlane, Data::SetSelectedPlane, 0),
        Int("Coins", Data::Coins, Data::SetCoins, 0),
        Int("SFX", Data::SFX, Data::SetSFX, 0),
        Int("Music", Data::Music, Data::SetMusic, 0),
    };
    return accessors;
}

TEST_F(SavedValues, FirstRunReadsDefaultsAndWritesNothing) {
    for (const auto& accessor : Accessors()) EXPECT_EQ(accessor.get(), accessor.firstRun) << accessor.key;
    // A getter that stored its default would leave an entry here.
    EXPECT_TRUE(Store().Entries().empty());
}

TEST_F(SavedValues, EachSetterWritesOnlyItsOwnKeyWithItsType) {
    for (const auto& accessor : Accessors()) {
        SCOPED_TRACE(accessor.key);
        // A new store for each row keeps the count of entries at one and stops a shared key from
        // carrying over the value an earlier row wrote.
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        accessor.set();
        auto entries = Store().Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].key, accessor.key);
        EXPECT_EQ(entries[0].value, accessor.written);
        EXPECT_EQ(accessor.get(), accessor.written);
    }
}

TEST_F(SavedValues, CurrentLevelReadersDifferOnlyInTheirDefault) {
    EXPECT_EQ(Data::CurrentLevel(), 0);
    EXPECT_EQ(SavedPrefs::GetCurrentLevelNumber(), 1);
    // Written through one class and read through the other, which shows that both use the same
    // key.
    SavedPrefs::SetCurrentLevelNumber(4);
    EXPECT_EQ(Data::CurrentLevel(), 4);
}

TEST_F(SavedValues, SoundWrittenOffReadsOff) {
    SavedPrefs::SetSound(1);
    EXPECT_EQ(SavedPrefs::GetSound(), 1.0f);
    EXPECT_FALSE(SavedPrefs::GetSound() == 2);
    // Music still reads its default, so writing the sound has not touched it.
    EXPECT_EQ(SavedPrefs::GetMusic(), 2.0f);
}

TEST_F(SavedValues, FloatCoinsReadAsIntAnswerTheIntDefault) {
    SavedPrefs::SetCoins(1250.5f);
    // The stored value is a float, so the int reader gives its own default of 0 instead of a
    // rounded 1250, and the float stays in place.
    EXPECT_EQ(Data::Coins(), 0);
    EXPECT_EQ(SavedPrefs::GetCoins(), 1250.5f);
    // Replaces the float with an int under the same key. Now the float reader is the one that
    // misses and falls back to 250.
    Data::SetCoins(5);
    EXPECT_EQ(Data::Coins(), 5);
    EXPECT_EQ(SavedPrefs::GetCoins(), 250.0f);
}

}  // namespace
