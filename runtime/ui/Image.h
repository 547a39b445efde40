#pragma once
// A picture (by name) or a plain coloured rectangle when the name is empty, drawn over its rectangle. The
// fill amount shows only the left part of it, from 0 (nothing) to 1 (all). An image is a hit target while
// `raycastTarget` is set: it takes presses and covers whatever lies below it, even when fully transparent.
//
// A plain rectangle may have rounded corners, a soft shadow under it and a lighter band along its top (the
// look of panels and buttons). A picture may show only a window of itself (a map scrolled under its frame)
// and turn about the rectangle's centre (a heading arrow).

#include <algorithm>
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {

class Image : public Component {
    COMPONENT_TYPE(Image)

    std::string picture;
    Vec4 color{1.0f};
    float fillAmount = 1.0f;
    bool raycastTarget = true;
    // The plain rectangle's look, in reference pixels: corner radius and how far its shadow spreads.
    float cornerRadius = 0.0f;
    float shadow = 0.0f;
    bool highlight = false;
    // The part of the picture's unit square that fills the rectangle.
    Vec2 viewMin{0.0f};
    Vec2 viewMax{1.0f};
    // Radians, clockwise on the screen.
    float rotation = 0.0f;

    float ClampedFill() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

    void ListFields(FieldList& fields) const override {
        fields("picture", picture);
        fields("color", color);
        fields("fillAmount", fillAmount);
        fields("raycastTarget", raycastTarget);
        fields("cornerRadius", cornerRadius);
        fields("shadow", shadow);
        fields("highlight", highlight);
        fields("viewMin", viewMin);
        fields("viewMax", viewMax);
        fields("rotation", rotation);
    }
};

}  // namespace rt
