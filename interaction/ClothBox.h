#pragma once
// A box of clothes: each unit switches from its packed look (first child) to its display look (second
// child) when it goes onto a shelf, placed or restored.

#include "interaction/Collectable.h"

class ClothBox : public Collectable {
    COMPONENT_TYPE(ClothBox)

    rt::SceneObject* PicKItem() override;
    rt::SceneObject* PicKStoredItem() override;
};
