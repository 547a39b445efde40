/*
 * Resolves anchors, pivot and size into a pixel rectangle; Compute changes no state, so the caller
 * stores the result with SetScreenRect.
 */
#include "runtime/ui/UiRect.h"

namespace rt {

void UiRect::Stretch() {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    size = Vec2(0.0f);
    anchoredPosition = Vec2(0.0f);
}

ScreenRect UiRect::Compute(const ScreenRect& parent, float scale) const {
    const Vec2 low = parent.min() + anchorMin * parent.size();
    const Vec2 high = parent.min() + anchorMax * parent.size();
    // A negative size insets the widget; the floor at zero stops it from turning inside out.
    const Vec2 extent = glm::max(Vec2(0.0f), high - low + size * scale);
    const Vec2 pivotPoint = low + (high - low) * pivot + anchoredPosition * scale;
    // Anchors 0.5 in a 200 wide parent, size 50, scale 2, pivot 0.5: 100 - 0.5 * 100 = 50.
    const Vec2 corner = pivotPoint - pivot * extent;
    return {corner.x, corner.y, extent.x, extent.y};
}

void UiRect::ListFields(FieldList& fields) const {
    fields("anchorMin", anchorMin);
    fields("anchorMax", anchorMax);
    fields("pivot", pivot);
    fields("anchoredPosition", anchoredPosition);
    fields("size", size);
    fields("screenRect", Vec4(screenRect_.x, screenRect_.y, screenRect_.width, screenRect_.height));
}

}  // namespace rt
