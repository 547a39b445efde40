/*
 * Keeps vector drawings in one table by name and works out where their shapes fall on the screen.
 * The factories set a shape's kind and the fields it uses; a placement maps unit-square points
 * through the view window to pixels.
 */
#include "runtime/ui/Pictures.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace rt {
namespace {

// Built on first call, so Define also works during static initialisation. The transparent
// std::less<> lets Find search by string_view without making a string.
std::map<std::string, std::vector<PictureShape>, std::less<>>& Library() {
    static std::map<std::string, std::vector<PictureShape>, std::less<>> pictures;
    return pictures;
}

}  // namespace

PictureShape PictureShape::Rect(const Vec2& min, const Vec2& max, const Vec4& color, float roundness) {
    return {min, max, color, roundness};
}

PictureShape PictureShape::Circle(const Vec2& centre, float radius, const Vec4& color) {
    PictureShape circle{centre - Vec2(radius), centre + Vec2(radius), color};
    circle.kind = ShapeKind::Circle;
    return circle;
}

PictureShape PictureShape::Ring(const Vec2& centre, float radius, float thickness, const Vec4& color) {
    PictureShape ring = Circle(centre, radius, color);
    ring.kind = ShapeKind::Ring;
    ring.thickness = thickness;
    return ring;
}

PictureShape PictureShape::Polygon(std::vector<Vec2> points, const Vec4& color) {
    PictureShape polygon{Vec2(0.0f), Vec2(1.0f), color};
    polygon.kind = ShapeKind::Polygon;
    polygon.points = std::move(points);
    return polygon;
}

PictureShape PictureShape::Line(std::vector<Vec2> points, float thickness, const Vec4& color) {
    PictureShape line = Polygon(std::move(points), color);
    line.kind = ShapeKind::Line;
    line.thickness = thickness;
    return line;
}

Vec2 PicturePlacement::Map(const Vec2& unit) const {
    // With a window from 0.25 to 0.75, unit 0.5 gives 0.25 / 0.5 = 0.5, the rectangle's middle.
    // The window needs a nonzero size on both axes.
    const Vec2 inView = (unit - viewMin) / (viewMax - viewMin);
    const Vec2 centre = min + 0.5f * size;
    const Vec2 fromCentre = min + inView * size - centre;
    if (rotation == 0.0f) return centre + fromCentre;
    // With y down, the usual turn matrix turns clockwise on the screen.
    const float c = std::cos(rotation);
    const float s = std::sin(rotation);
    return centre + Vec2(c * fromCentre.x - s * fromCentre.y, s * fromCentre.x + c * fromCentre.y);
}

float PicturePlacement::Scale() const {
    const Vec2 pixelsPerUnit = size / (viewMax - viewMin);
    // A 200 x 100 rectangle showing a 0.5 x 0.5 window has 400 and 200 pixels per unit, so 200 is
    // used.
    return std::min(pixelsPerUnit.x, pixelsPerUnit.y);
}

bool PicturePlacement::Shows(const PictureShape& shape) const {
    // The bounds test assumes an upright window, so a turned picture keeps all its shapes.
    if (rotation != 0.0f) return true;
    Vec2 low = glm::min(shape.min, shape.max);
    Vec2 high = glm::max(shape.min, shape.max);
    if (shape.kind == ShapeKind::Polygon || shape.kind == ShapeKind::Line) {
        if (shape.points.empty()) return false;
        // The factories leave the box of these kinds at the whole unit square, so the bounds come
        // from the points.
        low = high = shape.points.front();
        for (const Vec2& point : shape.points) {
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
    }
    // A line's stroke reaches half its width past its points (widths are in the picture's units).
    low -= Vec2(0.5f * shape.thickness);
    high += Vec2(0.5f * shape.thickness);
    return low.x < viewMax.x && low.y < viewMax.y && high.x > viewMin.x && high.y > viewMin.y;
}

void Pictures::Define(std::string name, std::vector<PictureShape> shapes) {
    // Redefining a name reuses its map entry: pointers from Find stay valid, references to its old
    // shapes do not.
    Library()[std::move(name)] = std::move(shapes);
}

const std::vector<PictureShape>* Pictures::Find(std::string_view name) {
    const auto found = Library().find(name);
    return found == Library().end() ? nullptr : &found->second;
}

}  // namespace rt
