#pragma once
// Draws the game's UI over the scene: rectangles, circles and text in screen pixels (origin at the top
// left, as rt::Screen measures), colours as linear RGBA from 0 to 1. Text uses the UI font (DejaVu Sans)
// at the nearest loaded size. Valid only during the frame that handed it out.

#include <string_view>
#include <vector>

#include "runtime/core/Math.h"

struct ImDrawList;
struct ImFont;

namespace rt {

class UiPainter {
public:
    // `fonts` (at least one) are sorted by size, smallest first; `pixelsToUnits` turns drawable pixels into
    // ImGui units.
    UiPainter(ImDrawList& drawList, const std::vector<ImFont*>& fonts, float pixelsToUnits);

    void FillRect(const Vec2& min, const Vec2& max, const Vec4& color, float cornerRadius = 0.0f);
    void StrokeRect(const Vec2& min, const Vec2& max, const Vec4& color, float thickness = 1.0f,
                    float cornerRadius = 0.0f);
    void FillCircle(const Vec2& centre, float radius, const Vec4& color);
    // Text with its top left corner at `topLeft`, `size` pixels high; wraps at `wrapWidth` pixels when above
    // 0.
    void DrawText(const Vec2& topLeft, std::string_view text, float size, const Vec4& color,
                  float wrapWidth = 0.0f);
    // The size in pixels that DrawText would cover.
    Vec2 MeasureText(std::string_view text, float size, float wrapWidth = 0.0f) const;
    // Text inside a box: broken into lines at newlines (and at the box's width with `wrap`), each line
    // placed across by align.x (0 left, 0.5 centred, 1 right) and the block placed down by align.y.
    void DrawTextInBox(const Vec2& min, const Vec2& max, std::string_view text, float size, const Vec4& color,
                       const Vec2& align, bool wrap);
    // The lines DrawTextInBox draws: split at newlines and, when wrapWidth is above 0, at that many pixels.
    std::vector<std::string_view> BreakLines(std::string_view text, float size, float wrapWidth) const;
    // Keeps what follows inside the rectangle (within the current clip) until the matching PopClip.
    void PushClip(const Vec2& min, const Vec2& max);
    void PopClip();

private:
    ImFont* FontFor(float size) const;

    ImDrawList* drawList_;
    const std::vector<ImFont*>* fonts_;
    float scale_;
};

}  // namespace rt
