#pragma once
// A laptop: a whole unit, not a box. Placing it puts the carried object itself on the shelf (its first
// packed object shown, the player's hands freed); on a shelf it shows no prompt, and a customer taking it
// hides it. It is never empty.

#include "interaction/Collectable.h"

class Laptop : public Collectable {
    COMPONENT_TYPE(Laptop)

    bool ISEmpty() const override { return false; }
    // Shows nothing while the laptop stands on a shelf.
    void SetFocus(Interactor& by) override;
    rt::SceneObject* PicKItem() override;
    // A copy of the whole template, ready to stand on a shelf.
    rt::SceneObject* PicKStoredItem() override;
    void ItemPicked() override;
};
