#pragma once
// The saved record of one product on a shelf. A shelf's content is stored as a list of these under the
// shelf's key: {"target":[{"itemInfo":{"ID":3,"itemName":"Laptop","shelfType":"Tech","price":450},
// "itemProfit":0,"itemCount":3}]}, the keys in this order.

#include "interaction/ItemInfo.h"

struct ShelfInfo {
    // The product, with the shelf's selling price in `price`.
    ItemInfo itemInfo;
    // The shelf's profit percentage over the product's own price.
    float itemProfit = 0;
    int itemCount = 0;

    ShelfInfo() = default;
    ShelfInfo(const ItemInfo& itemInfo, int itemCount, float itemProfit)
        : itemInfo(itemInfo), itemProfit(itemProfit), itemCount(itemCount) {}

    template <class V>
    void Fields(V& v) {
        v("itemInfo", itemInfo);
        v("itemProfit", itemProfit);
        v("itemCount", itemCount);
    }
    bool operator==(const ShelfInfo&) const = default;
};
