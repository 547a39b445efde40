/*
 * Rebuilds the object's letter mesh when the string or pixel size differs from the last build, or
 * the renderer has none.
 */
#include "runtime/render/BlockText.h"

#include <memory>

#include "runtime/core/SceneObject.h"
#include "runtime/render/BlockFont.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/ui/Text.h"

namespace rt {

void BlockText::Refresh() {
    const Text* text = object().Get<Text>();
    MeshRenderer* renderer = object().Get<MeshRenderer>();
    if (!text || !renderer) return;
    if (renderer->mesh && text->text == shown_ && pixel == shownPixel_) return;
    shown_ = text->text;
    shownPixel_ = pixel;
    // A new MeshData each time, since GpuMeshCache recognises meshes by address and would keep
    // showing old contents.
    renderer->mesh = std::make_shared<const MeshData>(BlockFont::Mesh(shown_, pixel));
}

}  // namespace rt
