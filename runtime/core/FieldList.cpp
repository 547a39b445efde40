/*
 * Builds an object's path by walking up its parents and putting each name in front; a root gives
 * just its own name.
 */
#include "runtime/core/FieldList.h"

#include "runtime/core/Component.h"
#include "runtime/core/SceneObject.h"

namespace rt {

std::string ObjectPath(const SceneObject& object) {
    std::string path = object.name();
    for (const SceneObject* above = object.parent(); above; above = above->parent()) {
        path = above->name() + "/" + path;
    }
    return path;
}

std::string ObjectPath(const Component& component) {
    return ObjectPath(component.object());
}

}  // namespace rt
