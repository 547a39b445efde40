/*
 * Makes a dialog on a dimmed backdrop and adds lines and buttons to it. Make builds the objects
 * and returns a light handle of pointers to them; Line, Button and CloseButton then work on the
 * dialog through it. The scene objects don't depend on the handle, so it can be dropped once the
 * dialog is filled.
 */
#include "content/Popup.h"

#include "content/Icons.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "effects/ScaleEffect.h"
#include "flow/ModalPanel.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/UiRect.h"

namespace content {
namespace {

// Between a dialog's edge and its lines and buttons.
constexpr float kDialogPadding = 40.0f;

}  // namespace

Popup Popup::Make(rt::Runtime& runtime, rt::SceneObject& parent, std::string name, std::string title,
                  const rt::Vec2& size) {
    rt::SceneObject& backdrop =
        MakePanel(runtime, &parent, std::move(name), Placement::Fill(), Palette::Ui("ink", 0.55f), true);
    backdrop.Add<ModalPanel>();
    // Switched off before the dialog is added, so the popup is closed from the start.
    backdrop.SetActive(false);
    rt::SceneObject& dialog =
        RoundPanel(MakePanel(runtime, &backdrop, "Dialog", Placement::At({0.5f, 0.5f}, rt::Vec2(0.0f), size),
                             Palette::Ui("cream"), true));
    dialog.Add<ScaleEffect>();
    MakeText(runtime, &dialog, "Title",
             Placement::At({0.5f, 0.0f}, {0.0f, 30.0f}, {size.x - 2.0f * kDialogPadding, 80.0f}),
             std::move(title), TextStyle::Title(58.0f, Palette::Ui("rust")));
    return Popup(runtime, backdrop, dialog);
}

rt::Text& Popup::Line(std::string name, float y, std::string text, std::string_view color,
                      float fontSize) const {
    // The width comes from the dialog's own rect: a dialog 860 wide leaves lines of 780.
    const float width = dialog_->Get<rt::UiRect>()->size.x - 2.0f * kDialogPadding;
    Placement placement = Placement::At({0.5f, 0.0f}, {0.0f, y}, {width, fontSize * 1.6f});
    // Pivoting on the middle keeps `y` at the line's centre whatever the font size, which also
    // sets the line's height (40 gives 64).
    placement.pivot = {0.5f, 0.5f};
    return MakeText(*runtime_, dialog_, std::move(name), placement, std::move(text),
                    {fontSize, Palette::Ui(color)});
}

rt::Button& Popup::Button(std::string name, std::string label, float x, std::string_view color) const {
    // Buttons have a fixed width of 320, so two on the row need `x` values at least 320 apart.
    return MakeButton(*runtime_, dialog_, std::move(name),
                      Placement::At({0.5f, 1.0f}, {x, -kDialogPadding}, {kButtonWidth, ui::kButton}),
                      std::move(label), Palette::Ui(color));
}

rt::Button& Popup::CloseButton(float x, std::string_view color) const {
    rt::Button& close = Button("Close", "Close", x, color);
    LeadWithIcon(*runtime_, close.object(), icons::kClose);
    return close;
}

}  // namespace content
