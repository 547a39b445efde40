/*
 * Checks the registered sounds as data, by measuring their samples without playing them. The
 * fixture registers them in the shared clip library before each test, and the tests look clips up
 * by name. Effects must differ from each other, be short, be quiet at both ends and keep within a
 * peak range, while the music must repeat without a jump.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>
#include <vector>

#include "runtime/audio/ClipLibrary.h"
#include "sound/GameSounds.h"

namespace {

// The names the game has always played its effects by.
const std::string_view kEffects[] = {
    "ButtonClick",
    "PlayButton",
    "LevelSelect",
    "LevelComplete",
    "LevelFailed",
    "Collect",
    "Pick",
    "Drop",
    "ItemPlacement",
    "Scanner",
    "CardMachineKey",
    "OnlineStoreOpen",
    "OnlineStoreBuy",
    "OnlineStoreClear",
    "OnlineStorePlusMinus",
    "OnlineStoreAddToCart",
    "Door",
    "Cent",
    "Dollar",
    "Refusal",
};

// Takes the largest absolute sample, so a swing to -0.6 counts like one to 0.6. A clip without
// samples gives 0.
float Peak(const rt::AudioClip& clip) {
    float peak = 0.0f;
    for (float sample : clip.samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

class GameSoundsTest : public ::testing::Test {
protected:
    GameSoundsTest() { GameSounds::Register(); }
    rt::ClipLibrary& library = rt::ClipLibrary::Shared();
};

TEST_F(GameSoundsTest, EveryNameHasItsOwnClip) {
    // Repeats the fixture's registration, which the size check at the end relies on.
    GameSounds::Register();
    std::set<std::vector<float>> distinct;
    for (std::string_view name : kEffects) {
        auto clip = library.Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        // Clips with equal samples collapse into one entry, which makes the set smaller than the
        // list of names.
        distinct.insert(clip->samples);
    }
    ASSERT_TRUE(library.Find("Music"));
    EXPECT_EQ(distinct.size(), std::size(kEffects)) << "two names share the same sound";
    // The one extra clip is the music.
    EXPECT_EQ(library.All().size(), std::size(kEffects) + 1) << "registering twice adds nothing";
}

TEST_F(GameSoundsTest, EffectsAreShortStartAndEndSilentAndStayBelowFullScale) {
    for (std::string_view name : kEffects) {
        const rt::AudioClip& clip = *library.Find(name);
        EXPECT_LT(clip.DurationSeconds(), 2.0) << name;
        EXPECT_LT(std::abs(clip.samples.front()), 1e-3f) << name << " starts with a click";
        EXPECT_LT(std::abs(clip.samples.back()), 1e-2f) << name << " ends with a click";
        EXPECT_GT(Peak(clip), 0.3f) << name;
        EXPECT_LE(Peak(clip), 0.7f) << name << " leaves no headroom for the mix";
    }
}

TEST_F(GameSoundsTest, MusicLoopsWithoutASeamAndSitsBelowTheEffects) {
    const rt::AudioClip& music = *library.Find(GameSounds::kMusic);
    EXPECT_GE(music.DurationSeconds(), 4.0);
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < music.samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(music.samples[i] - music.samples[i - 1]));
    }
    // Playback jumps from the last sample to the first. If neighbours differ by at most 0.05, a
    // seam of 0.03 passes and one of 0.08 fails.
    EXPECT_LE(std::abs(music.samples.front() - music.samples.back()), largestStep) << "the loop seam jumps";
    EXPECT_LE(Peak(music), 0.4f);
}

}  // namespace
