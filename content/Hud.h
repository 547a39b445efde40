#pragma once
// The gameplay interface of the store scenes, on two canvases. "HUD": the thumb controls (the interact and
// throw buttons hidden until something shows them), the aiming mark, the focus prompt and the guidance
// line (PromptTextUI), the coin balance with its "+" button (ManageCoins) and the minimap in the top right
// corner. "Popups", above it: the three panels of the coin top-up (watch an ad, no internet, ad not
// ready), closed.

#include <string>

#include "content/UiKit.h"
#include "runtime/core/Runtime.h"

class ManageCoins;
class PromptTextUI;

namespace rt {
class Minimap;
}

namespace content {

struct GameHud {
    rt::SceneObject* canvas = nullptr;
    rt::SceneObject* popups = nullptr;
    OnScreenControls controls;
    rt::SceneObject* crosshair = nullptr;
    PromptTextUI* prompt = nullptr;
    ManageCoins* coins = nullptr;
    rt::Minimap* minimap = nullptr;
};

class Hud {
public:
    // `guidance` is the first guidance line; the minimap shows `mapRadius` metres around the player.
    static GameHud Build(rt::Runtime& runtime, const std::string& guidance, float mapRadius);
};

}  // namespace content
