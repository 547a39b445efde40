/*
 * Eases `startingPosition` towards `anchoredPosition` and copies it to the element; the slide
 * counts as running while the two differ. OnCreated has to record the rest position before
 * OpenWindow displaces the current one. Each frame then steps, snaps, writes the position and
 * updates the shield, in that order. The snap is what ends a slide: with `smooth` below 1 a step
 * covers only part of the distance left.
 */
#include "effects/UISlideIn.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/core/Runtime.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"

void UISlideIn::OnCreated() {
    rectObject = object().Get<rt::UiRect>();
    // Without a rectangle the component stays idle: OpenWindow and OnFrame return at once and
    // IsSliding is false.
    if (!rectObject) return;
    anchoredPosition = rectObject->anchoredPosition;
    startingPosition = anchoredPosition;
}

void UISlideIn::OpenWindow() {
    if (!rectObject) return;
    const rt::Vec2 screen = ScreenInReferencePixels();
    switch (slideType) {
        case SlideType::FromBottom:
            // With a reference height of 1080, a window resting at y 100 starts at 1180.
            startingPosition.y += screen.y;
            break;
        case SlideType::FromTop:
            startingPosition.y -= screen.y;
            break;
        case SlideType::FromLeft:
            startingPosition.x -= screen.x;
            break;
        case SlideType::FromRight:
            startingPosition.x += screen.x;
            break;
    }
    rectObject->anchoredPosition = startingPosition;
    // Raised now rather than on the next frame, so no press reaches the controls before the first
    // step.
    if (IsSliding()) RaiseShield();
}

void UISlideIn::OnFrame() {
    if (!rectObject) return;
    // OpenWindow displaces one axis only, so the other needs no easing.
    if (Vertical()) {
        startingPosition.y = SmoothStep(startingPosition.y, anchoredPosition.y, smooth);
    } else {
        startingPosition.x = SmoothStep(startingPosition.x, anchoredPosition.x, smooth);
    }
    // Done before the write, so the exact rest position reaches the element in the same frame that
    // lowers the shield.
    SettleWhenClose();
    rectObject->anchoredPosition = startingPosition;
    if (IsSliding()) {
        RaiseShield();
    } else {
        LowerShield();
    }
}

bool UISlideIn::IsSliding() const {
    return IsLive() && rectObject && startingPosition != anchoredPosition;
}

bool UISlideIn::IsSettled(const rt::SceneObject& widget) {
    // Climbs to the root, because a sliding ancestor carries the widget along.
    for (const rt::SceneObject* object = &widget; object; object = object->parent()) {
        const UISlideIn* slide = object->Get<UISlideIn>();
        if (slide && slide->IsSliding()) return false;
    }
    return true;
}

UISlideIn& UISlideIn::AddTo(rt::SceneObject& window, SlideType type, float smooth) {
    UISlideIn& slide = window.Add<UISlideIn>();
    slide.slideType = type;
    slide.smooth = smooth;
    return slide;
}

void UISlideIn::SettleWhenClose() {
    const rt::Vec2 left = anchoredPosition - startingPosition;
    if (std::abs(left.x) < kSettleDistance && std::abs(left.y) < kSettleDistance) {
        startingPosition = anchoredPosition;
    }
}

// Found by name rather than kept in a field, so that a copy of the window uses its own copy of the shield.
void UISlideIn::RaiseShield() {
    rt::SceneObject* shield = object().FindChild(kShieldName);
    // A shield below children added since it was made gives way to one above them all.
    if (shield && shield->SiblingIndex() + 1 != object().ChildCount()) {
        object().runtime().Destroy(*shield);
        shield = nullptr;
    }
    if (!shield) shield = &MakeShield();
    if (!shield->activeSelf()) shield->SetActive(true);
}

rt::SceneObject& UISlideIn::MakeShield() {
    rt::SceneObject& shield = object().runtime().CreateObject(std::string(kShieldName), &object());
    shield.Add<rt::UiRect>().Stretch();
    auto& cover = shield.Add<rt::Image>();
    cover.color = rt::Vec4(0.0f);
    cover.raycastTarget = true;
    return shield;
}

void UISlideIn::LowerShield() {
    rt::SceneObject* shield = object().FindChild(kShieldName);
    // Hidden rather than destroyed, so the next slide can reuse it.
    if (shield && shield->activeSelf()) shield->SetActive(false);
}

float UISlideIn::SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // `t` is the same on each call, so this is a fixed share of what is left. At 0.45 the share is
    // 0.2025 * 2.1, about 0.425: 1000 pixels become about 575 after one frame and 330 after two.
    return from + (to - from) * (t * t * (3.0f - 2.0f * t));
}

rt::Vec2 UISlideIn::ScreenInReferencePixels() const {
    const rt::Vec2 pixels(static_cast<float>(rt::Screen::Width()), static_cast<float>(rt::Screen::Height()));
    const rt::Canvas* canvas = object().GetInParents<rt::Canvas>();
    const float scale = canvas ? canvas->ScaleFor(pixels) : 1.0f;
    // 1920 x 1080 pixels at a scale of 1.5 give 1280 x 720. No canvas counts as scale 1, and a
    // scale of 0 or less falls back to plain pixels instead of dividing by it.
    return scale > 0.0f ? pixels / scale : pixels;
}
