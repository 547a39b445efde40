#pragma once
// A box of shoes: each unit switches from its packed look (first child) to its display look (second
// child) when it goes onto a shelf, placed or restored.

#include "interaction/Collectable.h"

class ShoeBox : public Collectable {
    COMPONENT_TYPE(ShoeBox)

    rt::SceneObject* PicKItem() override;
    rt::SceneObject* PicKStoredItem() override;
};
