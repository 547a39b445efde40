#include "effects/UISlideIn.h"

#include <algorithm>

#include "runtime/core/SceneObject.h"
#include "runtime/core/Screen.h"
#include "runtime/ui/Canvas.h"

void UISlideIn::OnCreated() {
    rectObject = object().Get<rt::UiRect>();
    if (!rectObject) return;
    anchoredPosition = rectObject->anchoredPosition;
    startingPosition = anchoredPosition;
}

void UISlideIn::OpenWindow() {
    if (!rectObject) return;
    const rt::Vec2 screen = ScreenInReferencePixels();
    switch (slideType) {
        case SlideType::FromBottom:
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
}

void UISlideIn::OnFrame() {
    if (!rectObject) return;
    if (Vertical()) {
        startingPosition.y = SmoothStep(startingPosition.y, anchoredPosition.y, smooth);
    } else {
        startingPosition.x = SmoothStep(startingPosition.x, anchoredPosition.x, smooth);
    }
    rectObject->anchoredPosition = startingPosition;
}

float UISlideIn::SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * (t * t * (3.0f - 2.0f * t));
}

rt::Vec2 UISlideIn::ScreenInReferencePixels() const {
    const rt::Vec2 pixels(static_cast<float>(rt::Screen::Width()), static_cast<float>(rt::Screen::Height()));
    const rt::Canvas* canvas = object().GetInParents<rt::Canvas>();
    const float scale = canvas ? canvas->ScaleFor(pixels) : 1.0f;
    return scale > 0.0f ? pixels / scale : pixels;
}
