/*
 * Hands each drag step's movement, in pixels, straight to the runtime's input service.
 */
#include "runtime/ui/LookArea.h"

#include "runtime/core/SceneObject.h"
#include "runtime/input/InputService.h"

namespace rt {

void LookArea::OnPointerDragged(const PointerEvent& event) {
    InputService::Of(object().runtime()).AddControlLook(event.delta);
}

}  // namespace rt
