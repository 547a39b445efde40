#pragma once
// The scene's sun: a directional light shining along its object's forward axis. The first live one lights
// the scene; with none, the renderer uses a default sun. The light that fills the shade comes from the
// Sky.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {

class Light : public Component {
    COMPONENT_TYPE(Light)

    Vec3 color{1.0f, 0.97f, 0.9f};
    float intensity = 0.85f;

    // The light of the scene: the first live one, or null.
    static Light* Active();

    void OnActivated() override;
    void OnDeactivated() override;
    void ListFields(FieldList& fields) const override {
        fields("color", color);
        fields("intensity", intensity);
    }
};

}  // namespace rt
