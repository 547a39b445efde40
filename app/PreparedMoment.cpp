/*
 * Fills the store's shelves in one pass over the store manager's list. The catalogue is first
 * grouped by shelf type; each shelf then gets a product from its group or keeps its own, and is
 * topped up and priced. Shelves with no matching product are skipped without failing the call.
 */
#include "app/PreparedMoment.h"

#include <map>
#include <string>
#include <vector>

#include "interaction/Collectable.h"
#include "store/Items.h"
#include "store/Shelf.h"
#include "store/Store.h"
#include "store/StoreManger.h"

namespace app {
namespace {

// The boxes of every product, by the type of shelf they go on, in catalogue order.
std::map<std::string, std::vector<Collectable*>> ProductsByShelfType() {
    std::map<std::string, std::vector<Collectable*>> products;
    for (int i = 0; i < Items::GetItemCount(); ++i) {
        if (Collectable* box = Items::GetCollectableByIndex(i))
            products[box->itemInfo.shelfType].push_back(box);
    }
    return products;
}

void StockShelf(Shelf& shelf, Collectable& product, float profit) {
    // Only an empty shelf takes on the product's identity; a stocked one keeps its own.
    if (shelf.IsEmpty()) shelf.itemInfo = product.itemInfo;
    shelf.PlaceOnShelfFromStotage(product, shelf.Capacity() - shelf.ItemCount());
    const float ownPrice = product.itemInfo.price;
    // A price of 4 at 25 percent profit becomes 5. A shelf that was already full is repriced too.
    shelf.SetNewPrice(ownPrice + ownPrice * profit / 100.0f, profit);
}

}  // namespace

rt::Status StockEveryShelf(float profit) {
    if (!Store::storeManger || Store::storeManger->shelves.empty()) {
        return rt::Status::Failure("there are no store shelves to stock in this scene");
    }
    const auto products = ProductsByShelfType();
    std::map<std::string, std::size_t> turns;
    for (const rt::Ref<Shelf>& shelf : Store::storeManger->shelves) {
        if (!shelf) continue;
        const auto ofType = products.find(shelf->itemInfo.shelfType);
        if (ofType == products.end()) continue;
        // Only empty shelves advance their type's turn: with three products, the fourth empty
        // shelf gets the first product again. A group exists only once a box is in it, so the
        // modulo never divides by zero.
        Collectable* product = shelf->IsEmpty()
                                   ? ofType->second[turns[ofType->first]++ % ofType->second.size()]
                                   : Items::GetCollectable(shelf->itemInfo.ID);
        if (product) StockShelf(*shelf, *product, profit);
    }
    return rt::Status::Ok();
}

}  // namespace app
