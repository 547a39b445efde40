/*
 * Hands over or copies the set whole, then switches child 0 off for the shelf.
 */
#include "interaction/SmartTV.h"

void SmartTV::SetFocus(Interactor& by) {
    if (isPickedUp) return;
    Collectable::SetFocus(by);
}

rt::SceneObject* SmartTV::PicKItem() {
    rt::SceneObject& unit = HandOverWholeUnit();
    SetChildActive(&unit, 0, false);
    return &unit;
}

rt::SceneObject* SmartTV::PicKStoredItem() {
    rt::SceneObject& copy = CopyWholeUnit();
    SetChildActive(&copy, 0, false);
    return &copy;
}

void SmartTV::ItemPicked() {
    if (rt::SceneObject* first = FirstInside()) first->SetActive(false);
    // Reverses the switch made for the shelf, so the set is packed again if reactivated.
    SetChildActive(&object(), 0, true);
    object().SetActive(false);
}
