/*
 * Turns row heights into row positions under one scroll offset. ArrangeRows walks the active rows
 * twice: first to measure them and bring the offset into range, then to place them from it.
 */
#include "runtime/ui/ScrollList.h"

#include <algorithm>

#include "runtime/core/SceneObject.h"
#include "runtime/ui/UiRect.h"

namespace rt {
namespace {

template <class F>
void ForEachRow(const SceneObject& list, F&& visit) {
    for (const auto& child : list.children()) {
        if (child->IsDestroyed() || !child->activeSelf()) continue;
        if (UiRect* row = child->Get<UiRect>()) visit(*row);
    }
}

}  // namespace

void ScrollList::SetScrollOffset(float offset) {
    // Before the first layout the rows' extent is unknown: the layout clamps it then.
    scrollOffset_ = measured_ ? std::clamp(offset, 0.0f, MaxOffset()) : std::max(0.0f, offset);
}

float ScrollList::MaxOffset() const {
    return std::max(0.0f, contentHeight_ - visibleHeight_);
}

void ScrollList::ArrangeRows(float visibleHeight) {
    float extent = 0.0f;
    int rows = 0;
    ForEachRow(object(), [&](const UiRect& row) {
        extent += row.size.y;
        ++rows;
    });
    // Gaps lie only between rows: three rows of 100 with spacing 10 make 320, and no rows make 0.
    contentHeight_ = extent + spacing * static_cast<float>(std::max(0, rows - 1));
    visibleHeight_ = visibleHeight;
    measured_ = true;
    // Reapplies the old offset, since removed rows or a taller area may have lowered the maximum.
    SetScrollOffset(scrollOffset_);

    float top = -scrollOffset_;
    ForEachRow(object(), [&](UiRect& row) {
        row.anchorMin.y = row.anchorMax.y = 0.0f;
        row.pivot.y = 0.0f;
        row.anchoredPosition.y = top;
        top += row.size.y + spacing;
    });
}

}  // namespace rt
