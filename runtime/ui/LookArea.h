#pragma once
// The on-screen look area: dragging a press that began in it adds the pointer's movement (pixels, x right,
// y down) to the input's look delta of that frame. Give it an Image (it may be transparent) to take presses.

#include "runtime/core/Component.h"
#include "runtime/ui/PointerReceiver.h"

namespace rt {

class LookArea : public Component, public PointerReceiver {
    COMPONENT_TYPE(LookArea)

    bool HoldsDrag() const override { return true; }
    void OnPointerDragged(const PointerEvent& event) override;
};

}  // namespace rt
