// Per-frame cost of the whole free-mode store scene, headless, in steady state: the store bought and
// open, the first S shelves kept full (all of them when S is beyond their count), and N customers walking in,
// shopping, queueing and waiting at the counter (nobody serves them, so the queue stays full). Everything a
// frame does is in the figure: components, sequences, tweens, physics steps, navigation and the interface's
// layout.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "content/FreeModeScene.h"
#include "content/GameScenes.h"
#include "customers/CustomerManger.h"
#include "interaction/Collectable.h"
#include "runtime/audio/AudioService.h"
#include "runtime/core/Camera.h"
#include "runtime/core/Runtime.h"
#include "runtime/render/DrawList.h"
#include "runtime/storage/SettingsStore.h"
#include "runtime/ui/UiService.h"
#include "store/Items.h"
#include "store/SaleStore.h"
#include "store/Shelf.h"
#include "store/Store.h"
#include "store/StoreManger.h"
#include "store/StoreStatus.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Fills the first `count` shelves up with units of the first product of their type.
void FillShelves(std::size_t count) {
    if (!Store::storeManger) return;
    const auto& shelves = Store::storeManger->shelves;
    for (std::size_t at = 0; at < std::min(count, shelves.size()); ++at) {
        const rt::Ref<Shelf>& shelf = shelves[at];
        if (!shelf || shelf->ItemCount() >= shelf->Capacity()) continue;
        for (int i = 0; i < Items::GetItemCount(); ++i) {
            Collectable* box = Items::GetCollectableByIndex(i);
            if (!box || box->itemInfo.shelfType != shelf->itemInfo.shelfType) continue;
            if (!shelf->IsEmpty() && box->itemInfo.ID != shelf->itemInfo.ID) continue;
            shelf->itemInfo = box->itemInfo;
            shelf->PlaceOnShelfFromStotage(*box, shelf->Capacity() - shelf->ItemCount());
            break;
        }
    }
}

// Loads the store, opens it and runs until `customers` are in and the queue is full, with the first
// `stocked` shelves kept full; false (the benchmark skipped) when the scene cannot be made.
bool PrepareBusyStore(rt::Runtime& runtime, benchmark::State& state, int customers, std::size_t stocked) {
    content::RegisterGameLayersAndSounds();
    runtime.AddService<rt::AudioService>(runtime, rt::AudioOutput::Silent);
    rt::Status loaded = content::RegisterGameScenes(runtime.scenes());
    if (loaded) loaded = runtime.LoadSceneNow(content::FreeModeScene::kName);
    if (!loaded) {
        state.SkipWithError(("the free-mode scene did not load: " + loaded.error()).c_str());
        return false;
    }
    auto* manager = runtime.FindComponent<CustomerManger>();
    if (!manager) {
        state.SkipWithError("no customers in the scene");
        return false;
    }
    manager->maxCustomers = customers;
    manager->delayBetweenCustomers = 0.5f;
    for (int i = 0; i < 2; ++i) runtime.RunFrame(kFrame);
    FillShelves(stocked);
    StoreStatus::changeStoreStatus.Raise(true);
    // Until the customers are in and the queue is full.
    for (int i = 0; i < 60 * 90; ++i) {
        runtime.RunFrame(kFrame);
        if (i % 300 == 0) FillShelves(stocked);
    }
    return true;
}

void BM_StoreFrame(benchmark::State& state) {
    rt::SettingsStore::SetCurrent(rt::SettingsStore::OpenInMemory());
    SaleStore::kStorePurchased.Set(1);
    {
        rt::Runtime runtime;
        const auto stocked = static_cast<std::size_t>(state.range(1));
        if (!PrepareBusyStore(runtime, state, static_cast<int>(state.range(0)), stocked)) return;
        long frames = 0;
        for (auto _ : state) {
            runtime.RunFrame(kFrame);
            if (++frames % 300 == 0) {
                state.PauseTiming();
                FillShelves(stocked);
                state.ResumeTiming();
            }
        }
        state.counters["customers"] = runtime.FindComponent<CustomerManger>()->activeCustomers;
        state.counters["stocked"] =
            static_cast<double>(std::min(stocked, Store::storeManger->shelves.size()));
    }
    rt::SettingsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_StoreFrame)
    ->ArgNames({"customers", "shelves"})
    ->Args({8, 99})
    ->Args({32, 99})
    ->Args({128, 99})
    ->Args({8, 0})
    ->Args({8, 2})
    ->Args({8, 4})
    ->Unit(benchmark::kMillisecond);

// The CPU side of drawing one frame of the busy store, without a GL context: the draw list from the
// player's camera (walking the live renderers, culling, batching, sorting) at each of a few places and
// looks along the aisle, and the interface's draw list. The GL calls that follow are measured by
// scripts/measure frames.
void BM_StoreFrameDrawList(benchmark::State& state) {
    rt::SettingsStore::SetCurrent(rt::SettingsStore::OpenInMemory());
    SaleStore::kStorePurchased.Set(1);
    {
        rt::Runtime runtime;
        if (!PrepareBusyStore(runtime, state, static_cast<int>(state.range(0)), 99)) return;
        const rt::Camera* camera = rt::Camera::Active();
        if (!camera) {
            state.SkipWithError("no active camera");
            return;
        }
        const rt::Mat4 projection = camera->ProjectionMatrix(16.0f / 9.0f);
        const rt::Mat4 view = camera->ViewMatrix();
        const rt::Vec3 eye = camera->object().position();
        auto* ui = runtime.GetService<rt::UiService>();
        rt::DrawListBuilder builder;
        rt::DrawList list;
        std::size_t items = 0;
        for (auto _ : state) {
            builder.Build(runtime, projection * view, eye, list);
            if (ui) items = ui->BuildDrawList().size();
            benchmark::DoNotOptimize(list.instances.data());
        }
        double triangles = 0;
        for (const rt::DrawBatch& batch : list.batches) {
            triangles += static_cast<double>(rt::TriangleCount(batch.mesh) * batch.instanceCount);
        }
        state.counters["triangles"] = triangles;
        state.counters["batches"] = static_cast<double>(list.batches.size());
        state.counters["instances"] = static_cast<double>(list.instances.size());
        state.counters["culled"] = list.culled;
        state.counters["uiItems"] = static_cast<double>(items);
    }
    rt::SettingsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_StoreFrameDrawList)->ArgNames({"customers"})->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
