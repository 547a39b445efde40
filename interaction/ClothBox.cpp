/*
 * The base class chooses the unit; each override then swaps that unit's looks and passes null
 * through unchanged.
 */
#include "interaction/ClothBox.h"

rt::SceneObject* ClothBox::PicKItem() {
    rt::SceneObject* unit = Collectable::PicKItem();
    ShowDisplayLook(unit);
    return unit;
}

rt::SceneObject* ClothBox::PicKStoredItem() {
    rt::SceneObject* copy = Collectable::PicKStoredItem();
    ShowDisplayLook(copy);
    return copy;
}
