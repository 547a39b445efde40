#pragma once
// A soft dark disc on the ground under something that moves (a person, a box, a vehicle), in place of a
// shadow-map shadow that would have to be redrawn every frame. It sits at `groundHeight` below its
// object and fades out as the object rises `fadeHeight` metres above it.

#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {

class BlobShadow : public Component {
    COMPONENT_TYPE(BlobShadow)

    float radius = 0.4f;
    // How dark the middle of the disc is, 0 to 1.
    float strength = 0.55f;
    float groundHeight = 0.0f;
    float fadeHeight = 1.5f;

    static const std::vector<BlobShadow*>& Live();

    void OnActivated() override;
    void OnDeactivated() override;
    void ListFields(FieldList& fields) const override {
        fields("radius", radius);
        fields("strength", strength);
        fields("groundHeight", groundHeight);
        fields("fadeHeight", fadeHeight);
    }
};

}  // namespace rt
