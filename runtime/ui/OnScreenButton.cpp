/*
 * Turns presses into holds of a named input button; `held_` pairs each hold with one release.
 */
#include "runtime/ui/OnScreenButton.h"

#include "runtime/core/SceneObject.h"
#include "runtime/input/InputService.h"

namespace rt {

void OnScreenButton::OnPointerPressed(const PointerEvent&) {
    if (held_) return;
    held_ = true;
    InputService::Of(object().runtime()).PressControl(buttonName);
}

void OnScreenButton::Release() {
    if (!held_) return;
    held_ = false;
    InputService::Of(object().runtime()).ReleaseControl(buttonName);
}

void OnScreenButton::ReleaseLater() {
    if (!held_) return;
    // Cleared here, so a cancel followed by a deactivation releases only once.
    held_ = false;
    InputService::Of(object().runtime()).ButtonUp(buttonName);
}

}  // namespace rt
