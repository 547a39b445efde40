// Settings writes on a real database file and JSON text of a shelf-sized record list.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "runtime/storage/JsonRecord.h"
#include "runtime/storage/SettingsStore.h"
#include "tests/support/JsonTestRecords.h"
#include "tests/support/TempFolder.h"

namespace {

using rt::testing::ShelfItemRecord;

// Fields ties the key "target" to the vector, and both JSON benchmarks work from this one
// description.
struct ShelfList {
    std::vector<ShelfItemRecord> target;

    template <class V>
    void Fields(V& v) {
        v("target", target);
    }
};

ShelfList FiftyItems() {
    ShelfList list;
    for (int i = 0; i < 50; ++i) {
        // Every value follows from the index, so each run works on the same data: record 49 gets
        // 49, "Item 49", 1, 50.25, then 17.15 and 0.
        list.target.push_back({{i, "Item " + std::to_string(i), i % 4, 1.25f + i}, 0.35f * i, i % 7});
    }
    return list;
}

void SettingsWrite(benchmark::State& state) {
    // Declared before the store so that it is destroyed after it: the folder has to outlast the
    // open database.
    const rt::testing::TempFolder folder("bench-settings");
    auto store = rt::SettingsStore::Open(folder.path());
    if (!store) return state.SkipWithError(store.error().c_str());
    float coins = 250;
    // Successive writes carry different values, 251 first and then 252.
    for (auto _ : state) store.value()->SetFloat("Coins", coins += 1);
}
BENCHMARK(SettingsWrite)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void JsonWriteFiftyRecords(benchmark::State& state) {
    const ShelfList list = FiftyItems();
    for (auto _ : state) benchmark::DoNotOptimize(rt::ToJsonText(list));
}
BENCHMARK(JsonWriteFiftyRecords)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void JsonParseFiftyRecords(benchmark::State& state) {
    // Made once outside the loop, so only parsing is timed, together with building and freeing the
    // fifty records on each pass.
    const std::string text = rt::ToJsonText(FiftyItems());
    for (auto _ : state) {
        auto parsed = rt::ParseJsonRecord<ShelfList>(text);
        if (!parsed) return state.SkipWithError(parsed.error().c_str());
        benchmark::DoNotOptimize(parsed.value().target.data());
    }
}
BENCHMARK(JsonParseFiftyRecords)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
