#pragma once
// What the player owns that the game keeps across a restart, read from the running scene: the coins, the
// store bought, the weekday, each shelf's stock and price, and the boxes the delivery spot owes (those
// waiting on the bay and those still to come). The game keeps nothing of a box in the player's hands, of a
// box set down anywhere but on the bay, or of units scanned at the counter and not yet paid for, so these
// goods leave them out too.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/Ref.h"

class ManageDelivery;
class Shelf;
class TimeManager;

namespace rt {
class Runtime;
}

namespace app {

// A shelf that holds stock.
struct ShelfGoods {
    // The shelf's save key: its parent's name followed by its own.
    std::string key;
    int productID = 0;
    // The units on the shelf and those customers carry unpaid.
    int count = 0;
    std::int64_t priceCents = 0;
    float profit = 0;

    bool operator==(const ShelfGoods&) const = default;
};

struct SavedGoods {
    std::int64_t coinsCents = 0;
    bool storePurchased = false;
    // -1 without a day clock.
    int weekday = -1;
    // The shelves with stock, ordered by key: an empty shelf keeps what it sold last, which is no stock.
    std::vector<ShelfGoods> shelves;
    // The product IDs of the waiting and pending boxes, in increasing order: after a restart every
    // waiting box is pending again.
    std::vector<int> boxes;

    bool operator==(const SavedGoods&) const = default;
    // One line: "coins 1250.00 store bought day 2 boxes [3,3] shelves [ShelvesShelf1 #3x7 $25.00 +100%]".
    std::string Text() const;
};

// Reads the goods of the scene running in `runtime`, with the coins and the store purchase from the
// current settings store (where the game keeps them and nowhere else). It finds the shelves, the delivery
// spot and the day clock once, inactive ones too, and looks for them again only when one it found is gone
// or another scene runs: reading every frame then costs next to nothing.
class SavedGoodsReader {
public:
    explicit SavedGoodsReader(const rt::Runtime& runtime) : runtime_(runtime) {}

    SavedGoods Read();
    // Whether the store's scene runs and has had its first frame: before it (the menus, or the frame its
    // load went live in, before its objects read their saved state) there are no goods to read.
    bool StoreLive();

private:
    bool FoundStillThere() const;
    void Find();

    const rt::Runtime& runtime_;
    std::string scene_;
    std::vector<rt::Ref<Shelf>> shelves_;
    rt::Ref<ManageDelivery> spot_;
    rt::Ref<TimeManager> clock_;
    std::size_t found_ = 0;
};

// The goods of the scene running in `runtime`, read once.
SavedGoods ReadSavedGoods(const rt::Runtime& runtime);

}  // namespace app
