/*
 * Assembles the scene objects of the ads and the consent form from a few nested builders.
 * MakeLayer creates a root, and the other builders hang their object under the parent they are
 * given. Buttons and badges are composed of a box and a label. Callers keep hold of the layer and
 * destroy that to remove what was built under it.
 */
#include "runtime/ads/HouseAdWidgets.h"

#include "runtime/core/SceneObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/UiRect.h"

namespace rt::house_widgets {

SceneObject& MakeLayer(Runtime& runtime, const std::string& name, int sortOrder) {
    SceneObject& layer = runtime.CreateObject(name);
    layer.Add<Canvas>().sortOrder = sortOrder;
    runtime.KeepAcrossLoads(layer);
    return layer;
}

SceneObject& MakeBackdrop(SceneObject& parent, const std::string& name, const Vec4& colour) {
    SceneObject& backdrop = parent.runtime().CreateObject(name, &parent);
    backdrop.Add<UiRect>().Stretch();
    backdrop.Add<Image>().color = colour;
    return backdrop;
}

SceneObject& MakeBox(SceneObject& parent, const std::string& name, const WidgetPlace& place,
                     const Vec4& colour, bool takesPresses) {
    SceneObject& box = parent.runtime().CreateObject(name, &parent);
    UiRect& rect = box.Add<UiRect>();
    // Equal anchors pin the box to a point, so its size is its own; a caller may move them apart
    // afterwards to stretch it, as the smart banner does.
    rect.anchorMin = rect.anchorMax = place.anchor;
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.offset;
    rect.size = place.size;
    Image& image = box.Add<Image>();
    image.color = colour;
    // Boxes that merely hold text pass false, so a tap on an ad's title still reaches the button
    // on its body.
    image.raycastTarget = takesPresses;
    return box;
}

Text& MakeLabel(SceneObject& parent, const std::string& name, std::string_view text, float fontSize,
                HorizontalAlign align, const Vec4& colour) {
    SceneObject& label = parent.runtime().CreateObject(name, &parent);
    label.Add<UiRect>().Stretch();
    Text& made = label.Add<Text>();
    made.text = std::string(text);
    made.fontSize = fontSize;
    made.align = align;
    made.verticalAlign = VerticalAlign::Middle;
    made.color = colour;
    return made;
}

Button& MakeButton(SceneObject& parent, const std::string& name, std::string_view label,
                   const WidgetPlace& place, const Vec4& colour) {
    SceneObject& box = MakeBox(parent, name, place, colour);
    // The lettering follows the height of the button: 100 high gives a font size of 45.
    MakeLabel(box, "Label", label, place.size.y * 0.45f);
    return box.Add<Button>();
}

void MakeAdBadge(SceneObject& parent, float height) {
    // The margins and the width scale with the height: 56 gives a margin of 11.2, a width of 89.6
    // and a font size of 39.2.
    const WidgetPlace corner{Vec2(0.0f), Vec2(0.0f), Vec2(height * 0.2f), Vec2(height * 1.6f, height)};
    MakeLabel(MakeBox(parent, "AdBadge", corner, kBadgeColour, false), "Text", "Ad", height * 0.7f);
}

}  // namespace rt::house_widgets
