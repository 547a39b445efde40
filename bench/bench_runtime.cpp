// Frame cost of the component runtime: many live objects doing trivial work, many waiting sequences.

#include <benchmark/benchmark.h>

#include "runtime/core/Runtime.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Spinner : public rt::Component {
    COMPONENT_TYPE(Spinner)
    float angle = 0.0f;
    void OnFrame() override { angle += 90.0f * rt::Time::Delta(); }
};

// 10,000 active objects, each with a component that does trivial work every frame.
void BM_FrameWithObjects(benchmark::State& state) {
    rt::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    {
        rt::Runtime::Construction construction(runtime);
        rt::SceneObject& root = runtime.CreateObject("Root");
        for (int i = 0; i < count; ++i) runtime.CreateObject("Spinner", &root).Add<Spinner>();
    }
    runtime.RunFrame(kFrame);
    for (auto _ : state) runtime.RunFrame(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Waiter : public rt::Component {
    COMPONENT_TYPE(Waiter)
    int rounds = 0;
    void OnActivated() override { StartSequence(Loop(this)); }
    static rt::Sequence Loop(Waiter* self) {
        for (;;) {
            co_await rt::WaitSeconds(0.5f);
            ++self->rounds;
        }
    }
};

// 1,000 sequences waiting game seconds (each resumes twice a second).
void BM_FrameWithWaitingSequences(benchmark::State& state) {
    rt::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) runtime.CreateObject("Waiter").Add<Waiter>();
    for (auto _ : state) runtime.RunFrame(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithWaitingSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
