#pragma once
// Showing and testing scene objects that a component holds by reference and that may be missing: a
// missing one is skipped, as a missing reference makes any operation do nothing.

#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

inline void SetShown(const rt::Ref<rt::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Active in the scene, its parents included.
inline bool IsShown(const rt::Ref<rt::SceneObject>& object) {
    return object && object->activeInTree();
}
