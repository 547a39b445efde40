#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/audio/AudioMixer.h"
#include "runtime/audio/ClipLibrary.h"

namespace {

// Making every clip of the game, as the first AudioService does at start. One iteration: the library is
// made once a process, so this has to run before anything else touches it.
void BM_ClipLibraryFirstUse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(&rt::ClipLibrary::Shared());
}
BENCHMARK(BM_ClipLibraryFirstUse)->Iterations(1)->Unit(benchmark::kMillisecond);

// One device buffer (512 frames, about 12 ms of sound) with range(0) looping voices.
void BM_MixOneBuffer(benchmark::State& state) {
    rt::AudioMixer mixer;
    const auto& clips = rt::ClipLibrary::Shared().All();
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
