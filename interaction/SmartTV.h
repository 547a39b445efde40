#pragma once
// A television set: a whole unit like Laptop, whose own first child (its packed look) is switched off
// while it stands on a shelf and back on when a customer takes it.

#include "interaction/Collectable.h"

class SmartTV : public Collectable {
    COMPONENT_TYPE(SmartTV)

    bool ISEmpty() const override { return false; }
    // Shows nothing while the set stands on a shelf.
    void SetFocus(Interactor& by) override;
    rt::SceneObject* PicKItem() override;
    // A copy of the whole template, ready to stand on a shelf.
    rt::SceneObject* PicKStoredItem() override;
    void ItemPicked() override;
};
