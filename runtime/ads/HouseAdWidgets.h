#pragma once
// Builders of the widgets the house ads and the consent form are drawn with, in reference pixels of a
// 1920 x 1080 canvas that matches the screen height.

#include <string>
#include <string_view>

#include "runtime/core/Math.h"
#include "runtime/core/Runtime.h"
#include "runtime/ui/Text.h"

namespace rt {

class Button;

// Where a widget sits in its parent: its pivot at `anchor` (fractions of the parent), moved by `offset`.
struct WidgetPlace {
    Vec2 anchor{0.5f};
    Vec2 pivot{0.5f};
    Vec2 offset{0.0f};
    Vec2 size{100.0f};
};

namespace house_widgets {

inline const Vec4 kBadgeColour{1.0f, 0.8f, 0.15f, 1.0f};
inline const Vec4 kInk{0.08f, 0.08f, 0.1f, 1.0f};
inline const Vec4 kPaper{0.97f, 0.96f, 0.92f, 1.0f};

// A root object with a canvas drawn at `sortOrder`, kept across scene loads.
SceneObject& MakeLayer(Runtime& runtime, const std::string& name, int sortOrder);
// A coloured rectangle filling its parent; it takes presses, so it shields what lies below.
SceneObject& MakeBackdrop(SceneObject& parent, const std::string& name, const Vec4& colour);
// A coloured rectangle at a place; `takesPresses` false lets presses through to its parent.
SceneObject& MakeBox(SceneObject& parent, const std::string& name, const WidgetPlace& place,
                     const Vec4& colour, bool takesPresses = true);
// A text filling its parent.
Text& MakeLabel(SceneObject& parent, const std::string& name, std::string_view text, float fontSize,
                HorizontalAlign align = HorizontalAlign::Center, const Vec4& colour = kInk);
// A button with a centred label (the label's text object is named "Label").
Button& MakeButton(SceneObject& parent, const std::string& name, std::string_view label,
                   const WidgetPlace& place, const Vec4& colour);
// The yellow "Ad" mark every house ad carries, at the top left of `parent`.
void MakeAdBadge(SceneObject& parent, float height);

}  // namespace house_widgets
}  // namespace rt
