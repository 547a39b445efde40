/*
 * Placing, restoring and taking act on the whole object through Collectable's helpers, and taking
 * deactivates it rather than destroying it.
 */
#include "interaction/Laptop.h"

void Laptop::SetFocus(Interactor& by) {
    if (isPickedUp) return;
    Collectable::SetFocus(by);
}

rt::SceneObject* Laptop::PicKItem() {
    return &HandOverWholeUnit();
}

rt::SceneObject* Laptop::PicKStoredItem() {
    return &CopyWholeUnit();
}

void Laptop::ItemPicked() {
    if (rt::SceneObject* first = FirstInside()) first->SetActive(false);
    object().SetActive(false);
}
