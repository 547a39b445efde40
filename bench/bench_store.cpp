// Frame-path costs of the store's stock and clock: the day clock's frame (time and weekday texts), the
// delivery spot's frame (it compares the waiting boxes and pending IDs with what it saved last), and the
// laptop building its catalogue rows when a scene starts.

#include <benchmark/benchmark.h>

#include <string>

#include "interaction/Collectable.h"
#include "runtime/core/Runtime.h"
#include "runtime/storage/SettingsStore.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "state/TimeManager.h"
#include "store/ManageDelivery.h"
#include "store/OnlineStoreManager.h"
#include "store/Product.h"
#include "store/StoreManger.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

rt::Text& Label(rt::Runtime& runtime, const char* name, rt::SceneObject& parent) {
    return runtime.CreateObject(name, &parent).Add<rt::Text>();
}

// A box of four units, each with a packed and a display look, as the shoe boxes are.
Collectable& Box(rt::Runtime& runtime, int id, rt::SceneObject* parent) {
    rt::SceneObject& object = runtime.CreateObject("Box" + std::to_string(id), parent);
    auto& box = object.Add<Collectable>();
    box.itemInfo = {id, "Item" + std::to_string(id), "Shelf", 2.5f + static_cast<float>(id)};
    for (int i = 0; i < 4; ++i) {
        rt::SceneObject& unit = runtime.CreateObject("Unit", &object);
        runtime.CreateObject("Packed", &unit);
        runtime.CreateObject("Display", &unit).SetActive(false);
        box.insideObjects.emplace_back(unit);
    }
    return box;
}

StoreManger& Registry(rt::Runtime& runtime, int templates) {
    rt::SceneObject& store = runtime.CreateObject("Store");
    auto& registry = store.Add<StoreManger>();
    rt::SceneObject& folder = runtime.CreateObject("Templates", &store);
    for (int id = 1; id <= templates; ++id) registry.boxTemplates.emplace_back(Box(runtime, id, &folder));
    return registry;
}

void BM_ClockFrame(benchmark::State& state) {
    rt::SettingsStore::SetCurrent(rt::SettingsStore::OpenInMemory());
    rt::Runtime runtime;
    rt::SceneObject& hud = runtime.CreateObject("Hud");
    auto& clock = hud.Add<TimeManager>();
    clock.timeText = Label(runtime, "Time", hud);
    clock.dayText = Label(runtime, "Day", hud);
    // Minutes long enough that the day never ends while measuring.
    clock.realSecondsPerInGameMinute = 1e6f;
    runtime.RunFrame(kFrame);
    for (auto _ : state) {
        clock.OnFrame();
        benchmark::DoNotOptimize(clock.timeText->text.data());
    }
    rt::SettingsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_ClockFrame);

// A full spot: four boxes waiting and `range(0)` IDs pending.
void BM_DeliverySpotFrame(benchmark::State& state) {
    rt::SettingsStore::SetCurrent(rt::SettingsStore::OpenInMemory());
    rt::Runtime runtime;
    Registry(runtime, 6);
    rt::SceneObject& object = runtime.CreateObject("DeliverySpot");
    auto& spot = object.Add<ManageDelivery>();
    spot.deliveryPosition = runtime.CreateObject("Position", &object);
    runtime.RunFrame(kFrame);
    for (int id = 1; id <= ManageDelivery::kMaxWaitingBoxes; ++id)
        Box(runtime, id, spot.deliveryPosition.get());
    for (int i = 0; i < state.range(0); ++i) spot.productID.push_back(1 + i % 6);
    // Stopped so that no run sets boxes down meanwhile.
    spot.stopLoop = true;
    runtime.RunFrame(kFrame);
    for (auto _ : state) spot.OnFrame();
    rt::SettingsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_DeliverySpotFrame)->Arg(0)->Arg(20);

// The laptop builds one row per template: copies of a row with four texts, a picture and three buttons,
// each taking its template in its first frame.
void BM_LoadOnlineProducts(benchmark::State& state) {
    rt::SettingsStore::SetCurrent(rt::SettingsStore::OpenInMemory());
    rt::Runtime runtime;
    Registry(runtime, static_cast<int>(state.range(0)));
    rt::SceneObject& panel = runtime.CreateObject("StorePanel");
    rt::SceneObject& row = runtime.CreateObject("RowTemplate", &panel);
    row.SetActive(false);
    auto& product = row.Add<Product>();
    product.nameText = Label(runtime, "Name", row);
    product.unitPriceText = Label(runtime, "UnitPrice", row);
    product.quantityText = Label(runtime, "Quantity", row);
    product.totalPriceText = Label(runtime, "Total", row);
    product.itemImage = runtime.CreateObject("Picture", &row).Add<rt::Image>();
    product.plusButton = runtime.CreateObject("Plus", &row).Add<rt::Button>();
    product.minusButton = runtime.CreateObject("Minus", &row).Add<rt::Button>();
    product.addButton = runtime.CreateObject("Add", &row).Add<rt::Button>();
    auto& laptop = runtime.CreateObject("Laptop").Add<OnlineStoreManager>();
    laptop.onlineProduct = product;
    runtime.RunFrame(kFrame);
    rt::SceneObject& content = runtime.CreateObject("Content", &panel);
    laptop.contentTransform = content;
    for (auto _ : state) {
        laptop.LoadOnlineProducts();
        runtime.RunFrame(kFrame);
        state.PauseTiming();
        for (const auto& made : content.children()) runtime.Destroy(*made);
        runtime.RunFrame(kFrame);
        state.ResumeTiming();
    }
    rt::SettingsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_LoadOnlineProducts)->Arg(6)->Arg(24);

}  // namespace
