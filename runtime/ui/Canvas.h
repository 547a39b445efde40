#pragma once
// The root of a user interface drawn over the world. Its widgets are the objects below it; the canvas is
// shown and hit only while it is live (object active, component enabled).
//
// Widgets are laid out in reference pixels of `referenceResolution` and scaled to the screen by
//     scale = (screen width / reference width)^(1 - m) * (screen height / reference height)^m,
// with m = `matchWidthOrHeight`. The default m = 1 matches the height, which suits landscape screens:
// a 2400 x 1080 screen shows a 1920 x 1080 reference canvas at scale 1, and 2400 reference pixels wide.
//
// Canvases draw in ascending `sortOrder` (the highest on top); on equal order the one that went live later
// is on top. A canvas inside another canvas is a canvas of its own, laid out against the screen.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {

class Canvas : public Component {
    COMPONENT_TYPE(Canvas)

    int sortOrder = 0;
    Vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 1.0f;

    // Reference pixels to screen pixels, for a screen of that size.
    float ScaleFor(const Vec2& screen) const;

    void OnActivated() override;
    void OnDeactivated() override;
    void ListFields(FieldList& fields) const override {
        fields("sortOrder", sortOrder);
        fields("referenceResolution", referenceResolution);
        fields("matchWidthOrHeight", matchWidthOrHeight);
    }
};

}  // namespace rt
