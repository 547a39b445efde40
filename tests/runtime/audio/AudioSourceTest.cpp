/*
 * Drives AudioSource frame by frame and counts the frames until a voice ends, so that clip
 * lengths, restarts, loops and pauses become exact frame numbers. ClipOfFrames builds clips
 * measured in test frames, AddSource puts one on a new object, and FramesUntilSilent advances the
 * runtime while it watches the source. Other tests cover inactive objects, scene loads, clip
 * look-up, copying and the pause state that belongs to each runtime.
 */
#include <gtest/gtest.h>

#include "runtime/audio/Audio.h"
#include "runtime/audio/AudioService.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/ClipLibrary.h"
#include "tests/support/RuntimeFixture.h"

namespace rt::testing {
namespace {

// Samples in one frame of kFrame seconds.
constexpr int kSamplesPerFrame = AudioClip::kSampleRate / 60;

// A clip that lasts exactly `frames` test frames.
std::shared_ptr<const AudioClip> ClipOfFrames(int frames) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "Test" + std::to_string(frames);
    // A count of 15 gives a quarter of a second of sound at 60 frames a second.
    clip->samples.assign(static_cast<std::size_t>(frames * kSamplesPerFrame), 0.5f);
    return clip;
}

// "Chirp": a clip of the shared library, registered once a process.
std::string_view LibraryClip() {
    // The static initialiser runs on the first call only, so later calls do not try to register a
    // name that is already taken.
    [[maybe_unused]] static const bool registered = ClipLibrary::Shared().Register("Chirp", [] {
        // ClipOfFrames hands out a const clip, so the recipe copies it before changing the name.
        auto clip = std::make_shared<AudioClip>(*ClipOfFrames(3));
        clip->name = "Chirp";
        return clip;
    });
    return "Chirp";
}

// Audio sources on the silent output, whose voices move on by the real time of each frame.
class AudioSourceTest : public RuntimeFixture {
protected:
    AudioSource& AddSource(const char* name, int clipFrames = 15) {
        auto& added = runtime.CreateObject(name).Add<AudioSource>();
        added.SetClip(ClipOfFrames(clipFrames));
        return added;
    }
    // Frames until `playing` stops playing; -1 if it still plays after `limit` frames.
    int FramesUntilSilent(const AudioSource& playing, int limit = 200) {
        // Counting starts at 1 because the check follows the frame: a 15-frame clip answers 15,
        // the frame in which it ended.
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (!playing.IsPlaying()) return frame;
        }
        return -1;
    }

    // Built anew for each test with the default 15-frame clip, the length behind the expected
    // counts below.
    AudioSource& source = AddSource("Speaker");
};

TEST_F(AudioSourceTest, PlayingLastsTheClipsLengthOfRealTime) {
    const struct {
        const char* name;
        float timeScale;
        bool loop;
        float volume;
        int expectedFrames;
    } cases[] = {
        {"one shot", 1.0f, false, 1.0f, 15},
        {"game time stopped", 0.0f, false, 1.0f, 15},
        {"volume 0 still moves on", 1.0f, false, 0.0f, 15},
        {"looping", 1.0f, true, 1.0f, -1},
    };
    // The cases share one source, so each sets all three properties again, and the Stop at the end
    // keeps the looping case from playing on.
    for (const auto& c : cases) {
        Time::SetScale(c.timeScale);
        source.SetLoop(c.loop);
        source.SetVolume(c.volume);
        source.Play();
        EXPECT_TRUE(source.IsPlaying()) << c.name;
        EXPECT_EQ(FramesUntilSilent(source), c.expectedFrames) << c.name;
        source.Stop();
        EXPECT_FALSE(source.IsPlaying()) << c.name << ": Stop ends it at once";
    }
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndLoopCanBeTurnedOffWhilePlaying) {
    source.Play();
    Frames(10);
    source.Play();
    // Had Play gone on from where it was, only 5 frames would be left.
    EXPECT_EQ(FramesUntilSilent(source), 15);

    source.SetLoop(true);
    source.Play();
    // Two whole loops take 30 of the 40 frames, which leaves the third loop 10 frames in with 5 to
    // go.
    Frames(40);
    EXPECT_TRUE(source.IsPlaying());
    source.SetLoop(false);
    EXPECT_EQ(FramesUntilSilent(source), 5) << "the loop in progress plays to its end";
}

