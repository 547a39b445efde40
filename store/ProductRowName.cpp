/*
 * Checks each frame until the row holds its template, then renames the row's object and disables
 * itself.
 */
#include "store/ProductRowName.h"

#include "runtime/core/SceneObject.h"
#include "store/Product.h"

void ProductRowName::OnFrame() {
    const ::Product* row = object().Get<::Product>();
    if (!row || !row->storeItem) return;
    object().SetName(row->storeItem->object().name());
    SetEnabled(false);
}
