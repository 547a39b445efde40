#pragma once
// A runtime with input and interface services on a 1920 x 1080 screen, and builders for canvases and
// widgets placed by their top left corner in reference pixels.

#include <string>

#include "runtime/core/Screen.h"
#include "runtime/input/InputService.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/UiRect.h"
#include "runtime/ui/UiService.h"
#include "tests/support/RuntimeFixture.h"

namespace rt::testing {

class UiFixture : public RuntimeFixture {
protected:
    UiFixture() { Screen::SetSize(1920, 1080); }
    ~UiFixture() override { Screen::SetSize(1280, 720); }

    SceneObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
        SceneObject& object = runtime.CreateObject(name);
        object.Add<Canvas>().sortOrder = sortOrder;
        return object;
    }

    // A widget with a rectangle from `corner` of `size`, and an image unless `withImage` is false.
    SceneObject& MakeWidget(const std::string& name, SceneObject& parent, Vec2 corner, Vec2 size,
                            bool withImage = true) {
        SceneObject& object = runtime.CreateObject(name, &parent);
        UiRect& rect = object.Add<UiRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.0f);
        rect.anchoredPosition = corner;
        rect.size = size;
        if (withImage) object.Add<Image>();
        return object;
    }

    // A button that counts its clicks.
    Button& MakeButton(const std::string& name, SceneObject& parent, Vec2 corner, Vec2 size, int* clicks) {
        Button& button = MakeWidget(name, parent, corner, size).Add<Button>();
        if (clicks) button.AddListener([clicks] { ++*clicks; });
        return button;
    }

    // A press at a pixel in one frame and its release in the next.
    void Tap(Vec2 pixel) {
        input.Tap(pixel);
        Frames(2);
    }
    void Press(Vec2 pixel) {
        input.PointerMove(pixel);
        input.PointerDown();
        Frames(1);
    }
    void MoveTo(Vec2 pixel) {
        input.PointerMove(pixel);
        Frames(1);
    }
    void Release() {
        input.PointerUp();
        Frames(1);
    }

    InputService& input = InputService::Of(runtime);
    UiService& ui = UiService::Of(runtime);
};

}  // namespace rt::testing
