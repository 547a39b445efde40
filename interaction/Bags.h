#pragma once
// A bag of units: a plain box whose units go onto the shelf as they are.

#include "interaction/Collectable.h"

class Bags : public Collectable {
    COMPONENT_TYPE(Bags)
};
