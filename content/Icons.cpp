/*
 * Registers vector pictures with rt::Pictures under fixed names, each built as a list of simple
 * shapes in a unit square whose y runs downward. Define is the way in: it looks for the coin and,
 * if that is missing, runs the group functions, which hand their shape lists to DefineIcon. Shapes
 * paint in list order, so backgrounds and outlines come before what lies on them. Palette colours
 * are read while an icon is being defined, so the palette must be usable by then.
 */
#include "content/Icons.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "runtime/ui/Pictures.h"

namespace content::icons {
namespace {

using rt::PictureShape;
using rt::Vec2;
using rt::Vec4;

// All four components are 1, so a tint multiplied into it comes out as exactly the tint, alpha
// included.
const Vec4 kIconWhite{1.0f};
// The stroke of the line icons, as a share of the icon's side.
constexpr float kIconStroke = 0.12f;

void DefineIcon(std::string_view name, std::vector<PictureShape> shapes) {
    rt::Pictures::Define(std::string(name), std::move(shapes));
}

// Points along a circle's arc from `fromTurn` to `toTurn` (turns clockwise from the top).
std::vector<Vec2> IconArcPoints(const Vec2& centre, float radius, float fromTurn, float toTurn, int steps) {
    std::vector<Vec2> points;
    // Both ends are included, so 10 steps give 11 points. steps must be at least 1, as it is the
    // divisor below.
    for (int i = 0; i <= steps; ++i) {
        const float turn = fromTurn + (toTurn - fromTurn) * static_cast<float>(i) / static_cast<float>(steps);
        const float angle = 2.0f * std::numbers::pi_v<float> * turn;
        // y grows downward, hence the minus: turn 0 gives (0, -1), the top, and turn 0.25 gives
        // (1, 0), the right side.
        points.push_back(centre + radius * Vec2(std::sin(angle), -std::cos(angle)));
    }
    return points;
}

void DefineCoin() {
    // The mustard disc sits 0.05 lower than the coin's face with the same radius, so a thin
    // crescent of it shows below as the coin's edge.
    DefineIcon(kCoin, {PictureShape::Circle({0.5f, 0.55f}, 0.45f, Palette::Ui("mustard")),
                       PictureShape::Circle({0.5f, 0.5f}, 0.45f, Palette::Ui("coin")),
                       PictureShape::Ring({0.5f, 0.5f}, 0.34f, 0.06f, Palette::Ui("mustard")),
                       PictureShape::Rect({0.44f, 0.3f}, {0.56f, 0.7f}, Palette::Ui("mustard"), 0.05f),
                       PictureShape::Circle({0.33f, 0.3f}, 0.07f, Palette::Ui("white", 0.7f))});
}

void DefineStick() {
    DefineIcon(kStickBase, {PictureShape::Circle({0.5f, 0.5f}, 0.5f, Palette::Ui("panel", 0.32f)),
                            PictureShape::Ring({0.5f, 0.5f}, 0.5f, 0.035f, Palette::Ui("cream", 0.7f)),
                            PictureShape::Ring({0.5f, 0.5f}, 0.3f, 0.015f, Palette::Ui("cream", 0.3f))});
    // The first disc is 0.04 lower and 0.02 larger than the cream one, which makes it a soft
    // shadow under the knob.
    DefineIcon(kStickKnob, {PictureShape::Circle({0.5f, 0.54f}, 0.48f, Palette::Ui("panel", 0.25f)),
                            PictureShape::Circle({0.5f, 0.5f}, 0.46f, Palette::Ui("cream", 0.78f)),
                            PictureShape::Ring({0.5f, 0.5f}, 0.46f, 0.06f, Palette::Ui("white", 0.9f)),
                            PictureShape::Circle({0.38f, 0.36f}, 0.12f, Palette::Ui("white", 0.5f))});
}

void DefineMapMarks() {
    // An arrow pointing up, in two convex halves about its notch, over a white outline a size larger.
    const auto arrow = [](float grow, const Vec4& color) {
        // Scales about the centre (0.5, 0.5), so the outline and the fill stay aligned. At 1.16
        // the tip moves from y 0.08 to about 0.013, still inside the unit square; a grow factor of
        // 1.2 would push it out.
        const auto scaled = [grow](Vec2 p) { return Vec2(0.5f) + (p - Vec2(0.5f)) * grow; };
        return std::vector<PictureShape>{
            PictureShape::Polygon({scaled({0.5f, 0.08f}), scaled({0.5f, 0.7f}), scaled({0.18f, 0.9f})},
                                  color),
            PictureShape::Polygon({scaled({0.5f, 0.08f}), scaled({0.82f, 0.9f}), scaled({0.5f, 0.7f})},
                                  color)};
    };
    std::vector<PictureShape> heading = arrow(1.16f, Palette::Ui("white"));
    // The fill goes in after the outline so that it paints over it; the other way round the larger
    // white arrow would hide it.
    for (PictureShape& half : arrow(1.0f, Palette::Ui("denim"))) heading.push_back(std::move(half));
    DefineIcon(kHeading, std::move(heading));
    // A disc in the marker's colour (the image's tint) inside a dark rim, which the tint leaves dark.
    DefineIcon(kMapDot, {PictureShape::Circle({0.5f, 0.5f}, 0.5f, Vec4(0.0f, 0.0f, 0.0f, 0.45f)),
                         PictureShape::Circle({0.5f, 0.5f}, 0.38f, kIconWhite)});
}

void DefineButtonIcons() {
    DefineIcon(kPlus, {PictureShape::Rect({0.42f, 0.15f}, {0.58f, 0.85f}, kIconWhite, 0.06f),
                       PictureShape::Rect({0.15f, 0.42f}, {0.85f, 0.58f}, kIconWhite, 0.06f)});
    // The hands are one polyline bent at the centre, and the small disc covers the bend as a hub.
    DefineIcon(kClock, {PictureShape::Ring({0.5f, 0.5f}, 0.45f, 0.1f, kIconWhite),
                        PictureShape::Line({{0.5f, 0.24f}, {0.5f, 0.5f}, {0.68f, 0.6f}}, 0.09f, kIconWhite),
                        PictureShape::Circle({0.5f, 0.5f}, 0.07f, kIconWhite)});
    DefineIcon(kClose, {PictureShape::Line({{0.22f, 0.22f}, {0.78f, 0.78f}}, kIconStroke, kIconWhite),
                        PictureShape::Line({{0.78f, 0.22f}, {0.22f, 0.78f}}, kIconStroke, kIconWhite)});
    DefineIcon(kBack,
               {PictureShape::Line({{0.2f, 0.5f}, {0.82f, 0.5f}}, kIconStroke, kIconWhite),
                PictureShape::Line({{0.48f, 0.2f}, {0.18f, 0.5f}, {0.48f, 0.8f}}, kIconStroke, kIconWhite)});
    DefineIcon(kPause, {PictureShape::Rect({0.24f, 0.18f}, {0.42f, 0.82f}, kIconWhite, 0.05f),
                        PictureShape::Rect({0.58f, 0.18f}, {0.76f, 0.82f}, kIconWhite, 0.05f)});
    // The second triangle is the first moved right by 0.4, so the first one's tip touches the
    // middle of the second one's left edge.
    DefineIcon(kSpeed, {PictureShape::Polygon({{0.1f, 0.22f}, {0.5f, 0.5f}, {0.1f, 0.78f}}, kIconWhite),
                        PictureShape::Polygon({{0.5f, 0.22f}, {0.9f, 0.5f}, {0.5f, 0.78f}}, kIconWhite)});
    // A finger's tap: a dot in a ring, with a wider ring fading out.
    DefineIcon(kInteract, {PictureShape::Circle({0.5f, 0.5f}, 0.16f, kIconWhite),
                           PictureShape::Ring({0.5f, 0.5f}, 0.3f, 0.07f, kIconWhite),
                           PictureShape::Ring({0.5f, 0.5f}, 0.45f, 0.05f, Vec4(1.0f, 1.0f, 1.0f, 0.5f))});
    // A box flung up and away along an arc.
    std::vector<Vec2> flight = IconArcPoints({0.62f, 0.78f}, 0.42f, -0.24f, 0.06f, 10);
    // The arc runs from about (0.20, 0.75), inside the box, to about (0.78, 0.39), inside the
    // arrowhead, so the three shapes join without gaps. Moving the box or the head means changing
    // the arc's centre, radius or turns too.
    DefineIcon(kThrow, {PictureShape::Rect({0.08f, 0.62f}, {0.34f, 0.88f}, kIconWhite, 0.04f),
                        PictureShape::Line(flight, 0.08f, kIconWhite),
                        PictureShape::Polygon({{0.58f, 0.26f}, {0.86f, 0.36f}, {0.6f, 0.5f}}, kIconWhite)});
    // The translucent dark disc leaves a rim 0.16 wide around the white dot, which keeps the mark
    // visible against bright surroundings.
    DefineIcon(kCrosshair, {PictureShape::Circle({0.5f, 0.5f}, 0.5f, Vec4(0.0f, 0.0f, 0.0f, 0.35f)),
                            PictureShape::Circle({0.5f, 0.5f}, 0.34f, kIconWhite)});
}

void DefineJobIcons() {
    // Everything is one white, so only gaps separate the parts: 0.04 between the load and the cab,
    // while the wheels merge with the body and stick out below it.
    DefineIcon(kTruck,
               {PictureShape::Rect({0.06f, 0.28f}, {0.62f, 0.7f}, kIconWhite, 0.04f),
                PictureShape::Polygon(
                    {{0.66f, 0.4f}, {0.82f, 0.4f}, {0.94f, 0.56f}, {0.94f, 0.7f}, {0.66f, 0.7f}}, kIconWhite),
                PictureShape::Circle({0.24f, 0.76f}, 0.1f, kIconWhite),
                PictureShape::Circle({0.76f, 0.76f}, 0.1f, kIconWhite)});
    DefineIcon(kBin, {PictureShape::Rect({0.16f, 0.2f}, {0.84f, 0.3f}, kIconWhite, 0.03f),
                      PictureShape::Rect({0.4f, 0.1f}, {0.6f, 0.2f}, kIconWhite, 0.03f),
                      PictureShape::Polygon({{0.22f, 0.36f}, {0.78f, 0.36f}, {0.7f, 0.9f}, {0.3f, 0.9f}},
                                            kIconWhite)});
}

}  // namespace

void Define() {
    // The coin stands for the whole set, so a new icon has to be defined before DefineCoin runs.
    if (rt::Pictures::Find(kCoin)) return;
    DefineStick();
    DefineMapMarks();
    DefineButtonIcons();
    DefineJobIcons();
    // Last, as the mark that the rest are defined.
    DefineCoin();
}

}  // namespace content::icons
