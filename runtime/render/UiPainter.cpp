/*
 * Turns shapes, pictures and text given in screen pixels into calls on an ImGui draw list,
 * multiplying positions and lengths by scale_ as it hands them over. The compound drawings
 * (shadow, highlight, pictures, boxed text) are built from the simple ones and pass them pixels,
 * so the scale is applied once. Text is measured, broken and drawn with the font FontFor picks for
 * the current face_, so the face must not change between measuring and drawing. Later calls cover
 * earlier ones.
 */
#include "runtime/render/UiPainter.h"

#include <imgui.h>

#include <algorithm>

namespace rt {
namespace {

// The layers of a drop shadow, and how far below its rectangle the shadow falls, as a share of its spread.
constexpr int kShadowLayers = 3;
// With a spread of 12 pixels the shadow sits 6 pixels lower than its rectangle.
constexpr float kShadowDrop = 0.5f;
// The share of a rectangle's height that its highlight covers, from the top.
constexpr float kHighlightShare = 0.45f;

// ImGui clamps each channel to 0 to 1 before packing it into 8 bits, so a tint that pushes a
// channel to 1.5 draws as 1.
ImU32 ToColor(const Vec4& color) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
}

// The result is still in screen pixels: FillPolygon and StrokeLine apply scale_ through
// PainterUnits, so scaling here too would apply it twice.
std::vector<Vec2> PlacedPoints(const std::vector<Vec2>& points, const PicturePlacement& placement) {
    std::vector<Vec2> placed;
    placed.reserve(points.size());
    for (const Vec2& point : points) placed.push_back(placement.Map(point));
    return placed;
}

std::vector<ImVec2> PainterUnits(const std::vector<Vec2>& points, float scale) {
    std::vector<ImVec2> units;
    units.reserve(points.size());
    for (const Vec2& point : points) units.emplace_back(point.x * scale, point.y * scale);
    return units;
}

}  // namespace

// Keeps pointers to the draw list and both font lists, not copies, so all three must outlive the
// painter.
UiPainter::UiPainter(ImDrawList& drawList, const std::vector<ImFont*>& bodyFonts,
                     const std::vector<ImFont*>& titleFonts, float pixelsToUnits)
    : drawList_(&drawList), bodyFonts_(&bodyFonts), titleFonts_(&titleFonts), scale_(pixelsToUnits) {}

void UiPainter::FillRect(const Vec2& min, const Vec2& max, const Vec4& color, float cornerRadius) {
    drawList_->AddRectFilled(ImVec2(min.x * scale_, min.y * scale_), ImVec2(max.x * scale_, max.y * scale_),
                             ToColor(color), cornerRadius * scale_);
}

void UiPainter::StrokeRect(const Vec2& min, const Vec2& max, const Vec4& color, float thickness,
                           float cornerRadius) {
    drawList_->AddRect(ImVec2(min.x * scale_, min.y * scale_), ImVec2(max.x * scale_, max.y * scale_),
                       ToColor(color), cornerRadius * scale_, 0, thickness * scale_);
}

// The rectangle has to be drawn after its shadow, because the bottom band starts cornerRadius
// above the lower edge and so reaches under it. For a lower edge at 100, a radius of 8 and a
// spread of 12, the band runs from 92 to 106.
void UiPainter::DropShadow(const Vec2& min, const Vec2& max, float cornerRadius, float spread, float alpha) {
    // Rings around the rectangle, darker nearer it, and nothing under it (the rectangle covers that): a
    // soft edge for the pixels of its outline only, which keeps the interface cheap to fill.
    const Vec2 drop(0.0f, spread * kShadowDrop);
    // The band the drop uncovers below the rectangle, darkest.
    FillRect({min.x, std::max(min.y, max.y - cornerRadius)}, max + drop, {0.0f, 0.0f, 0.0f, alpha},
             cornerRadius);
    const float ring = spread / kShadowLayers;
    for (int layer = 1; layer <= kShadowLayers; ++layer) {
        // An outline is centred on its path, so the path runs through the middle of its ring. With
        // a spread of 12 the rings are 4 wide at distances 2, 6 and 10, and cover 0 to 4, 4 to 8
        // and 8 to 12 without overlapping.
        const float middle = ring * (static_cast<float>(layer) - 0.5f);
        // An alpha of 0.3 gives 0.3, 0.2 and 0.1 from the inside out. Without the cast the
        // division would be in integers, 0 for each layer, and the shadow would not fade.
        const float layerAlpha = alpha * (1.0f - static_cast<float>(layer - 1) / kShadowLayers);
        // The corner radius grows with the distance, which keeps the rings' corners concentric
        // with the rectangle's.
        StrokeRect(min - Vec2(middle) + drop, max + Vec2(middle) + drop, {0.0f, 0.0f, 0.0f, layerAlpha}, ring,
                   cornerRadius + middle);
    }
}

