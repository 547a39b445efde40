/*
 * Checks the shared clip library by measuring its samples instead of comparing them with stored
 * sounds. One list of effect names drives the lookup and loudness tests, and the music is handled
 * apart because it loops and has its own limits. The bounds on peak, edges and seam are what a
 * replaced or newly added sound has to meet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "runtime/audio/ClipLibrary.h"

namespace rt {
namespace {

// A new effect must be added here as well: the library's total is compared with this list's length
// plus one for the music.
const std::string_view kEffects[] = {
    clips::kButtonClick,
    clips::kPlayButton,
    clips::kLevelSelect,
    clips::kLevelComplete,
    clips::kLevelFailed,
    clips::kCollect,
    clips::kPick,
    clips::kDrop,
    clips::kItemPlacement,
    clips::kScanner,
    clips::kCardMachineKey,
    clips::kOnlineStoreOpen,
    clips::kOnlineStoreBuy,
    clips::kOnlineStoreClear,
    clips::kOnlineStorePlusMinus,
    clips::kOnlineStoreAddToCart,
    clips::kDoor,
    clips::kCent,
    clips::kDollar,
};

float Peak(const AudioClip& clip) {
    // Takes absolute values, so a negative swing counts as much as a positive one. An empty clip
    // gives 0.
    float peak = 0.0f;
    for (float sample : clip.samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

TEST(ClipLibrary, EveryNameHasItsOwnClip) {
    const ClipLibrary& library = ClipLibrary::Shared();
    std::set<std::vector<float>> distinct;
    for (std::string_view name : kEffects) {
        auto clip = library.Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        // The set compares whole sample vectors, so two names with identical sound collapse into
        // one entry and the size check below fails.
        distinct.insert(clip->samples);
    }
    ASSERT_TRUE(library.Find(clips::kMusic));
    EXPECT_EQ(distinct.size(), std::size(kEffects)) << "two names share the same sound";
    EXPECT_EQ(library.All().size(), std::size(kEffects) + 1);
    EXPECT_FALSE(library.Find("NoSuchClip"));
}

TEST(ClipLibrary, EffectsAreShortStartAndEndSilentAndStayBelowFullScale) {
    for (std::string_view name : kEffects) {
        const AudioClip& clip = *ClipLibrary::Shared().Find(name);
        EXPECT_LT(clip.DurationSeconds(), 2.0) << name;
        // The first sample may be at most a thousandth of full scale and the last a hundredth; a
        // larger value would be a sudden jump from or to silence, heard as a click.
        EXPECT_LT(std::abs(clip.samples.front()), 1e-3f) << name << " starts with a click";
        EXPECT_LT(std::abs(clip.samples.back()), 1e-2f) << name << " ends with a click";
        // Together with the next check this keeps peaks above 0.3 and up to 0.7. Two effects at
        // 0.7 would already add up to 1.4 if their peaks met.
        EXPECT_GT(Peak(clip), 0.3f) << name;
        EXPECT_LE(Peak(clip), 0.7f) << name << " leaves no headroom for the mix";
    }
}

TEST(ClipLibrary, MusicLoopsWithoutASeamAndSitsBelowTheEffects) {
    const AudioClip& music = *ClipLibrary::Shared().Find(clips::kMusic);
    EXPECT_GE(music.DurationSeconds(), 4.0);
    float largestStep = 0.0f;
    // Finds the biggest difference between neighbouring samples. The jump from the last sample
    // back to the first may not exceed it, so the seam is no rougher than the music itself.
    for (std::size_t i = 1; i < music.samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(music.samples[i] - music.samples[i - 1]));
    }
    EXPECT_LE(std::abs(music.samples.front() - music.samples.back()), largestStep) << "the loop seam jumps";
    // The music's ceiling is 0.4, against the 0.7 allowed for effects.
    EXPECT_LE(Peak(music), 0.4f);
}

}  // namespace
}  // namespace rt
