#pragma once
// Draws a mesh at its object's transform. The first material gives the surface; every further material
// is an overlay whose emissive colour adds on top (a highlight). Disabling the component hides the mesh.
// The mesh is shared and immutable: the renderer uploads each MeshData once and keeps it on the GPU while
// any renderer holds it.

#include <memory>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/MeshData.h"
#include "runtime/render/Material.h"

namespace rt {

class MeshRenderer : public Component {
    COMPONENT_TYPE(MeshRenderer)

    std::shared_ptr<const MeshData> mesh;
    std::vector<Material> materials{Material{}};
    // Whether it darkens what lies behind it from the sun. Only for things that stay put: the sun's
    // shadow map is redrawn when the sun moves, not when a caster does (moving things get a BlobShadow).
    bool castsShadow = false;

    // The surface material (the first; one is added if the list is empty).
    Material& material();
    // The colour and emissive the mesh is drawn with, overlays included.
    Material Shade() const;

    // Live renderers, in the order they went live.
    static const std::vector<MeshRenderer*>& Live();

    void OnActivated() override;
    void OnDeactivated() override;
    void ListFields(FieldList& fields) const override;
};

}  // namespace rt
