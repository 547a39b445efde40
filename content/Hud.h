#pragma once
// The gameplay interface of the store scenes, on two canvases. "HUD": the thumb controls (the interact and
// throw buttons hidden until something shows them), the aiming mark, the focus prompt and the guidance
// line (PromptTextUI), the coin balance with its "+" button (ManageCoins) and the minimap in the top right
// corner. "Popups", above it: the three panels of the coin top-up (watch an ad, no internet, ad not
// ready), closed. "Fade", above both: the cover of the day change.

#include <string>

#include "content/FreeModeLayout.h"
#include "content/UiKit.h"
#include "runtime/core/Runtime.h"

class DayReport;
class ManageCoins;
class PromptTextUI;

namespace rt {
class Button;
class Minimap;
}  // namespace rt

namespace content {

struct GameHud {
    rt::SceneObject* canvas = nullptr;
    rt::SceneObject* popups = nullptr;
    OnScreenControls controls;
    rt::SceneObject* crosshair = nullptr;
    PromptTextUI* prompt = nullptr;
    ManageCoins* coins = nullptr;
    rt::Minimap* minimap = nullptr;
    // The day clock's face under the minimap, its end-day button (hidden until the day ends) and the
    // full-screen cover of the night (closed), on a canvas of its own above the popups.
    rt::Text* timeText = nullptr;
    rt::Text* dayText = nullptr;
    rt::Button* dayEndButton = nullptr;
    rt::SceneObject* fadeCover = nullptr;
    // The day's speed (1x, 2x, 4x) under the pause button, hidden until the store opens.
    rt::Button* speedButton = nullptr;
    // The day's summary in the middle of the screen, closed until the day ends; its clock is the scene's.
    DayReport* dayReport = nullptr;
};

class Hud {
public:
    // `guidance` is the first guidance line; the minimap shows the layout's street plan, its map radius
    // around the player.
    static GameHud Build(rt::Runtime& runtime, const std::string& guidance, const FreeModeLayout& layout);
};

}  // namespace content