void UiPainter::Highlight(const Vec2& min, const Vec2& max, float cornerRadius, float alpha) {
    // The rectangle's own shape cut off at two heights, the upper band over the lower, so the light keeps
    // to its rounding and fades down rather than ending in one edge.
    PushClip(min, {max.x, min.y + (max.y - min.y) * kHighlightShare});
    // Filling just the clipped part would round its lower corners as well. On a rectangle 40
    // pixels high the clip ends 18 pixels down.
    FillRect(min, max, {1.0f, 1.0f, 1.0f, alpha}, cornerRadius);
    PopClip();
}

void UiPainter::FillCircle(const Vec2& centre, float radius, const Vec4& color) {
    drawList_->AddCircleFilled(ImVec2(centre.x * scale_, centre.y * scale_), radius * scale_, ToColor(color));
}

void UiPainter::StrokeCircle(const Vec2& centre, float radius, const Vec4& color, float thickness) {
    // The path is moved in by half the thickness to keep the outer edge at `radius`: radius 10 and
    // thickness 2 put the path at 9 and cover 8 to 10. The 0 lets ImGui choose the number of
    // segments from the radius.
    drawList_->AddCircle(ImVec2(centre.x * scale_, centre.y * scale_), (radius - 0.5f * thickness) * scale_,
                         ToColor(color), 0, thickness * scale_);
}

void UiPainter::FillPolygon(const std::vector<Vec2>& corners, const Vec4& color) {
    const std::vector<ImVec2> units = PainterUnits(corners, scale_);
    drawList_->AddConvexPolyFilled(units.data(), static_cast<int>(units.size()), ToColor(color));
}

void UiPainter::StrokeLine(const std::vector<Vec2>& points, const Vec4& color, float thickness) {
    const std::vector<ImVec2> units = PainterUnits(points, scale_);
    drawList_->AddPolyline(units.data(), static_cast<int>(units.size()), ToColor(color), ImDrawFlags_None,
                           thickness * scale_);
}

void UiPainter::DrawPicture(const std::vector<PictureShape>& shapes, const PicturePlacement& placement,
                            const Vec4& tint) {
    // The list's order is the stacking order: a later shape covers an earlier one.
    for (const PictureShape& shape : shapes) {
        if (placement.Shows(shape)) DrawShape(shape, placement, shape.color * tint);
    }
}

void UiPainter::DrawShape(const PictureShape& shape, const PicturePlacement& placement, const Vec4& color) {
    const float unit = placement.Scale();
    const Vec2 centre = placement.Map(0.5f * (shape.min + shape.max));
    // The size is taken without its sign, so a shape with min and max swapped still gets a
    // positive radius.
    const Vec2 boxSize = glm::abs(shape.max - shape.min) * unit;
    // Circles and rings fit the shorter side: a box of 4 by 2 at a scale of 10 gives a radius of
    // 10.
    const float radius = 0.5f * std::min(boxSize.x, boxSize.y);
    switch (shape.kind) {
        case ShapeKind::Rect:
            if (placement.rotation == 0.0f) {
                FillRect(placement.Map(shape.min), placement.Map(shape.max), color, shape.roundness * unit);
            } else {
                // AddRectFilled can draw upright rectangles only, so a turned one becomes a
                // polygon. Its corners must go round the outline in turn, or the sides would
                // cross.
                FillPolygon(
                    PlacedPoints(
                        {shape.min, {shape.max.x, shape.min.y}, shape.max, {shape.min.x, shape.max.y}},
                        placement),
                    color);
            }
            return;
        case ShapeKind::Circle:
            FillCircle(centre, radius, color);
            return;
        case ShapeKind::Ring:
            StrokeCircle(centre, radius, color, shape.thickness * unit);
            return;
        case ShapeKind::Polygon:
            FillPolygon(PlacedPoints(shape.points, placement), color);
            return;
        case ShapeKind::Line:
            StrokeLine(PlacedPoints(shape.points, placement), color, shape.thickness * unit);
            return;
    }
}

void UiPainter::DrawText(const Vec2& topLeft, std::string_view text, float size, const Vec4& color,
                         float wrapWidth) {
    // ImGui reads a null end as "up to the terminating zero", which an empty view may not have.
    if (text.empty()) return;
    // The font supplies the glyphs, while the size passed beside it sets the drawn height, so both
    // must come from the same `size`.
    drawList_->AddText(FontFor(size), size * scale_, ImVec2(topLeft.x * scale_, topLeft.y * scale_),
                       ToColor(color), text.data(), text.data() + text.size(), wrapWidth * scale_);
}

