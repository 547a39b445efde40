// Frame cost of the tween stage: many move tweens running at once.

#include <benchmark/benchmark.h>

#include "runtime/core/Runtime.h"
#include "runtime/tween/Tween.h"
#include "runtime/tween/TweenService.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Objects each with one move tween long enough to run through the whole measurement.
void BM_FrameWithMoveTweens(benchmark::State& state) {
    rt::Runtime runtime;
    runtime.AddService<rt::TweenService>(runtime);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        rt::SceneObject& object = runtime.CreateObject("Mover");
        rt::Tween::Move(object, {static_cast<float>(i), 1.0f, -2.0f}, 1e6f);
    }
    runtime.RunFrame(kFrame);
    for (auto _ : state) runtime.RunFrame(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithMoveTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same with every mover under a parent, so each write goes through the parent's inverse transform.
void BM_FrameWithParentedMoveTweens(benchmark::State& state) {
    rt::Runtime runtime;
    runtime.AddService<rt::TweenService>(runtime);
    rt::SceneObject& shelf = runtime.CreateObject("Shelf");
    shelf.SetPosition({3.0f, 0.0f, 1.0f});
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        rt::SceneObject& object = runtime.CreateObject("Mover", &shelf);
        rt::Tween::Move(object, {static_cast<float>(i), 1.0f, -2.0f}, 1e6f);
    }
    runtime.RunFrame(kFrame);
    for (auto _ : state) runtime.RunFrame(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithParentedMoveTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
