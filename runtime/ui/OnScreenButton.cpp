/*
 * Passes a press on to the input as a named button. The held_ flag pairs one press with one
 * release, so a deactivation that follows a release or cancel sends nothing more.
 */
#include "runtime/ui/OnScreenButton.h"

#include "runtime/core/SceneObject.h"
#include "runtime/input/InputService.h"

namespace rt {

void OnScreenButton::OnPointerPressed(const PointerEvent& event) {
    if (held_) return;
    held_ = true;
    InputService::Of(object().runtime()).PressControl(buttonName, event.position);
}

void OnScreenButton::Release(const Vec2& position) {
    if (!held_) return;
    held_ = false;
    InputService::Of(object().runtime()).ReleaseControl(buttonName, position);
}

void OnScreenButton::ReleaseLater() {
    if (!held_) return;
    held_ = false;
    InputService::Of(object().runtime()).ButtonUp(buttonName);
}

}  // namespace rt
