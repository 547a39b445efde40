#pragma once
// The on-screen look area: dragging a press that began in it adds the pointer's movement (pixels, x right,
// y down) to the input's look delta of that frame. Give it an Image (it may be transparent) to take presses.
//
// A press that lets go over the area without ever moving further than `kTapSlop` reference pixels is a
// tap: in the frame of the release the input button `tapButton` (when named) goes down and up at once, at
// the pixel of the finger that tapped. A drag beyond the slop only looks. Each finger counts on its own.

#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/ui/PointerReceiver.h"

namespace rt {

class LookArea : public Component, public PointerReceiver {
    COMPONENT_TYPE(LookArea)

    // About a fingertip's wobble on a phone, in reference pixels (the canvas scale makes them pixels).
    static constexpr float kTapSlop = 24.0f;

    std::string tapButton;

    bool HoldsDrag() const override { return true; }
    void OnPointerPressed(const PointerEvent& event) override;
    void OnPointerDragged(const PointerEvent& event) override;
    void OnPointerReleased(const PointerEvent& event, bool over) override;
    void ListFields(FieldList& fields) const override { fields("tapButton", tapButton); }

private:
    static bool BeyondSlop(const PointerEvent& event);
    bool Dragged(int pointer) const;

    // The fingers of the presses in progress that went beyond the slop.
    std::vector<int> dragged_;
};

}  // namespace rt
