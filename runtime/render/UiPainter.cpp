/*
 * Translates UI shapes and text from pixels into ImGui draw list commands. Every position, radius,
 * thickness and text size is multiplied by `scale_` on its way to ImGui, and measurements are
 * divided by it on the way back, so callers deal in pixels only. Boxed text goes through
 * BreakLines, then MeasureText and DrawText for each line. The draw list and the font vector are
 * borrowed and must outlive the painter.
 */
#include "runtime/render/UiPainter.h"

#include <imgui.h>

#include <algorithm>

namespace rt {
namespace {

// Packs the colour into 8 bits per channel; ImGui clamps components outside 0 to 1.
ImU32 ToColor(const Vec4& color) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
}

}  // namespace

UiPainter::UiPainter(ImDrawList& drawList, const std::vector<ImFont*>& fonts, float pixelsToUnits)
    : drawList_(&drawList), fonts_(&fonts), scale_(pixelsToUnits) {}

void UiPainter::FillRect(const Vec2& min, const Vec2& max, const Vec4& color, float cornerRadius) {
    drawList_->AddRectFilled(ImVec2(min.x * scale_, min.y * scale_), ImVec2(max.x * scale_, max.y * scale_),
                             ToColor(color), cornerRadius * scale_);
}

void UiPainter::StrokeRect(const Vec2& min, const Vec2& max, const Vec4& color, float thickness,
                           float cornerRadius) {
    drawList_->AddRect(ImVec2(min.x * scale_, min.y * scale_), ImVec2(max.x * scale_, max.y * scale_),
                       ToColor(color), cornerRadius * scale_, 0, thickness * scale_);
}

void UiPainter::FillCircle(const Vec2& centre, float radius, const Vec4& color) {
    drawList_->AddCircleFilled(ImVec2(centre.x * scale_, centre.y * scale_), radius * scale_, ToColor(color));
}

void UiPainter::DrawText(const Vec2& topLeft, std::string_view text, float size, const Vec4& color,
                         float wrapWidth) {
    // ImGui reads a null end as "up to the terminating zero", which an empty view may not have.
    if (text.empty()) return;
    drawList_->AddText(FontFor(size), size * scale_, ImVec2(topLeft.x * scale_, topLeft.y * scale_),
                       ToColor(color), text.data(), text.data() + text.size(), wrapWidth * scale_);
}

Vec2 UiPainter::MeasureText(std::string_view text, float size, float wrapWidth) const {
    // Empty text still takes the height of one line.
    if (text.empty()) return {0.0f, size};
    const ImVec2 units = FontFor(size)->CalcTextSizeA(size * scale_, FLT_MAX, wrapWidth * scale_, text.data(),
                                                      text.data() + text.size());
    return {units.x / scale_, units.y / scale_};
}

void UiPainter::DrawTextInBox(const Vec2& min, const Vec2& max, std::string_view text, float size,
                              const Vec4& color, const Vec2& align, bool wrap) {
    // The returned views point into `text`, so nothing is copied.
    const std::vector<std::string_view> lines = BreakLines(text, size, wrap ? max.x - min.x : 0.0f);
    const float blockHeight = size * static_cast<float>(lines.size());
    // The free height is shared out by align.y: two lines of size 20 in a box 100 high leave 60,
    // so 0.5 starts them 30 below the top. Text taller than the box makes this negative, and the
    // block then sticks out above for any align.y over 0.
    float y = min.y + (max.y - min.y - blockHeight) * align.y;
    for (const std::string_view line : lines) {
        const float width = MeasureText(line, size).x;
        // No wrap width is passed, because the line has already been broken; wrapping again could
        // add rows that `y` does not account for.
        DrawText({min.x + (max.x - min.x - width) * align.x, y}, line, size, color);
        y += size;
    }
}

std::vector<std::string_view> UiPainter::BreakLines(std::string_view text, float size,
                                                    float wrapWidth) const {
    const ImFont* font = FontFor(size);
    // The word wrap call takes a ratio to the font's own size: 16 pixels at scale 1 with a font of
    // size 20 gives 0.8.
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
                // Taking at least one character also guarantees progress; otherwise the loop would
                // never end.
                wrapAt = cursor + 1;
                while (wrapAt < lineEnd && (*wrapAt & 0xC0) == 0x80) ++wrapAt;
            }
            lineEnd = std::min(lineEnd, wrapAt);
        }
        // A newline is consumed and the loop goes on even at the end of the text, so "a\n" gives
        // "a" and an empty line. Empty text gives one empty line.
        if (lineEnd != end && *lineEnd == '\n') {
            lines.emplace_back(cursor, static_cast<std::size_t>(lineEnd - cursor));
            cursor = lineEnd + 1;
            continue;
        }
        // The spaces where a line wraps belong to neither line.
        const char* visibleEnd = lineEnd;
        while (lineEnd != end && visibleEnd > cursor && visibleEnd[-1] == ' ') --visibleEnd;
        // Trailing spaces are trimmed only at a wrap; the last line of the text keeps its own.
        lines.emplace_back(cursor, static_cast<std::size_t>(visibleEnd - cursor));
        cursor = lineEnd;
        while (cursor < end && *cursor == ' ') ++cursor;
        if (cursor == end) return lines;
    }
}

void UiPainter::PushClip(const Vec2& min, const Vec2& max) {
    drawList_->PushClipRect(ImVec2(min.x * scale_, min.y * scale_), ImVec2(max.x * scale_, max.y * scale_),
                            true);
}

void UiPainter::PopClip() {
    drawList_->PopClipRect();
}

// The smallest loaded size at least as large, so glyphs are scaled down rather than blurred up.
ImFont* UiPainter::FontFor(float size) const {
    // Sizes are compared in ImGui units. With fonts of 16, 24 and 48 and scale 1, size 20 picks
    // 24, while size 60 finds none and falls back to 48, scaled up.
    for (ImFont* font : *fonts_) {
        if (font->FontSize >= size * scale_) return font;
    }
    return fonts_->back();
}

}  // namespace rt
