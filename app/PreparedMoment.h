#pragma once
// A prepared moment of the free-mode store, for measurements that need the same busy store every run
// without playing up to it: the script command "stock-shelves PROFIT" brings it about in the running scene.

#include "runtime/core/Result.h"

namespace app {

// Fills every shelf of the store to its capacity and prices it at `profit` percent over the product's own
// price; the shelves save their content as they do for a player. An empty shelf takes the products of its
// type in turn, shelf after shelf, so that neighbouring shelves differ; a stocked one is topped up with its
// own product. Fails when the running scene has no store shelves.
rt::Status StockEveryShelf(float profit);

}  // namespace app
