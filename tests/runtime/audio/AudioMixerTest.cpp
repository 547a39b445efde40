/*
 * Checks the mixer alone, without a device, by asking it for blocks of stereo frames and comparing
 * the samples. Voices start from short made-up clips whose values make the expected output easy to
 * work out, and time passes only through the number of frames mixed. The later tests follow a
 * voice through volume changes, stopping and pausing, where the level has to glide over a ramp
 * instead of jumping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/audio/AudioMixer.h"

namespace rt {
namespace {

std::shared_ptr<const AudioClip> ClipOf(std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "Test";
    clip->samples = std::move(samples);
    return clip;
}

// samples[i] = i / 1000: a sample's value tells its place in the clip.
std::shared_ptr<const AudioClip> Ramp(int count) {
    std::vector<float> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) samples[static_cast<std::size_t>(i)] = static_cast<float>(i) / 1000.0f;
    return ClipOf(std::move(samples));
}

// Mixes `frames` frames and answers the left channel, checking that the right one is the same.
std::vector<float> MixLeft(AudioMixer& mixer, int frames) {
    // The value 99 is far outside full scale, so a frame that Mix leaves unwritten or merely adds
    // to stands out.
    std::vector<float> stereo(static_cast<std::size_t>(2 * frames), 99.0f);
    mixer.Mix(stereo.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "frame " << i;
        left.push_back(stereo[2 * i]);
    }
    return left;
}

// A click is a jump between neighbouring samples, so the largest difference measures it. Fewer
// than two samples give 0.
float LargestStep(const std::vector<float>& samples) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

TEST(AudioMixer, MixesTheClipAtItsVolumeThenSilence) {
    AudioMixer mixer;
    const VoiceId voice = mixer.Start(Ramp(100), {.volume = 0.5f});
    const std::vector<float> left = MixLeft(mixer, 150);
    // There is no fade-in at the start: frame 40 is already 0.5 × 0.040 = 0.02.
    for (int i = 0; i < 100; ++i) ASSERT_FLOAT_EQ(left[i], 0.5f * i / 1000.0f) << "frame " << i;
    for (int i = 100; i < 150; ++i) ASSERT_EQ(left[i], 0.0f) << "frame " << i;
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.VoiceCount(), 0);
    // 0 stands for no voice, both for an empty clip and for a null one.
    EXPECT_EQ(mixer.Start(ClipOf({}), {}), 0u) << "an empty clip starts nothing";
    EXPECT_EQ(mixer.Start(nullptr, {}), 0u);
}

TEST(AudioMixer, LoopsWrapAndVoicesAddUpToFullScale) {
    AudioMixer mixer;
    mixer.Start(Ramp(10), {.loop = true});
    mixer.Start(ClipOf(std::vector<float>(100, 0.995f)), {});
    const std::vector<float> left = MixLeft(mixer, 30);
    EXPECT_FLOAT_EQ(left[3], 0.998f);
    EXPECT_FLOAT_EQ(left[13], 0.998f) << "the loop starts over after 10 frames";
    // Frame 29 is sample 9 of the third round: 0.009 + 0.995 = 1.004, which is limited to 1.
    EXPECT_EQ(left[29], 1.0f) << "the sum is clipped to full scale";
}

TEST(AudioMixer, StopsAndVolumeChangesGlideInsteadOfClicking) {
    AudioMixer mixer;
    const VoiceId voice = mixer.Start(ClipOf(std::vector<float>(4000, 0.8f)), {});
    MixLeft(mixer, 100);
    mixer.Change(voice, {.volume = 0.25f});
    std::vector<float> left = MixLeft(mixer, 400);
    // The bound is the step of a full fade from 0.8 to 0 over one ramp. The change to 0.8 × 0.25 =
    // 0.2 may not be steeper than that.
    EXPECT_LE(LargestStep(left), 0.8f / AudioMixer::kRampFrames + 1e-6f);
    EXPECT_FLOAT_EQ(left.back(), 0.2f);

    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "not playing from the moment it is stopped";
    // The voice must stay in the mixer until its fade has been mixed, so VoiceCount and IsPlaying
    // disagree for a while.
    EXPECT_EQ(mixer.VoiceCount(), 1) << "but still fading out";
    left = MixLeft(mixer, 400);
    EXPECT_GT(left.front(), 0.0f);
    EXPECT_LE(LargestStep(left), 0.8f / AudioMixer::kRampFrames + 1e-6f);
    EXPECT_EQ(left.back(), 0.0f);
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST(AudioMixer, PauseHoldsTheVoiceWhereItIs) {
    AudioMixer mixer;
    const VoiceId held = mixer.Start(Ramp(2000), {});
    const VoiceId exempt = mixer.Start(Ramp(2000), {.ignorePause = true});
    MixLeft(mixer, 500);
    mixer.SetPaused(true);
    MixLeft(mixer, 1000);
    EXPECT_TRUE(mixer.IsPlaying(held));
    EXPECT_TRUE(mixer.IsPlaying(exempt));
    // The exempt voice kept sounding through the pause, so it has to fade out before silence can
    // be expected.
    mixer.Stop(exempt);
    MixLeft(mixer, AudioMixer::kRampFrames);
    EXPECT_EQ(MixLeft(mixer, 10), std::vector<float>(10, 0.0f)) << "paused and faded out";

    mixer.SetPaused(false);
    // It fades back in from where the fade-out left it: past frame 500, at most a ramp's length further.
    const std::vector<float> left = MixLeft(mixer, 2000);
    // After one ramp the level is full again, so the sample × 1000 is the place in the clip.
    // Subtracting the frames mixed since the pause ended gives the place where the voice resumed.
    const float place = left[AudioMixer::kRampFrames] * 1000.0f - AudioMixer::kRampFrames;
    EXPECT_GE(place, 500.0f);
    EXPECT_LE(place, 500.0f + AudioMixer::kRampFrames);
    // From frame 500 or later, 2000 more frames run past the end of the 2000-frame clip.
    EXPECT_FALSE(mixer.IsPlaying(held));
}

}  // namespace
}  // namespace rt
