#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/AudioMixer.h"
#include "runtime/audio/ClipSynth.h"

namespace {

// Four notes a fifth apart, from a quarter of a second to two seconds long.
std::vector<std::shared_ptr<const rt::AudioClip>> Notes() {
    std::vector<std::shared_ptr<const rt::AudioClip>> notes;
    for (int i = 0; i < 4; ++i) {
        const double seconds = 0.25 * (1 << i);
        rt::ClipSynth synth(seconds);
        synth.Add(rt::Tone{.length = seconds, .frequency = 220.0f * (1.0f + 0.5f * i), .decay = 0.2f});
        notes.push_back(synth.Finish("Note" + std::to_string(i), 0.5f));
    }
    return notes;
}

// One device buffer (512 frames, about 12 ms of sound) with range(0) looping voices.
void BM_MixOneBuffer(benchmark::State& state) {
    rt::AudioMixer mixer;
    const auto clips = Notes();
    for (int i = 0; i < state.range(0); ++i)
        mixer.Start(clips[i % clips.size()], {.volume = 0.5f, .loop = true});
    std::vector<float> buffer(2 * 512);
    for (auto _ : state) {
        mixer.Mix(buffer.data(), 512);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_MixOneBuffer)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
