#pragma once
// Pictures by name for Image widgets: flat drawings made of coloured rectangles laid out in the unit square
// (x right, y down), fitted to the image's rectangle and tinted by its colour. Content defines them once
// (the product pictures, drawn from each product's look); an image whose picture is not defined shows as
// its plain colour.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Math.h"

namespace rt {

struct PictureShape {
    Vec2 min{0.0f};
    Vec2 max{1.0f};
    Vec4 color{1.0f};
    // Corner rounding, as a fraction of the image's smaller side.
    float roundness = 0.0f;
};

class Pictures {
public:
    static void Define(std::string name, std::vector<PictureShape> shapes);
    // The shapes of a defined picture, or null.
    static const std::vector<PictureShape>* Find(std::string_view name);
};

}  // namespace rt
