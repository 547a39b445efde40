#pragma once
// A picture (by name) or a plain coloured rectangle when the name is empty, drawn over its rectangle. The
// fill amount shows only the left part of it, from 0 (nothing) to 1 (all). An image is a hit target while
// `raycastTarget` is set: it takes presses and covers whatever lies below it, even when fully transparent.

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

    float ClampedFill() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

    void ListFields(FieldList& fields) const override {
        fields("picture", picture);
        fields("color", color);
        fields("fillAmount", fillAmount);
        fields("raycastTarget", raycastTarget);
    }
};

}  // namespace rt