TEST_F(AudioSourceTest, GlobalPauseHoldsSourcesUnlessTheyIgnoreIt) {
    AudioSource& exempt = AddSource("Exempt");
    exempt.SetIgnorePause(true);
    source.Play();
    exempt.Play();
    Frames(5);
    Audio::SetPaused(true);
    EXPECT_TRUE(Audio::IsPaused());
    // Four times the clip's length, so the exempt source has ample time to finish and the held one
    // would have ended too if it had moved.
    Frames(60);
    EXPECT_TRUE(source.IsPlaying()) << "held where it was";
    EXPECT_FALSE(exempt.IsPlaying()) << "played on through the pause";
    Audio::SetPaused(false);
    // 5 of the 15 frames were played before the pause.
    EXPECT_EQ(FramesUntilSilent(source), 10) << "paused time does not count";
}

TEST_F(AudioSourceTest, ASourceStartedDuringThePauseWaitsUntilItIgnoresThePause) {
    // The music pattern: played while all sound is paused, then exempted from the pause.
    Audio::SetPaused(true);
    source.Play();
    Frames(60);
    EXPECT_TRUE(source.IsPlaying());
    source.SetIgnorePause(true);
    // The full 15 frames remain, because the 60 frames spent waiting used up none of the clip.
    EXPECT_EQ(FramesUntilSilent(source), 15);
}

TEST_F(AudioSourceTest, InactiveSourcesStopAndDoNotPlay) {
    source.Play();
    source.object().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Log::Contains("Speaker is not active", LogLevel::Info));
    source.object().SetActive(true);
    EXPECT_FALSE(source.IsPlaying()) << "activation does not resume a stopped source";

    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ASourceKeptAcrossSceneLoadsPlaysOnAndTheOthersStop) {
    ASSERT_TRUE(runtime.scenes().Register("Next", 0, [](Runtime&) { return Status::Ok(); }));
    AudioSource& music = AddSource("Radio");
    runtime.KeepAcrossLoads(music.object());
    music.SetLoop(true);
    music.Play();
    source.Play();
    // The load destroys the scene's source, after which the plain reference `source` must not be
    // used. The Ref can still be asked and then tests false.
    Ref<AudioSource> sceneSource = source;
    ASSERT_TRUE(runtime.LoadSceneNow("Next"));
    EXPECT_FALSE(sceneSource);
    Frames(60);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(AudioService::Of(runtime).mixer().VoiceCount(), 1) << "the scene's voice was stopped";
}

TEST_F(AudioSourceTest, ClipsAndSettings) {
    EXPECT_TRUE(source.SetClipByName(LibraryClip()));
    EXPECT_EQ(source.clip()->name, "Chirp");
    // The failed look-up logs a line the test expects, so it is kept off stderr; the capture still
    // holds it for the check below.
    Log::SetEchoToStderr(false);
    EXPECT_FALSE(source.SetClipByName("NoSuchClip"));
    Log::SetEchoToStderr(true);
    EXPECT_TRUE(Log::Contains("no clip \"NoSuchClip\""));
    EXPECT_EQ(source.clip()->name, "Chirp") << "an unknown name keeps the clip";

    source.SetVolume(2.0f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_EQ(source.volume(), 0.0f);

    source.Play();
    source.SetClip(ClipOfFrames(3));
    EXPECT_FALSE(source.IsPlaying()) << "a new clip stops the old one";

    source.SetLoop(true);
    source.SetIgnorePause(true);
    source.Play();
    // The copy takes over the clip and the settings but not the playback. Both hold the same clip
    // object, as the pointers compare equal.
    auto* copy = runtime.Copy(source.object()).Get<AudioSource>();
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_EQ(copy->clip(), source.clip());
    EXPECT_TRUE(copy->loop());
    EXPECT_TRUE(copy->ignorePause());
    Frames(1);
    EXPECT_TRUE(source.IsPlaying()) << "the original plays on";

    FieldList fields;
    source.ListFields(fields);
    EXPECT_EQ(fields.json()["clip"], "Test3");
    EXPECT_EQ(fields.json()["playing"], true);
}

TEST_F(AudioSourceTest, EachRuntimeHasItsOwnPause) {
    Audio::SetPaused(true);
    {
        // While `other` lives, the static Audio calls answer for it; once it is destroyed they
        // answer for the fixture's runtime again, whose pause is unchanged.
        Runtime other;
        EXPECT_FALSE(Audio::IsPaused());
    }
    EXPECT_TRUE(Audio::IsPaused());
}

}  // namespace
}  // namespace rt::testing