Vec2 UiPainter::MeasureText(std::string_view text, float size, float wrapWidth) const {
    // One line high, like the single empty line that BreakLines returns for empty text.
    if (text.empty()) return {0.0f, size};
    // FLT_MAX sets no limit on the width. The result is in ImGui units and is divided by scale_ to
    // get back to pixels.
    const ImVec2 units = FontFor(size)->CalcTextSizeA(size * scale_, FLT_MAX, wrapWidth * scale_, text.data(),
                                                      text.data() + text.size());
    return {units.x / scale_, units.y / scale_};
}

void UiPainter::DrawTextInBox(const Vec2& min, const Vec2& max, std::string_view text, float size,
                              const Vec4& color, const Vec2& align, bool wrap) {
    const std::vector<std::string_view> lines = BreakLines(text, size, wrap ? max.x - min.x : 0.0f);
    const float blockHeight = size * static_cast<float>(lines.size());
    // The free height is shared out by align.y: two lines of 20 in a box 100 high leave 60, so 0.5
    // starts them 30 down. A block taller than the box makes this negative and sticks out, as
    // nothing here clips it.
    float y = min.y + (max.y - min.y - blockHeight) * align.y;
    for (const std::string_view line : lines) {
        const float width = MeasureText(line, size).x;
        DrawText({min.x + (max.x - min.x - width) * align.x, y}, line, size, color);
        y += size;
    }
}

// Takes one line per round, ending at the next newline or earlier where the width runs out. If
// "apple" fits but "red apple" does not, "red apple\nfig" gives "red", "apple" and "fig". The
// views point into `text`, which must outlive them, and there is at least one line even for empty
// text.
std::vector<std::string_view> UiPainter::BreakLines(std::string_view text, float size,
                                                    float wrapWidth) const {
    const ImFont* font = FontFor(size);
    // The wrap call wants a factor on the font's loaded size: 24 pixels at a scale_ of 0.5 are 12
    // units, which is 0.75 of a font loaded at 16.
    const float fontScale = size * scale_ / font->FontSize;
    const char* cursor = text.data();
    const char* const end = text.data() + text.size();
    std::vector<std::string_view> lines;
    for (;;) {
        const char* lineEnd = std::find(cursor, end, '\n');
        if (wrapWidth > 0.0f && cursor < lineEnd) {
            const char* wrapAt = font->CalcWordWrapPositionA(fontScale, cursor, lineEnd, wrapWidth * scale_);
            // A box narrower than one character still takes one per line (a whole UTF-8 sequence).
            if (wrapAt <= cursor) {
                // The cursor has to move on here, or the loop would add empty lines without end.
                wrapAt = cursor + 1;
                while (wrapAt < lineEnd && (*wrapAt & 0xC0) == 0x80) ++wrapAt;
            }
            lineEnd = std::min(lineEnd, wrapAt);
        }
        // The newline is skipped and belongs to no line. Going round again even at the end of the
        // text makes "a\n" two lines, "a" and an empty one.
        if (lineEnd != end && *lineEnd == '\n') {
            lines.emplace_back(cursor, static_cast<std::size_t>(lineEnd - cursor));
            cursor = lineEnd + 1;
            continue;
        }
        // The spaces where a line wraps belong to neither line.
        const char* visibleEnd = lineEnd;
        while (lineEnd != end && visibleEnd > cursor && visibleEnd[-1] == ' ') --visibleEnd;
        lines.emplace_back(cursor, static_cast<std::size_t>(visibleEnd - cursor));
        cursor = lineEnd;
        while (cursor < end && *cursor == ' ') ++cursor;
        if (cursor == end) return lines;
    }
}

void UiPainter::PushClip(const Vec2& min, const Vec2& max) {
    // Passing true intersects with the clip in force: 0 to 100 followed by 50 to 150 leaves 50 to
    // 100.
    drawList_->PushClipRect(ImVec2(min.x * scale_, min.y * scale_), ImVec2(max.x * scale_, max.y * scale_),
                            true);
}

void UiPainter::PopClip() {
    drawList_->PopClipRect();
}

// The smallest loaded size at least as large, so glyphs are scaled down rather than blurred up.
ImFont* UiPainter::FontFor(float size) const {
    const std::vector<ImFont*>& fonts =
        face_ == FontFace::Title && !titleFonts_->empty() ? *titleFonts_ : *bodyFonts_;
    // Relies on the list running from small to large. With fonts of 16, 24 and 32, a size of 40 at
    // a scale_ of 0.5 needs 20 and takes 24.
    for (ImFont* font : fonts) {
        if (font->FontSize >= size * scale_) return font;
    }
    // Larger than any loaded size: the biggest font is scaled up. The list must not be empty.
    return fonts.back();
}

}  // namespace rt
