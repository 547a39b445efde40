#pragma once
// Pictures by name for Image widgets: flat vector drawings laid out in the unit square (x right, y down),
// fitted to the image's rectangle and tinted by its colour. Content defines them once (the product
// pictures drawn from each product's look, the interface's icons, the minimap's street plan); an image
// whose picture is not defined shows as its plain colour.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Math.h"

namespace rt {

enum class ShapeKind { Rect, Circle, Ring, Polygon, Line };

struct PictureShape {
    // Rect: its corners. Circle and ring: the box they are inscribed in, round whatever the image's shape.
    Vec2 min{0.0f};
    Vec2 max{1.0f};
    Vec4 color{1.0f};
    // Corner rounding, as a fraction of the image's smaller side.
    float roundness = 0.0f;
    ShapeKind kind = ShapeKind::Rect;
    // Ring and line: the stroke's width, as a fraction of the image's smaller side.
    float thickness = 0.0f;
    // Polygon: its corners in order (convex). Line: the points it runs through.
    std::vector<Vec2> points{};

    static PictureShape Rect(const Vec2& min, const Vec2& max, const Vec4& color, float roundness = 0.0f);
    // `radius` in units of the unit square, like `centre`.
    static PictureShape Circle(const Vec2& centre, float radius, const Vec4& color);
    static PictureShape Ring(const Vec2& centre, float radius, float thickness, const Vec4& color);
    static PictureShape Polygon(std::vector<Vec2> points, const Vec4& color);
    static PictureShape Line(std::vector<Vec2> points, float thickness, const Vec4& color);
};

// Where a picture lands on the screen: the image's rectangle (pixels), the part of the picture that fills
// it (a window of the unit square; the whole by default) and its turn about the rectangle's centre.
struct PicturePlacement {
    Vec2 min{0.0f};
    Vec2 size{1.0f};
    Vec2 viewMin{0.0f};
    Vec2 viewMax{1.0f};
    // Radians, clockwise on the screen.
    float rotation = 0.0f;

    // The screen point of a point of the unit square.
    Vec2 Map(const Vec2& unit) const;
    // Pixels per unit of the picture along the rectangle's smaller side: the scale of radii and strokes.
    float Scale() const;
    // Whether any of the shape can show in the rectangle: false for one wholly outside the window of an
    // unturned picture (a map's plan draws only what lies near the player).
    bool Shows(const PictureShape& shape) const;
};

class Pictures {
public:
    static void Define(std::string name, std::vector<PictureShape> shapes);
    // The shapes of a defined picture, or null.
    static const std::vector<PictureShape>* Find(std::string_view name);
};

}  // namespace rt
