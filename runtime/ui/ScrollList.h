#pragma once
// A vertical scrolling list. The object's rectangle is the visible area, which also clips what is drawn and
// hit inside it; its active children with a UiRect are the rows, placed top to bottom in child order with
// `spacing` between them (each keeps its own height and horizontal layout). Dragging inside the area or
// turning the wheel over it scrolls, within the rows' extent: a list whose rows fit does not move.
// Give the object an Image (it may be transparent) so that presses between rows still drag it.

#include "runtime/core/Component.h"

namespace rt {

class ScrollList : public Component {
    COMPONENT_TYPE(ScrollList)

    float spacing = 0.0f;     // reference pixels between rows
    float wheelStep = 80.0f;  // reference pixels per wheel notch

    // How far the rows are scrolled up, in reference pixels: 0 shows the first row at the top.
    float scrollOffset() const { return scrollOffset_; }
    void SetScrollOffset(float offset);
    void ScrollBy(float referencePixels) { SetScrollOffset(scrollOffset_ + referencePixels); }
    // The largest offset: the rows' extent beyond the visible height, as of the latest layout (which also
    // brings an offset set before it back into range).
    float MaxOffset() const;
    float contentHeight() const { return contentHeight_; }

    // Places the rows for a visible height in reference pixels (the layout calls it before placing them).
    void ArrangeRows(float visibleHeight);

    void ListFields(FieldList& fields) const override {
        fields("spacing", spacing);
        fields("wheelStep", wheelStep);
        fields("scrollOffset", scrollOffset_);
    }

private:
    float scrollOffset_ = 0.0f;
    float contentHeight_ = 0.0f;
    float visibleHeight_ = 0.0f;
    bool measured_ = false;
};

}  // namespace rt
