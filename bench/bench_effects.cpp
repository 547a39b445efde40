// Frame cost of the interface motion effects: spinning icons and sliding windows write every frame, and a
// row of buttons all pressed at once starts two tweens each.

#include <benchmark/benchmark.h>

#include "effects/PressEffect.h"
#include "effects/RotateUI.h"
#include "effects/UISlideIn.h"
#include "runtime/core/Runtime.h"
#include "runtime/tween/TweenService.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/UiRect.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_FrameWithSpinningIcons(benchmark::State& state) {
    rt::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) runtime.CreateObject(i % 2 ? "Laptop" : "Fan").Add<RotateUI>();
    runtime.RunFrame(kFrame);
    for (auto _ : state) runtime.RunFrame(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithSpinningIcons)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Windows that never settle (smooth 0) keep writing their position every frame.
void BM_FrameWithSlidingWindows(benchmark::State& state) {
    rt::Runtime runtime;
    rt::SceneObject& canvas = runtime.CreateObject("Canvas");
    canvas.Add<rt::Canvas>();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        rt::SceneObject& window = runtime.CreateObject("Window", &canvas);
        window.Add<rt::UiRect>();
        window.Add<UISlideIn>().slideType = static_cast<SlideType>(i % 4);
    }
    runtime.RunFrame(kFrame);
    for (auto _ : state) runtime.RunFrame(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithSlidingWindows)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Every button clicked in one frame: the effect's tweens and the handlers' delayed call, then that frame.
void BM_ClickEveryButton(benchmark::State& state) {
    rt::Runtime runtime;
    runtime.AddService<rt::TweenService>(runtime);
    const auto count = static_cast<int>(state.range(0));
    std::vector<rt::Button*> buttons;
    int clicks = 0;
    for (int i = 0; i < count; ++i) {
        rt::SceneObject& object = runtime.CreateObject("Button");
        object.Add<rt::Image>();
        rt::Button& button = object.Add<rt::Button>();
        button.AddListener([&clicks] { ++clicks; });
        PressEffect::AddTo(button, static_cast<PressEffect::Effect>(i % 9));
        buttons.push_back(&button);
    }
    runtime.RunFrame(kFrame);
    for (auto _ : state) {
        for (rt::Button* button : buttons) button->Click();
        runtime.RunFrame(kFrame);
    }
    benchmark::DoNotOptimize(clicks);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ClickEveryButton)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
