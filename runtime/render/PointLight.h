#pragma once
// A lamp: light from its object's position that fades to nothing at `range` metres (ceiling panels,
// street lamps, lit windows). Lit per vertex; the renderer takes the nearest few to the camera.

#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {

class PointLight : public Component {
    COMPONENT_TYPE(PointLight)

    Vec3 color{1.0f, 0.9f, 0.75f};
    float intensity = 1.0f;
    float range = 6.0f;

    static const std::vector<PointLight*>& Live();

    void OnActivated() override;
    void OnDeactivated() override;
    void ListFields(FieldList& fields) const override {
        fields("color", color);
        fields("intensity", intensity);
        fields("range", range);
    }
};

}  // namespace rt
