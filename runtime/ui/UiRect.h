#pragma once
// The rectangle of a widget, laid out inside its parent's rectangle (the screen for the canvas itself).
// Coordinates follow the screen: x right, y down, and (0, 0) is the top left corner of the parent.
//
// The anchors are fractions of the parent: anchorMin and anchorMax mark the area the widget spans (equal
// anchors pin it to one point). `size` is added to that span, in reference pixels: with equal anchors it is
// the widget's size, with stretched anchors a size of 0 fills the span. The pivot is the widget's own
// reference point as a fraction of its size; `anchoredPosition` moves the pivot away from the point the
// pivot takes between the anchors.
//
// An object of a canvas without a UiRect covers its parent's rectangle.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/ui/ScreenRect.h"

namespace rt {

class UiRect : public Component {
    COMPONENT_TYPE(UiRect)

    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 size{100.0f};

    // Anchors at the corners of the parent and no extra size: the widget fills its parent.
    void Stretch();
    // The rectangle in pixels inside `parent` (pixels), with reference pixels scaled by `scale`.
    ScreenRect Compute(const ScreenRect& parent, float scale) const;
    // The rectangle in pixels as of the latest layout of its canvas.
    const ScreenRect& screenRect() const { return screenRect_; }
    void SetScreenRect(const ScreenRect& rect) { screenRect_ = rect; }

    void ListFields(FieldList& fields) const override;

private:
    ScreenRect screenRect_;
};

}  // namespace rt
