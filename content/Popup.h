#pragma once
// The dialogs of the store scenes, closed when made: a dimmed backdrop that takes every press and keeps the
// player's hands off the world (ModalPanel), with a cream dialog on it that pops open, its title along the
// top and its buttons along the bottom. Laid out in reference pixels of the 1920 x 1080 canvas.

#include <string>
#include <string_view>

#include "runtime/core/Math.h"
#include "runtime/core/Runtime.h"
#include "runtime/ui/Text.h"

namespace rt {
class Button;
}

namespace content {

class Popup {
public:
    static constexpr float kButtonWidth = 320.0f;

    // A closed popup named `name` under `parent` with a dialog of `size`.
    static Popup Make(rt::Runtime& runtime, rt::SceneObject& parent, std::string name, std::string title,
                      const rt::Vec2& size);

    rt::SceneObject& backdrop() const { return *backdrop_; }
    rt::SceneObject& dialog() const { return *dialog_; }

    // A line of text across the dialog, its middle `y` pixels from the dialog's top.
    rt::Text& Line(std::string name, float y, std::string text, std::string_view color = "panel",
                   float fontSize = 40.0f) const;
    // A button on the bottom row, its middle `x` pixels from the dialog's middle.
    rt::Button& Button(std::string name, std::string label, float x, std::string_view color) const;
    // The button "Close" made as Button makes it, with the close icon before its label.
    rt::Button& CloseButton(float x, std::string_view color) const;

private:
    Popup(rt::Runtime& runtime, rt::SceneObject& backdrop, rt::SceneObject& dialog)
        : runtime_(&runtime), backdrop_(&backdrop), dialog_(&dialog) {}

    rt::Runtime* runtime_;
    rt::SceneObject* backdrop_;
    rt::SceneObject* dialog_;
};

}  // namespace content
