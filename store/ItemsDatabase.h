#pragma once
// A stored list of box templates. The game reads its catalogue from the registry's boxTemplates instead.

#include <vector>

#include "interaction/Collectable.h"
#include "runtime/core/Ref.h"

class ItemsDatabase {
public:
    std::vector<rt::Ref<Collectable>> items;
};
