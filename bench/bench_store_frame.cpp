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
#include "runtime/core/Runtime.h"
#include "runtime/storage/SettingsStore.h"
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

void BM_StoreFrame(benchmark::State& state) {
    rt::SettingsStore::SetCurrent(rt::SettingsStore::OpenInMemory());
    SaleStore::kStorePurchased.Set(1);
    {
        content::RegisterGameLayersAndSounds();
        rt::Runtime runtime;
        runtime.AddService<rt::AudioService>(runtime, rt::AudioOutput::Silent);
        rt::Status loaded = content::RegisterGameScenes(runtime.scenes());
        if (loaded) loaded = runtime.LoadSceneNow(content::FreeModeScene::kName);
        if (!loaded) {
            state.SkipWithError(("the free-mode scene did not load: " + loaded.error()).c_str());
            return;
        }
        auto* manager = runtime.FindComponent<CustomerManger>();
        if (!manager) {
            state.SkipWithError("no customers in the scene");
            return;
        }
        manager->maxCustomers = static_cast<int>(state.range(0));
        const auto stocked = static_cast<std::size_t>(state.range(1));
        manager->delayBetweenCustomers = 0.5f;
        for (int i = 0; i < 2; ++i) runtime.RunFrame(kFrame);
        FillShelves(stocked);
        StoreStatus::changeStoreStatus.Raise(true);
        // Until the customers are in and the queue is full.
        for (int i = 0; i < 60 * 90; ++i) {
            runtime.RunFrame(kFrame);
            if (i % 300 == 0) FillShelves(stocked);
        }
        long frames = 0;
        for (auto _ : state) {
            runtime.RunFrame(kFrame);
            if (++frames % 300 == 0) {
                state.PauseTiming();
                FillShelves(stocked);
                state.ResumeTiming();
            }
        }
        state.counters["customers"] = manager->activeCustomers;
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

}  // namespace
