#pragma once
// Record types for the tests, the fuzzer and the benchmark of the JSON records: a product line as a shelf
// saves it, and a record with more fields than one word of the reader's seen-field bits.

#include <array>
#include <string>
#include <vector>

namespace rt::testing {

// A product, its shelf type a number.
struct ItemRecord {
    int ID = 0;
    std::string itemName;
    int shelfType = 0;
    float price = 0;

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("itemName", itemName);
        v("shelfType", shelfType);
        v("price", price);
    }
    bool operator==(const ItemRecord&) const = default;
};

// A shelf's product line: the product, its profit and the units on the shelf.
struct ShelfItemRecord {
    ItemRecord itemInfo;
    float itemProfit = 0;
    int itemCount = 0;

    template <class V>
    void Fields(V& v) {
        v("itemInfo", itemInfo);
        v("itemProfit", itemProfit);
        v("itemCount", itemCount);
    }
    bool operator==(const ShelfItemRecord&) const = default;
};

// More fields than one 64-bit word of the reader's seen-field bits, "f0" to "f69", nested in itself.
struct WideRecord {
    static constexpr int kCount = 70;
    std::array<int, kCount> values{};
    std::vector<WideRecord> children;

    template <class V>
    void Fields(V& v) {
        static const std::array<std::string, kCount> names = [] {
            std::array<std::string, kCount> list;
            for (int i = 0; i < kCount; ++i) list[i] = "f" + std::to_string(i);
            return list;
        }();
        for (int i = 0; i < kCount; ++i) v(names[i].c_str(), values[i]);
        v("children", children);
    }
    bool operator==(const WideRecord&) const = default;
};

}  // namespace rt::testing
