#include "runtime/render/MeshRenderer.h"

#include <algorithm>

namespace rt {
namespace {

std::vector<MeshRenderer*>& LiveRenderers() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Live() {
    return LiveRenderers();
}

void MeshRenderer::OnActivated() {
    LiveRenderers().push_back(this);
}

void MeshRenderer::OnDeactivated() {
    std::erase(LiveRenderers(), this);
}

void MeshRenderer::ListFields(FieldList& fields) const {
    fields("triangles", TriangleCount(mesh));
    fields("materials", materials);
}

Material& MeshRenderer::material() {
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

Material MeshRenderer::Shade() const {
    Material shade = materials.empty() ? Material{} : materials.front();
    for (std::size_t i = 1; i < materials.size(); ++i) shade.emissive += materials[i].emissive;
    return shade;
}

}  // namespace rt
