/*
 * Both overrides let Collectable produce the unit, then change only its look before returning it.
 */
#include "interaction/ShoeBox.h"

rt::SceneObject* ShoeBox::PicKItem() {
    rt::SceneObject* unit = Collectable::PicKItem();
    ShowDisplayLook(unit);
    return unit;
}

rt::SceneObject* ShoeBox::PicKStoredItem() {
    rt::SceneObject* copy = Collectable::PicKStoredItem();
    ShowDisplayLook(copy);
    return copy;
}
