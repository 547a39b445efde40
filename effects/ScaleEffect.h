#pragma once
// A pop each time the object is activated: its local scale goes to 1.3 in 0.15 s and then to 1 in 0.15 s,
// whatever it was before.

#include "runtime/core/Component.h"

class ScaleEffect : public rt::Component {
    COMPONENT_TYPE(ScaleEffect)

    static constexpr float kPopScale = 1.3f;
    static constexpr float kHalfSeconds = 0.15f;

    void OnActivated() override;
};
