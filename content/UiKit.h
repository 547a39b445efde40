#pragma once
// The interface kit: canvases, panels, texts, labelled buttons and the on-screen controls, laid out in
// reference pixels of a 1920 x 1080 canvas that matches the screen's height, so every widget keeps its
// size in thumbs on any landscape phone. Widgets pin to corners and edges; the reference width grows with
// wider screens (2400 at 20:9) and is never below 1920 for 16:9.

#include <string>
#include <string_view>

#include "effects/PressEffect.h"
#include "runtime/core/Math.h"
#include "runtime/core/Runtime.h"
#include "runtime/ui/Text.h"

namespace rt {
class Button;
class UiRect;
}  // namespace rt

namespace content {

namespace ui {
// A tappable control: at least 150 reference pixels (100 pixels on a 720-line screen).
inline constexpr float kButton = 150.0f;
// The on-screen thumb controls.
inline constexpr float kThumbButton = 180.0f;
inline constexpr float kStick = 340.0f;
// Distance kept from the screen's edges.
inline constexpr float kMargin = 48.0f;
// The input button of a tap on the look area, that is on the world behind the widgets: the interactor
// interacts with the object tapped.
inline constexpr std::string_view kTapWorldButton = "TapWorld";
// The look of panels and buttons: their corners' radius and how far their shadows spread.
inline constexpr float kPanelRadius = 28.0f;
inline constexpr float kPanelShadow = 22.0f;
inline constexpr float kButtonRadius = 26.0f;
inline constexpr float kButtonShadow = 8.0f;
}  // namespace ui

// Where a widget sits in its parent. Anchors are fractions of the parent (x right, y down); the widget's
// pivot (a fraction of its own size) sits at the anchor point moved by `offset` reference pixels.
struct Placement {
    rt::Vec2 anchorMin{0.5f};
    rt::Vec2 anchorMax{0.5f};
    rt::Vec2 pivot{0.5f};
    rt::Vec2 offset{0.0f};
    rt::Vec2 size{100.0f};

    // Pinned to a point of the parent with the same point of the widget: At({1, 1}, {-48, -48}, size) sits
    // in the bottom right corner, 48 pixels in.
    static Placement At(const rt::Vec2& anchor, const rt::Vec2& offset, const rt::Vec2& size);
    // Covering the part of the parent between two anchor points.
    static Placement Span(const rt::Vec2& anchorMin, const rt::Vec2& anchorMax);
    static Placement Fill() { return Span(rt::Vec2(0.0f), rt::Vec2(1.0f)); }
    // Filling the parent but `padding` reference pixels in from each edge.
    static Placement Inset(float padding);
};

struct TextStyle {
    float fontSize = 40.0f;
    rt::Vec4 color{1.0f};
    rt::HorizontalAlign align = rt::HorizontalAlign::Center;
    rt::VerticalAlign verticalAlign = rt::VerticalAlign::Middle;
    // In the titles' rounded bold face.
    bool title = false;

    // Centred in the titles' face.
    static TextStyle Title(float fontSize, const rt::Vec4& color) {
        return {fontSize, color, rt::HorizontalAlign::Center, rt::VerticalAlign::Middle, true};
    }
};

rt::SceneObject& MakeCanvas(rt::Runtime& runtime, std::string name, int sortOrder = 0);
rt::UiRect& Place(rt::SceneObject& widget, const Placement& placement);
// A coloured rectangle. Panels that only show something let presses through to what lies below.
rt::SceneObject& MakePanel(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                           const Placement& placement, const rt::Vec4& color, bool takesPresses = false);
// Gives a panel the interface's look, rounded corners and a soft shadow; returns the panel.
rt::SceneObject& RoundPanel(rt::SceneObject& panel, float cornerRadius = ui::kPanelRadius,
                            float shadow = ui::kPanelShadow);
rt::Text& MakeText(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                   const Placement& placement, std::string text, const TextStyle& style = {});
// One of the interface's icons (content/Icons.h) tinted by `color`; it never takes presses.
rt::Image& MakeIcon(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                    const Placement& placement, std::string_view icon,
                    const rt::Vec4& color = rt::Vec4(1.0f));
// A button with a label that fills it (none when `label` is empty), answering each press with `effect`. It
// has rounded corners, a lighter top and a small shadow.
rt::Button& MakeButton(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                       const Placement& placement, std::string label, const rt::Vec4& color,
                       float fontSize = 44.0f, PressEffect::Effect effect = PressEffect::Effect::ScaleDown);
// A button showing `icon` in its middle, `iconShare` of its smaller side across.
rt::Button& MakeIconButton(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                           const Placement& placement, std::string_view icon, const rt::Vec4& color,
                           float iconShare = 0.55f);
// Puts `icon` at the left end of a labelled button and its label in the rest (Back, Close).
void LeadWithIcon(rt::Runtime& runtime, rt::SceneObject& button, std::string_view icon);
// Puts `icon` in the upper part of a labelled button and its label under it (the thumb controls).
void StackIconOverLabel(rt::Runtime& runtime, rt::SceneObject& button, std::string_view icon);
// A thumb control that holds the input's named button ("Interact", "Throw") while pressed; the object is
// named after the button. It is round, with `icon` over its label.
rt::SceneObject& MakeControlButton(rt::Runtime& runtime, rt::SceneObject* parent, std::string_view buttonName,
                                   const Placement& placement, std::string label, std::string_view icon,
                                   const rt::Vec4& color);

struct OnScreenControls {
    rt::SceneObject* lookArea = nullptr;
    rt::SceneObject* joystick = nullptr;
    rt::SceneObject* interact = nullptr;
    rt::SceneObject* throwButton = nullptr;
};
// The thumb controls on `canvas`: the look area over the whole screen (a tap on it presses
// ui::kTapWorldButton), the round stick with its knob in the bottom left corner and the "Interact" and
// "Throw" buttons in the bottom right one. Make them first on a canvas so that every later widget lies above
// the look area.
OnScreenControls MakeOnScreenControls(rt::Runtime& runtime, rt::SceneObject& canvas);

}  // namespace content
