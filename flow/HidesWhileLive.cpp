#include "flow/HidesWhileLive.h"

void HidesWhileLive::OnActivated() {
    shown_.clear();
    for (const rt::Ref<rt::SceneObject>& object : hidden) {
        if (!object || !object->activeSelf()) continue;
        shown_.push_back(object);
        object->SetActive(false);
    }
}

void HidesWhileLive::OnDeactivated() {
    // Torn down with the scene: nothing is to come back.
    if (IsDestroyed()) shown_.clear();
    for (const rt::Ref<rt::SceneObject>& object : shown_) {
        if (object) object->SetActive(true);
    }
    shown_.clear();
}
