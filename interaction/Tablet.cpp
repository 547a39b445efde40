/*
 * Collectable supplies the unit; only its look is changed here.
 */
#include "interaction/Tablet.h"

rt::SceneObject* Tablet::PicKItem() {
    rt::SceneObject* unit = Collectable::PicKItem();
    ShowUnpacked(unit, hideBox);
    return unit;
}
