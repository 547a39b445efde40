/*
 * Takes a comparable snapshot of the player's goods and prints it as one line. Read first checks
 * that the objects it remembers still stand and searches the scene again if not, then gathers
 * settings, clock, shelves and boxes into a plain value. Shelves and boxes are sorted on the way,
 * so two snapshots of the same goods compare equal whatever order the scene lists them in.
 */
#include "app/SavedGoods.h"

#include <algorithm>

#include "runtime/core/NumberText.h"
#include "runtime/core/Runtime.h"
#include "saved/SavedPrefs.h"
#include "state/TimeManager.h"
#include "store/ManageDelivery.h"
#include "store/SaleStore.h"
#include "store/Shelf.h"

namespace app {
namespace {

// The float serves the printed text alone; comparisons use the whole cents. 125000 gives
// "1250.00".
std::string MoneyText(std::int64_t cents) {
    return rt::F2Text(static_cast<float>(cents) / 100.0f);
}

// Entries whose Ref tests false stay in the list but are not counted.
int CountLive(const std::vector<rt::Ref<rt::SceneObject>>& units) {
    return static_cast<int>(std::ranges::count_if(units, [](const auto& unit) { return bool(unit); }));
}

ShelfGoods GoodsOf(const Shelf& shelf) {
    ShelfGoods goods;
    goods.key = shelf.fileName;
    goods.productID = shelf.itemInfo.ID;
    goods.count = CountLive(shelf.placedItems) + CountLive(shelf.heldByCustomers);
    goods.priceCents = rt::Cents(shelf.itemInfo.price);
    goods.profit = shelf.itemProfit;
    return goods;
}

// Sorting makes a box count the same whether it waits or is pending: waiting 5, 3 and pending 3
// give 3, 3, 5.
std::vector<int> BoxesOf(const ManageDelivery& spot) {
    std::vector<int> boxes = spot.WaitingIDs();
    boxes.insert(boxes.end(), spot.productID.begin(), spot.productID.end());
    std::ranges::sort(boxes);
    return boxes;
}

template <class T>
rt::Ref<T> FindAny(const rt::Runtime& runtime) {
    T* found = runtime.FindComponent<T>(rt::Visit::All);
    return found ? rt::Ref<T>(*found) : rt::Ref<T>();
}

std::string ListText(const std::vector<int>& ids) {
    std::string text;
    for (const int id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

}  // namespace

std::string SavedGoods::Text() const {
    std::string text = "coins " + MoneyText(coinsCents) + " store " +
                       (storePurchased ? "bought" : "for sale") + " day " + std::to_string(weekday) +
                       " boxes [" + ListText(boxes) + "] shelves [";
    for (std::size_t i = 0; i < shelves.size(); ++i) {
        const ShelfGoods& shelf = shelves[i];
        text += (i ? ", " : "") + shelf.key + " #" + std::to_string(shelf.productID) + "x" +
                std::to_string(shelf.count) + " $" + MoneyText(shelf.priceCents) + " +" +
                rt::FloatText(shelf.profit) + "%";
    }
    return text + "]";
}

SavedGoods SavedGoodsReader::Read() {
    // Must come first: the loop below dereferences each shelf Ref without testing it.
    if (!FoundStillThere()) Find();
    SavedGoods goods;
    goods.coinsCents = rt::Cents(SavedPrefs::GetCoins());
    goods.storePurchased = SaleStore::kStorePurchased.Get() == 1;
    if (clock_ && clock_->IsLive()) goods.weekday = clock_->currentDayIndex;
    for (const rt::Ref<Shelf>& shelf : shelves_) {
        ShelfGoods stock = GoodsOf(*shelf);
        // The count decides, not the product ID, which an emptied shelf still carries.
        if (stock.count > 0) goods.shelves.push_back(std::move(stock));
    }
    std::ranges::sort(goods.shelves, {}, &ShelfGoods::key);
    if (spot_ && spot_->IsLive()) goods.boxes = BoxesOf(*spot_);
    return goods;
}

bool SavedGoodsReader::StoreLive() {
    if (!FoundStillThere()) Find();
    return clock_ && clock_->IsLive() && clock_->HadFirstFrame();
}

// Compares live objects with the number found: 12 shelves, a spot and a clock make 14, and one
// lost shelf leaves 13. With found_ at 0 the answer is false, so a scene without goods is searched
// again on every call.
bool SavedGoodsReader::FoundStillThere() const {
    const std::size_t there = static_cast<std::size_t>(std::ranges::count_if(
                                  shelves_, [](const rt::Ref<Shelf>& shelf) { return bool(shelf); })) +
                              (spot_ ? 1 : 0) + (clock_ ? 1 : 0);
    return found_ > 0 && there == found_ && scene_ == runtime_.activeScene().name;
}

void SavedGoodsReader::Find() {
    scene_ = runtime_.activeScene().name;
    shelves_.clear();
    for (const auto& root : runtime_.roots()) {
        for (Shelf* shelf : root->GetAllInChildren<Shelf>(rt::Visit::All)) shelves_.emplace_back(*shelf);
    }
    spot_ = FindAny<ManageDelivery>(runtime_);
    clock_ = FindAny<TimeManager>(runtime_);
    found_ = shelves_.size() + (spot_ ? 1 : 0) + (clock_ ? 1 : 0);
}

// A new reader has found nothing yet, so this searches the whole scene; frequent callers should
// keep a SavedGoodsReader.
SavedGoods ReadSavedGoods(const rt::Runtime& runtime) {
    return SavedGoodsReader(runtime).Read();
}

}  // namespace app
