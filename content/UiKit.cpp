#include "content/UiKit.h"

#include "content/Palette.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LookArea.h"
#include "runtime/ui/OnScreenButton.h"
#include "runtime/ui/OnScreenJoystick.h"
#include "runtime/ui/UiRect.h"

namespace content {

Placement Placement::At(const rt::Vec2& anchor, const rt::Vec2& offset, const rt::Vec2& size) {
    return {anchor, anchor, anchor, offset, size};
}

Placement Placement::Span(const rt::Vec2& anchorMin, const rt::Vec2& anchorMax) {
    return {anchorMin, anchorMax, rt::Vec2(0.5f), rt::Vec2(0.0f), rt::Vec2(0.0f)};
}

Placement Placement::Inset(float padding) {
    Placement inset = Fill();
    inset.size = rt::Vec2(-2.0f * padding);
    return inset;
}

rt::SceneObject& MakeCanvas(rt::Runtime& runtime, std::string name, int sortOrder) {
    rt::SceneObject& canvas = runtime.CreateObject(std::move(name));
    canvas.Add<rt::Canvas>().sortOrder = sortOrder;
    return canvas;
}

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
    image.raycastTarget = takesPresses;
    return panel;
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
    return widget;
}

rt::Button& MakeButton(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                       const Placement& placement, std::string label, const rt::Vec4& color, float fontSize,
                       PressEffect::Effect effect) {
    rt::SceneObject& object = MakePanel(runtime, parent, std::move(name), placement, color, true);
    if (!label.empty()) {
        MakeText(runtime, &object, "Label", Placement::Fill(), std::move(label),
                 {fontSize, Palette::Ui("white")});
    }
    rt::Button& button = object.Add<rt::Button>();
    PressEffect::AddTo(button, effect);
    return button;
}

rt::SceneObject& MakeControlButton(rt::Runtime& runtime, rt::SceneObject* parent, std::string_view buttonName,
                                   const Placement& placement, std::string label, const rt::Vec4& color) {
    rt::SceneObject& object = MakePanel(runtime, parent, std::string(buttonName), placement, color, true);
    MakeText(runtime, &object, "Label", Placement::Fill(), std::move(label), {38.0f, Palette::Ui("white")});
    object.Add<rt::OnScreenButton>().buttonName = std::string(buttonName);
    return object;
}

OnScreenControls MakeOnScreenControls(rt::Runtime& runtime, rt::SceneObject& canvas) {
    OnScreenControls controls;
    // Invisible, yet it takes every press that no widget above it takes: a drag turns the view, a tap is a
    // tap on the world.
    controls.lookArea = &MakePanel(runtime, &canvas, "LookArea", Placement::Fill(), rt::Vec4(0.0f), true);
    controls.lookArea->Add<rt::LookArea>().tapButton = std::string(ui::kTapWorldButton);

    const rt::Vec2 stick(ui::kStick);
    controls.joystick =
        &MakePanel(runtime, &canvas, "Joystick",
                   Placement::At({0.0f, 1.0f}, {ui::kMargin + 32.0f, -ui::kMargin - 32.0f}, stick),
                   Palette::Ui("panel", 0.35f), true);
    rt::SceneObject& knob =
        MakePanel(runtime, controls.joystick, "Knob",
                  Placement::At({0.5f, 0.5f}, rt::Vec2(0.0f), stick * 0.4f), Palette::Ui("cream", 0.8f));
    controls.joystick->Add<rt::OnScreenJoystick>().knob = knob.Get<rt::UiRect>();

    const rt::Vec2 thumb(ui::kThumbButton);
    const float gap = 36.0f;
    controls.interact =
        &MakeControlButton(runtime, &canvas, "Interact",
                           Placement::At({1.0f, 1.0f}, {-ui::kMargin, -ui::kMargin - thumb.y - gap}, thumb),
                           "Interact", Palette::Ui("button", 0.92f));
    // On the bottom row a whole button's width left of Interact's column, so that a thumb going for
    // Interact does not throw the box by mistake.
    controls.throwButton =
        &MakeControlButton(runtime, &canvas, "Throw",
                           Placement::At({1.0f, 1.0f}, {-ui::kMargin - 2.0f * thumb.x, -ui::kMargin}, thumb),
                           "Throw", Palette::Ui("teal", 0.92f));
    return controls;
}

}  // namespace content
