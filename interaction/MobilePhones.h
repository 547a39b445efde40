#pragma once
// A box of mobile phones: a unit going onto a shelf, placed or restored, shows its first two children (the
// phone and the rest of its shelf display), and with `hideBox` its own mesh (the packaging) is switched off
// while its children stay visible.

#include "interaction/Collectable.h"

class MobilePhones : public Collectable {
    COMPONENT_TYPE(MobilePhones)

    bool hideBox = false;

    void ListFields(rt::FieldList& fields) const override {
        Collectable::ListFields(fields);
        fields("hideBox", hideBox);
    }

    rt::SceneObject* PicKItem() override;
    rt::SceneObject* PicKStoredItem() override;
};
