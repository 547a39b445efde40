// Start-up cost of the renderer's CPU side: drawing every surface's picture, at the size the renderer
// asks for on each quality.

#include <benchmark/benchmark.h>

#include "runtime/render/SurfaceTextures.h"

namespace {

void BM_MakeAllSurfaceImages(benchmark::State& state) {
    const auto size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int surface = 1; surface < rt::kSurfaceCount; ++surface) {
            benchmark::DoNotOptimize(rt::MakeSurfaceImage(static_cast<rt::Surface>(surface), size));
        }
    }
    state.SetItemsProcessed(state.iterations() * (rt::kSurfaceCount - 1));
}
BENCHMARK(BM_MakeAllSurfaceImages)->Arg(256)->Arg(128)->Unit(benchmark::kMillisecond);

}  // namespace
