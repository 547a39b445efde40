/*
 * Checks how a PicturePlacement carries a picture's coordinates, from 0 to 1 both ways, into a
 * rectangle on the screen, and which shapes it reports as worth drawing. A placement is a corner,
 * a size, an optional window of the picture to show and an optional turn in radians. The tests
 * need no runtime: they build placements and compare results with values worked out by hand.
 */
#include <gtest/gtest.h>

#include "runtime/ui/Pictures.h"

namespace rt::testing {
namespace {

constexpr Vec4 kInk{0, 0, 0, 1};

void ExpectNear(Vec2 actual, Vec2 expected, const char* label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
}

TEST(PicturePlacementTest, MapsTheUnitSquareThroughItsWindowAndTurn) {
    // A 200 x 100 rectangle at (100, 50), its middle at (200, 100).
    const PicturePlacement whole{{100, 50}, {200, 100}};
    ExpectNear(whole.Map({0, 0}), {100, 50}, "the top left corner");
    ExpectNear(whole.Map({1, 1}), {300, 150}, "the bottom right corner");
    // The smaller of 200 and 100, divided by a window of 1.
    EXPECT_FLOAT_EQ(whole.Scale(), 100.0f) << "strokes scale with the smaller side";

    const PicturePlacement window{{100, 50}, {200, 100}, {0.5f, 0.5f}, {1.0f, 1.0f}};
    // (0.75 - 0.5) / 0.5 is half of the window, so the point lands at 100 + 100 = 200 across and
    // 50 + 50 = 100 down.
    ExpectNear(window.Map({0.75f, 0.75f}), {200, 100}, "the window's middle fills the rectangle's");
    ExpectNear(window.Map({0.5f, 0.5f}), {100, 50}, "the window's corner at the rectangle's");
    EXPECT_FLOAT_EQ(window.Scale(), 200.0f) << "half the picture across: twice the scale";

    const PicturePlacement turned{{100, 50}, {200, 100}, Vec2(0.0f), Vec2(1.0f), 1.5707963f};
    // Without the turn the point is at (200, 50), 50 pixels above the middle; turned, it is 50
    // pixels to the right of it. The turn happens in pixels: done in the unit square, it would be
    // stretched to (300, 100).
    ExpectNear(turned.Map({0.5f, 0.0f}), {250, 100}, "a quarter turn clockwise: the top points right");
    ExpectNear(turned.Map({0.5f, 0.5f}), {200, 100}, "the middle stays");
}

TEST(PicturePlacementTest, ShowsOnlyShapesThatReachIntoItsWindow) {
    // The window over the picture's middle, from 0.4 to 0.6 both ways.
    const PicturePlacement window{{0, 0}, {100, 100}, Vec2(0.4f), Vec2(0.6f)};
    // The circle at 0.8 begins at 0.7, below the window's end at 0.6, while the one at 0.65 begins
    // at 0.55 and reaches in. Half of a line's width counts as well: 0.37 + 0.04 = 0.41 is past
    // the window's start at 0.4, but 0.3 + 0.04 is not.
    const struct {
        const char* label;
        PictureShape shape;
        bool shown;
    } cases[] = {
        {"a rectangle inside", PictureShape::Rect(Vec2(0.45f), Vec2(0.55f), kInk), true},
        {"a rectangle across the edge", PictureShape::Rect({0.3f, 0.45f}, {0.42f, 0.5f}, kInk), true},
        {"a rectangle left of it", PictureShape::Rect({0.1f, 0.45f}, {0.3f, 0.5f}, kInk), false},
        {"a rectangle round it all", PictureShape::Rect(Vec2(0.0f), Vec2(1.0f), kInk), true},
        {"a circle below it", PictureShape::Circle({0.5f, 0.8f}, 0.1f, kInk), false},
        {"a circle reaching in", PictureShape::Circle({0.5f, 0.65f}, 0.1f, kInk), true},
        {"a polygon above it", PictureShape::Polygon({{0.4f, 0.1f}, {0.6f, 0.1f}, {0.5f, 0.3f}}, kInk),
         false},
        {"a polygon with one corner in",
         PictureShape::Polygon({{0.1f, 0.1f}, {0.45f, 0.45f}, {0.1f, 0.3f}}, kInk), true},
        {"a line whose stroke reaches in", PictureShape::Line({{0.3f, 0.37f}, {0.7f, 0.37f}}, 0.08f, kInk),
         true},
        {"a line whose stroke stays out", PictureShape::Line({{0.3f, 0.3f}, {0.7f, 0.3f}}, 0.08f, kInk),
         false},
    };
    for (const auto& c : cases) EXPECT_EQ(window.Shows(c.shape), c.shown) << c.label;

    // The same circle is left out by the unturned window above. With a turn the bounds no longer
    // line up with the rectangle, so the shape is kept.
    PicturePlacement turned = window;
    turned.rotation = 0.5f;
    EXPECT_TRUE(turned.Shows(PictureShape::Circle({0.5f, 0.8f}, 0.1f, kInk)))
        << "a turned picture draws it all";
}

}  // namespace
}  // namespace rt::testing
