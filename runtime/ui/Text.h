#pragma once
// A text widget: one string drawn inside its rectangle. The font size is in reference pixels (scaled with
// the canvas). A text is no hit target unless `raycastTarget` is set, so labels never block presses.

#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Component {
    COMPONENT_TYPE(Text)

    std::string text;
    float fontSize = 36.0f;
    Vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    // Breaks lines at the rectangle's width; otherwise a line runs on past it.
    bool wrap = true;
    bool raycastTarget = false;
    // Drawn in the titles' face (a rounded bold) rather than the body's.
    bool title = false;

    void ListFields(FieldList& fields) const override {
        fields("text", text);
        fields("fontSize", fontSize);
        fields("color", color);
        fields("align", align);
        fields("verticalAlign", verticalAlign);
        fields("wrap", wrap);
        fields("raycastTarget", raycastTarget);
        fields("title", title);
    }
};

}  // namespace rt
