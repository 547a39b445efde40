#include <benchmark/benchmark.h>

#include "runtime/audio/ClipLibrary.h"
#include "sound/GameSounds.h"

namespace {

// Making every sound of the game, as the first AudioService does at start. One iteration: each clip is
// made once a process.
void BM_GameSoundsFirstUse(benchmark::State& state) {
    GameSounds::Register();
    for (auto _ : state) benchmark::DoNotOptimize(rt::ClipLibrary::Shared().All());
}
BENCHMARK(BM_GameSoundsFirstUse)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
