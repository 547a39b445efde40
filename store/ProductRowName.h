#pragma once
// Names a row of the online store after its box template once the row has taken it, so every row has a
// path of its own ("List/RunnerSneakersBox/Add") rather than the template's name; then it rests.

#include "runtime/core/Component.h"

class ProductRowName : public rt::Component {
    COMPONENT_TYPE(ProductRowName)

    void OnFrame() override;
};
