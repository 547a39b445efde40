/*
 * Builds interface widgets out of a few basic pieces. A Placement describes a rectangle by
 * anchors, pivot, offset and size, and Place copies it into a widget's UiRect; panels, texts and
 * icons are made on top of that, and buttons and thumb controls out of those. Anchors are
 * fractions of the parent with (0, 0) at its top left, and y grows downwards. The functions that
 * add an icon to a button find its text by the child name "Label" and move it, so they have to run
 * after the label is made.
 */
#include "content/UiKit.h"

#include <algorithm>

#include "content/Icons.h"
#include "content/Palette.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LookArea.h"
#include "runtime/ui/OnScreenButton.h"
#include "runtime/ui/OnScreenJoystick.h"
#include "runtime/ui/UiRect.h"

namespace content {

namespace {

// The side of an icon at a labelled button's left end, and its gap from the button's edge.
constexpr float kLeadIcon = 60.0f;
// Icon and gap together take 86 from the left of the button; the label gets the rest.
constexpr float kLeadIconGap = 26.0f;
// Shares of a stacked button's height: its icon's side and its gap from the top, its label's height and
// its gap from the bottom.
constexpr float kStackedIconShare = 0.46f;
// The four shares add up to 1: the icon ends at 0.12 + 0.46 = 0.58 of the height, and the label
// starts at 1 - 0.06 - 0.36 = 0.58. Raising one without lowering another makes icon and label
// overlap.
constexpr float kStackedIconTop = 0.12f;
constexpr float kStackedLabelShare = 0.36f;
constexpr float kStackedLabelBottom = 0.06f;

}  // namespace

// One point serves as both anchors and the pivot, so the widget's own corner or middle lands on
// the same point of the parent. With {1, 1} and a negative offset, the widget sits inside the
// bottom right corner.
Placement Placement::At(const rt::Vec2& anchor, const rt::Vec2& offset, const rt::Vec2& size) {
    return {anchor, anchor, anchor, offset, size};
}

// With separate anchors the size is added to the stretch between them, so zero means an exact fit.
Placement Placement::Span(const rt::Vec2& anchorMin, const rt::Vec2& anchorMax) {
    return {anchorMin, anchorMax, rt::Vec2(0.5f), rt::Vec2(0.0f), rt::Vec2(0.0f)};
}

Placement Placement::Inset(float padding) {
    Placement inset = Fill();
    // A negative size shrinks the stretched rectangle: a padding of 12 takes 24 off each
    // dimension, 12 from each side.
    inset.size = rt::Vec2(-2.0f * padding);
    return inset;
}

rt::SceneObject& MakeCanvas(rt::Runtime& runtime, std::string name, int sortOrder) {
    rt::SceneObject& canvas = runtime.CreateObject(std::move(name));
    canvas.Add<rt::Canvas>().sortOrder = sortOrder;
    return canvas;
}

// Can be called again on a widget to move it, as the icon functions do with labels. It keeps the
// existing UiRect and overwrites all five values, so nothing of the earlier placement remains.
rt::UiRect& Place(rt::SceneObject& widget, const Placement& placement) {
    auto* rect = widget.Get<rt::UiRect>();
    if (!rect) rect = &widget.Add<rt::UiRect>();
    rect->anchorMin = placement.anchorMin;
    rect->anchorMax = placement.anchorMax;
    rect->pivot = placement.pivot;
    rect->anchoredPosition = placement.offset;
    rect->size = placement.size;
    return *rect;
}

rt::SceneObject& MakePanel(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                           const Placement& placement, const rt::Vec4& color, bool takesPresses) {
    rt::SceneObject& panel = runtime.CreateObject(std::move(name), parent);
    Place(panel, placement);
    auto& image = panel.Add<rt::Image>();
    image.color = color;
    // When false, presses are not caught by this panel.
    image.raycastTarget = takesPresses;
    return panel;
}

// The panel must already have an Image, as those from MakePanel do; the pointer is used without a
// test. Returns the same panel so that calls can be chained.
rt::SceneObject& RoundPanel(rt::SceneObject& panel, float cornerRadius, float shadow) {
    auto& image = *panel.Get<rt::Image>();
    image.cornerRadius = cornerRadius;
    image.shadow = shadow;
    return panel;
}

rt::Image& MakeIcon(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                    const Placement& placement, std::string_view icon, const rt::Vec4& color) {
    // The pictures have to be defined before one is used by name. This runs for each icon made, so
    // Define has to bear repeated calls.
    icons::Define();
    auto& image = *MakePanel(runtime, parent, std::move(name), placement, color).Get<rt::Image>();
    image.picture = std::string(icon);
    return image;
}

rt::Text& MakeText(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                   const Placement& placement, std::string text, const TextStyle& style) {
    rt::SceneObject& object = runtime.CreateObject(std::move(name), parent);
    Place(object, placement);
    auto& widget = object.Add<rt::Text>();
    widget.text = std::move(text);
    widget.fontSize = style.fontSize;
    widget.color = style.color;
    widget.align = style.align;
    widget.verticalAlign = style.verticalAlign;
    widget.title = style.title;
    return widget;
}

rt::Button& MakeButton(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                       const Placement& placement, std::string label, const rt::Vec4& color, float fontSize,
                       PressEffect::Effect effect) {
    // The panel must take presses, or the Button on it would get none.
    rt::SceneObject& object = MakePanel(runtime, parent, std::move(name), placement, color, true);
    auto& look = *object.Get<rt::Image>();
    look.cornerRadius = ui::kButtonRadius;
    look.shadow = ui::kButtonShadow;
    look.highlight = true;
    // An empty label makes no child at all, which MakeIconButton uses to leave room for its icon.
    // The child's name is what LeadWithIcon and StackIconOverLabel search for.
    if (!label.empty()) {
        MakeText(runtime, &object, "Label", Placement::Fill(), std::move(label),
                 {fontSize, Palette::Ui("white")});
    }
    rt::Button& button = object.Add<rt::Button>();
    PressEffect::AddTo(button, effect);
    return button;
}

rt::Button& MakeIconButton(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                           const Placement& placement, std::string_view icon, const rt::Vec4& color,
                           float iconShare) {
    rt::Button& button = MakeButton(runtime, parent, std::move(name), placement, "", color);
    // Scaled to the shorter side so that the icon fits: a share of 0.6 on a button of 120 by 80
    // gives 48. The placement must carry a real size, since a stretched one holds only the
    // difference from its parent.
    const float side = iconShare * std::min(placement.size.x, placement.size.y);
    MakeIcon(runtime, &button.object(), "Icon", Placement::At({0.5f, 0.5f}, rt::Vec2(0.0f), rt::Vec2(side)),
             icon);
    return button;
}

void LeadWithIcon(rt::Runtime& runtime, rt::SceneObject& button, std::string_view icon) {
    MakeIcon(runtime, &button, "Icon", Placement::At({0.0f, 0.5f}, {kLeadIconGap, 0.0f}, rt::Vec2(kLeadIcon)),
             icon);
    // A button without a label is left with just the icon.
    if (rt::SceneObject* label = button.FindChild("Label")) {
        const float taken = kLeadIconGap + kLeadIcon;
        Placement rest = Placement::Fill();
        // The label becomes 86 narrower and its centre moves half of that to the right, which
        // keeps its right edge in place. On a button 320 wide it then runs from 86 to 320.
        rest.offset.x = 0.5f * taken;
        rest.size.x = -taken;
        Place(*label, rest);
    }
}

void StackIconOverLabel(rt::Runtime& runtime, rt::SceneObject& button, std::string_view icon) {
    // Taken from the button's UiRect, so the button must be placed already, with a fixed height.
    // At 200, the icon is 92 tall and starts at 24, and the label is 72 tall and ends 12 above the
    // bottom.
    const float height = button.Get<rt::UiRect>()->size.y;
    const float side = kStackedIconShare * height;
    MakeIcon(runtime, &button, "Icon",
             Placement::At({0.5f, 0.0f}, {0.0f, kStackedIconTop * height}, rt::Vec2(side)), icon);
    if (rt::SceneObject* label = button.FindChild("Label")) {
        // Both anchors lie on the bottom edge, so the label keeps the button's full width, while
        // its height comes from size.y and grows upwards from the pivot.
        Placement under = Placement::Span({0.0f, 1.0f}, {1.0f, 1.0f});
        under.pivot = {0.5f, 1.0f};
        under.offset.y = -kStackedLabelBottom * height;
        under.size.y = kStackedLabelShare * height;
        Place(*label, under);
    }
}

rt::SceneObject& MakeControlButton(rt::Runtime& runtime, rt::SceneObject* parent, std::string_view buttonName,
                                   const Placement& placement, std::string label, std::string_view icon,
                                   const rt::Vec4& color) {
    // The name serves twice: for the scene object and, below, for the button that OnScreenButton
    // reports.
    rt::SceneObject& object = MakePanel(runtime, parent, std::string(buttonName), placement, color, true);
    // Half the shorter side as radius makes a square button a circle.
    RoundPanel(object, 0.5f * std::min(placement.size.x, placement.size.y), ui::kButtonShadow);
    object.Get<rt::Image>()->highlight = true;
    // Has to come before StackIconOverLabel, which would otherwise find no label to move under the
    // icon.
    MakeText(runtime, &object, "Label", Placement::Fill(), std::move(label), {38.0f, Palette::Ui("white")});
    StackIconOverLabel(runtime, object, icon);
    object.Add<rt::OnScreenButton>().buttonName = std::string(buttonName);
    return object;
}

OnScreenControls MakeOnScreenControls(rt::Runtime& runtime, rt::SceneObject& canvas) {
    // The look area is made first so that the controls made after it lie above it and get their
    // presses before it does.
    OnScreenControls controls;
    // Invisible, yet it takes every press that no widget above it takes: a drag turns the view, a tap is a
    // tap on the world.
    controls.lookArea = &MakePanel(runtime, &canvas, "LookArea", Placement::Fill(), rt::Vec4(0.0f), true);
    controls.lookArea->Add<rt::LookArea>().tapButton = std::string(ui::kTapWorldButton);

    const rt::Vec2 stick(ui::kStick);
    // The stick's base is a plain panel given its picture by hand, so the pictures are defined
    // here without waiting for MakeIcon.
    icons::Define();
    controls.joystick =
        &MakePanel(runtime, &canvas, "Joystick",
                   Placement::At({0.0f, 1.0f}, {ui::kMargin + 32.0f, -ui::kMargin - 32.0f}, stick),
                   rt::Vec4(1.0f), true);
    controls.joystick->Get<rt::Image>()->picture = std::string(icons::kStickBase);
    // The knob rests in the middle at 0.4 of the stick's size.
    rt::Image& knob = MakeIcon(runtime, controls.joystick, "Knob",
                               Placement::At({0.5f, 0.5f}, rt::Vec2(0.0f), stick * 0.4f), icons::kStickKnob);
    // Takes the knob's rectangle, so the knob has to exist by now.
    controls.joystick->Add<rt::OnScreenJoystick>().knob = knob.object().Get<rt::UiRect>();

    const rt::Vec2 thumb(ui::kThumbButton);
    const float gap = 36.0f;
    // Sits one button and a gap above the bottom margin. If the thumb size were 180, its lower
    // edge would be 216 above that margin, and Throw's right edge would end 360 in from the right
    // margin, 180 clear of this button's left edge.
    controls.interact =
        &MakeControlButton(runtime, &canvas, "Interact",
                           Placement::At({1.0f, 1.0f}, {-ui::kMargin, -ui::kMargin - thumb.y - gap}, thumb),
                           "Interact", icons::kInteract, Palette::Ui("button", 0.92f));
    // On the bottom row a whole button's width left of Interact's column, so that a thumb going for
    // Interact does not throw the box by mistake.
    controls.throwButton =
        &MakeControlButton(runtime, &canvas, "Throw",
                           Placement::At({1.0f, 1.0f}, {-ui::kMargin - 2.0f * thumb.x, -ui::kMargin}, thumb),
                           "Throw", icons::kThrow, Palette::Ui("teal", 0.92f));
    return controls;
}

}  // namespace content
