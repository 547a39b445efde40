/*
 * Collectable produces each unit, and ShowUnpacked then adjusts it according to `hideBox` before
 * it is returned.
 */
#include "interaction/MobilePhones.h"

rt::SceneObject* MobilePhones::PicKItem() {
    rt::SceneObject* unit = Collectable::PicKItem();
    ShowUnpacked(unit, hideBox);
    return unit;
}

rt::SceneObject* MobilePhones::PicKStoredItem() {
    rt::SceneObject* copy = Collectable::PicKStoredItem();
    ShowUnpacked(copy, hideBox);
    return copy;
}
