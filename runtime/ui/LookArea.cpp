/*
 * Feeds each finger's drag to the look input and turns a short press into a button tap. A finger
 * that strays beyond the slop stays in dragged_ until its release or next press, so wandering back
 * does not make a tap.
 */
#include "runtime/ui/LookArea.h"

#include <algorithm>

#include "runtime/core/SceneObject.h"
#include "runtime/input/InputService.h"

namespace rt {

void LookArea::OnPointerPressed(const PointerEvent& event) {
    // A press whose release never came (its canvas went off) left its finger behind.
    std::erase(dragged_, event.pointer);
}

void LookArea::OnPointerDragged(const PointerEvent& event) {
    InputService::Of(object().runtime()).AddControlLook(event.delta);
    if (BeyondSlop(event) && !Dragged(event.pointer)) dragged_.push_back(event.pointer);
}

void LookArea::OnPointerReleased(const PointerEvent& event, bool over) {
    // The release point is tested too, since it may lie beyond the slop with no drag recorded.
    const bool tapped = over && !Dragged(event.pointer) && !BeyondSlop(event);
    std::erase(dragged_, event.pointer);
    if (!tapped || tapButton.empty()) return;
    InputService& input = InputService::Of(object().runtime());
    input.PressControl(tapButton, event.position);
    input.ReleaseControl(tapButton, event.position);
}

bool LookArea::BeyondSlop(const PointerEvent& event) {
    return glm::length(event.position - event.pressPosition) > kTapSlop * event.scale;
}

bool LookArea::Dragged(int pointer) const {
    return std::ranges::find(dragged_, pointer) != dragged_.end();
}

}  // namespace rt
