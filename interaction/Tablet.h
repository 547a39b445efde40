#pragma once
// A box of tablets: a unit placed on a shelf shows its first two children (the tablet and the rest of its
// shelf display), and with `hideBox` its own mesh (the packaging) is switched off while its children stay
// visible. Restored units are copied as they are.

#include "interaction/Collectable.h"

class Tablet : public Collectable {
    COMPONENT_TYPE(Tablet)

    bool hideBox = false;

    void ListFields(rt::FieldList& fields) const override {
        Collectable::ListFields(fields);
        fields("hideBox", hideBox);
    }

    rt::SceneObject* PicKItem() override;
};
