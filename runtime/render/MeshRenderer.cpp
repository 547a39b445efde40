/*
 * Lists live mesh renderers and folds a renderer's materials into the one it is drawn with.
 */
#include "runtime/render/MeshRenderer.h"

#include "runtime/render/LiveList.h"

namespace rt {
const std::vector<MeshRenderer*>& MeshRenderer::Live() {
    return LiveList<MeshRenderer>::All();
}

void MeshRenderer::OnActivated() {
    LiveList<MeshRenderer>::Add(this);
}

void MeshRenderer::OnDeactivated() {
    LiveList<MeshRenderer>::Remove(this);
}

void MeshRenderer::ListFields(FieldList& fields) const {
    fields("triangles", TriangleCount(mesh));
    fields("materials", materials);
    fields("castsShadow", castsShadow);
}

Material& MeshRenderer::material() {
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

// Works on a copy, so the stored materials stay unchanged. Sums are not clamped: emissive values
// of 0.6 and 0.7 give 1.3.
Material MeshRenderer::Shade() const {
    Material shade = materials.empty() ? Material{} : materials.front();
    for (std::size_t i = 1; i < materials.size(); ++i) shade.emissive += materials[i].emissive;
    return shade;
}

}  // namespace rt
