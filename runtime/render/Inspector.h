#pragma once
// The debug inspector (F1): ImGui windows with the scene tree and the selected object's transform,
// components and listed fields. Switching an object or component on or off here takes effect after the
// windows are drawn, so hooks never run while the tree is being walked.

#include <functional>

#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

namespace rt {

class Runtime;

class Inspector {
public:
    void Toggle() { visible_ = !visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool visible() const { return visible_; }
    SceneObject* selected() const { return selected_.get(); }
    void Select(SceneObject* object) { selected_ = object; }

    // Builds the windows when visible; call between the ImGui frame's begin and end.
    void Draw(Runtime& runtime);

private:
    void DrawTree(const SceneObject& object);
    void DrawSelection();

    bool visible_ = false;
    Ref<SceneObject> selected_;
    // A switch asked for during Draw, applied once the windows are built.
    std::function<void()> pendingChange_;
};

}  // namespace rt
