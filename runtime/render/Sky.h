#pragma once
// The scene's sky: the gradient behind everything, the light it sheds from above and the ground bounces
// from below, the fog that fades distant surfaces into the horizon, and the exposure of the whole picture.
// The first live one rules; a scene without one gets these defaults.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {

class Sky : public Component {
    COMPONENT_TYPE(Sky)

    Vec3 zenithColor{0.25f, 0.48f, 0.82f};
    Vec3 horizonColor{0.62f, 0.76f, 0.9f};
    // Hemisphere ambient: what a surface facing up, and one facing down, receives.
    Vec3 ambientAbove{0.42f, 0.46f, 0.54f};
    Vec3 ambientBelow{0.26f, 0.23f, 0.2f};
    // Fog grows from fogStart to fogEnd metres from the camera; fogEnd <= fogStart turns it off.
    float fogStart = 35.0f;
    float fogEnd = 140.0f;
    // Scales every light before the tone curve.
    float exposure = 1.0f;

    // The sky of the scene: the first live one, or null.
    static Sky* Active();

    void OnActivated() override;
    void OnDeactivated() override;
    void ListFields(FieldList& fields) const override {
        fields("zenithColor", zenithColor);
        fields("horizonColor", horizonColor);
        fields("ambientAbove", ambientAbove);
        fields("ambientBelow", ambientBelow);
        fields("fogStart", fogStart);
        fields("fogEnd", fogEnd);
        fields("exposure", exposure);
    }
};

}  // namespace rt
