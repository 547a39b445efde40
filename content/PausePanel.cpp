/*
 * Puts the pause button on the HUD and builds the closed panel with its three choices, all wired
 * to one GamePlayBtns component on the HUD's canvas. The component is added first because the
 * buttons bind to it, and gets the panel and both loading covers last, once they exist.
 */
#include "content/PausePanel.h"

#include <string>

#include "content/Icons.h"
#include "content/MenuKit.h"
#include "content/MenuScenes.h"
#include "content/Palette.h"
#include "content/Popup.h"
#include "flow/GamePlayBtns.h"
#include "flow/LoadingScreen.h"

namespace content {
namespace {

// Left of the minimap, clear of the guidance line in the middle of the top edge.
constexpr float kPauseMapSize = 320.0f;
constexpr float kPauseGap = 24.0f;
const rt::Vec2 kPauseDialog{860.0f, 700.0f};
const rt::Vec2 kPauseChoice{560.0f, ui::kButton};
constexpr float kFirstPauseChoice = 140.0f;
constexpr float kPauseChoiceStep = 180.0f;

}  // namespace

GamePlayBtns& PausePanel::Build(rt::Runtime& runtime, const GameHud& hud, std::string_view scene) {
    auto& buttons = hud.canvas->Add<GamePlayBtns>();
    // Measured leftwards from the canvas's top right corner: past the margin, the 320 of the
    // minimap and the 24 of the gap.
    rt::Button& pause =
        MakeIconButton(runtime, hud.canvas, "Pause",
                       Placement::At({1.0f, 0.0f}, {-ui::kMargin - kPauseMapSize - kPauseGap, ui::kMargin},
                                     rt::Vec2(ui::kButton)),
                       icons::kPause, Palette::Ui("button"), 0.45f);
    OnClick(pause, buttons, &GamePlayBtns::Pause);

    const Popup panel = Popup::Make(runtime, *hud.popups, "PausePanel", "Paused", kPauseDialog);
    // One row per button, with the member function it calls, so a new choice is a new row and the
    // loop does the wiring.
    struct Choice {
        const char* name;
        const char* label;
        const char* color;
        void (GamePlayBtns::*action)();
    };
    const Choice choices[] = {
        {"Resume", "Resume", "button", &GamePlayBtns::Resume},
        {"Restart", "Restart", "teal", &GamePlayBtns::Restart},
        {"MainMenu", "Main Menu", "plum", &GamePlayBtns::Menu},
    };
    // The tops run 140, 320, 500 in a dialog 700 high; a fourth choice would start at 680 and
    // needs a taller dialog.
    float top = kFirstPauseChoice;
    for (const Choice& choice : choices) {
        OnClick(MakeButton(runtime, &panel.dialog(), choice.name,
                           Placement::At({0.5f, 0.0f}, {0.0f, top}, kPauseChoice), choice.label,
                           Palette::Ui(choice.color), 52.0f),
                buttons, choice.action);
        top += kPauseChoiceStep;
    }
    // The backdrop is handed over rather than the dialog, so that the dimming goes with the panel.
    buttons.pausePanel = panel.backdrop();
    buttons.restartLoadScreen = MenuKit::LoadingCover(runtime, "RestartLoading", std::string(scene)).object();
    buttons.menuLoadScreen =
        MenuKit::LoadingCover(runtime, "MenuLoading", std::string(MainMenuScene::kName)).object();
    return buttons;
}

}  // namespace content
