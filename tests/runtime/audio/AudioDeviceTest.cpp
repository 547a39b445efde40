/*
 * Plays a short synthesised beep through AudioService and compares what SDL's disk driver wrote
 * with the clip's own samples, then checks the fall back to silent output under an unknown driver
 * name. The environment variables choose the driver, so each test sets them before it adds the
 * service. The first test waits on the wall clock because the device pulls the sound itself; the
 * second moves playback on with RunFrame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "runtime/audio/AudioService.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/ClipSynth.h"
#include "runtime/core/Log.h"
#include "tests/support/TempFolder.h"

namespace rt {
namespace {

// Sets an environment variable for one test and removes it afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() { unsetenv(name_); }

private:
    // Kept as a bare pointer for the destructor, so the name must outlive this object; the tests
    // pass string literals.
    const char* name_;
};

std::vector<float> ReadFloats(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The division drops a trailing partial float, so only whole samples are copied.
    std::vector<float> floats(bytes.size() / sizeof(float));
    std::memcpy(floats.data(), bytes.data(), floats.size() * sizeof(float));
    return floats;
}

// A short beep that starts and ends silent.
std::shared_ptr<const AudioClip> Beep() {
    ClipSynth synth(0.16);
    synth.Add(Tone{.length = 0.16, .frequency = 1760, .wave = Wave::SoftSquare, .amplitude = 0.3f});
    return synth.Finish("Beep", 0.45f);
}

// SDL's disk driver writes the mixed output to a file in real time.
TEST(AudioDevice, TheDiskDriverReceivesTheClipSampleForSample) {
    const testing::TempFolder folder("audio");
    const auto file = folder / "output.raw";
    ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    ScopedEnvironment output("SDL_DISKAUDIOFILE", file.string());
    const auto clip = Beep();
    {
        // The inner scope destroys the runtime before the file is read, while both environment
        // variables stay set until the test ends.
        Runtime runtime;
        auto& audio = runtime.AddService<AudioService>(runtime, AudioOutput::Device);
        ASSERT_EQ(audio.output(), AudioOutput::Device);
        auto& source = runtime.CreateObject("Speaker").Add<AudioSource>();
        source.SetClip(clip);
        source.Play();
        // The device plays it out in real time; give it ample time on a busy machine.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (source.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(source.IsPlaying()) << "the device did not pull the sound";
    }
    const std::vector<float> written = ReadFloats(file);

    // Silence until the voice started, then the clip on both channels.
    const auto& samples = clip->samples;
    // Zeros at the head of the clip cannot be told from the silence before it, so clip and output
    // are lined up on their first non-zero sample.
    const auto firstSound = std::find_if(samples.begin(), samples.end(), [](float s) { return s != 0.0f; });
    // Left and right samples alternate in the file: frame 10 is at floats 20 and 21.
    std::size_t frame = 0;
    while (2 * frame < written.size() && written[2 * frame] == 0.0f) ++frame;
    ASSERT_LT(2 * (frame + samples.size()), written.size() + 2) << "the clip is missing from the output";
    for (auto it = firstSound; it != samples.end(); ++it, ++frame) {
        ASSERT_EQ(written[2 * frame], *it) << "left, sample " << (it - samples.begin());
        ASSERT_EQ(written[2 * frame + 1], *it) << "right, sample " << (it - samples.begin());
    }
}

TEST(AudioDevice, WithoutADeviceTheServicePlaysSilentlyAndSaysSoOnce) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    Log::Clear();
    Runtime runtime;
    auto& audio = runtime.AddService<AudioService>(runtime, AudioOutput::Device);
    EXPECT_EQ(audio.output(), AudioOutput::Silent);
    const auto& lines = Log::Captured();
    // A line counts only if it starts with these words, since find must return 0.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogLine& line) { return line.text.find("no sound device") == 0; }),
              1);
    EXPECT_FALSE(Log::Contains("", LogLevel::Error)) << "no device is not an error";

    auto& source = runtime.CreateObject("Speaker").Add<AudioSource>();
    source.SetClip(Beep());
    source.Play();
    // Half a second outlasts the 0.16 s beep, so one frame is enough to finish it.
    runtime.RunFrame(0.5f);
    EXPECT_FALSE(source.IsPlaying()) << "the silent clock moved it on";
}

}  // namespace
}  // namespace rt
