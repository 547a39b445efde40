#pragma once
// One product of the catalogue: what a box holds and what a shelf sells. Copied by value; as JSON its keys
// are the field names: {"ID":3,"itemName":"Sneakers","shelfType":"Shoes","price":12.5}.

#include <cstdint>
#include <string>

struct ItemInfo {
    std::int32_t ID = 0;
    std::string itemName;
    // A shelf takes a box only when its own shelf type is exactly this text.
    std::string shelfType;
    // Coins for one unit.
    float price = 0;

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("itemName", itemName);
        v("shelfType", shelfType);
        v("price", price);
    }
    bool operator==(const ItemInfo&) const = default;
};
