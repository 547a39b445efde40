#pragma once
// Draws the game's UI over the scene: rectangles, circles, polygons, lines, pictures and text in screen
// pixels (origin at the top left, as rt::Screen measures), colours as linear RGBA from 0 to 1. Text uses
// the body face (DejaVu Sans) or the titles' face (Comfortaa Bold) at the nearest loaded size. Valid only
// during the frame that handed it out.

#include <string_view>
#include <vector>

#include "runtime/core/Math.h"
#include "runtime/ui/Pictures.h"

struct ImDrawList;
struct ImFont;

namespace rt {

enum class FontFace { Body, Title };

class UiPainter {
public:
    // Each list of fonts is sorted by size, smallest first; `bodyFonts` has at least one, and texts in the
    // titles' face use the body's when `titleFonts` is empty. `pixelsToUnits` turns drawable pixels into
    // ImGui units.
    UiPainter(ImDrawList& drawList, const std::vector<ImFont*>& bodyFonts,
              const std::vector<ImFont*>& titleFonts, float pixelsToUnits);

    void FillRect(const Vec2& min, const Vec2& max, const Vec4& color, float cornerRadius = 0.0f);
    void StrokeRect(const Vec2& min, const Vec2& max, const Vec4& color, float thickness = 1.0f,
                    float cornerRadius = 0.0f);
    // A soft shadow around a rounded rectangle: rings of translucent outline, each wider and lighter,
    // spreading `spread` pixels past it and falling a little below. `alpha` is the darkest ring's.
    void DropShadow(const Vec2& min, const Vec2& max, float cornerRadius, float spread, float alpha);
    // A lighter band over the upper part of a rounded rectangle, as light from above.
    void Highlight(const Vec2& min, const Vec2& max, float cornerRadius, float alpha);
    void FillCircle(const Vec2& centre, float radius, const Vec4& color);
    // A ring whose outer edge is the circle of `radius`.
    void StrokeCircle(const Vec2& centre, float radius, const Vec4& color, float thickness);
    // A convex polygon through its corners in order.
    void FillPolygon(const std::vector<Vec2>& corners, const Vec4& color);
    // A line through the points, open at its ends.
    void StrokeLine(const std::vector<Vec2>& points, const Vec4& color, float thickness);
    // A picture's shapes at their placement, each shape's colour times `tint`. A turned rectangle loses
    // its rounding.
    void DrawPicture(const std::vector<PictureShape>& shapes, const PicturePlacement& placement,
                     const Vec4& tint);
    // The face that later texts use.
    void SetFace(FontFace face) { face_ = face; }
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
    void DrawShape(const PictureShape& shape, const PicturePlacement& placement, const Vec4& color);

    ImDrawList* drawList_;
    const std::vector<ImFont*>* bodyFonts_;
    const std::vector<ImFont*>* titleFonts_;
    float scale_;
    FontFace face_ = FontFace::Body;
};

}  // namespace rt
