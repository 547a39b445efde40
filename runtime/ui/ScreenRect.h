#pragma once
// A rectangle on the screen in pixels: origin at the top left, y down.

#include "runtime/core/Math.h"

namespace rt {

struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Left and top edges inside, right and bottom edges outside.
    bool Contains(const Vec2& point) const {
        return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
    }
    // The overlap of both; zero-sized when they do not overlap.
    ScreenRect Intersect(const ScreenRect& other) const {
        const Vec2 low = glm::max(min(), other.min());
        const Vec2 high = glm::max(low, glm::min(max(), other.max()));
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace rt
