#pragma once
// The play screen's pause in the store scenes: the pause button "Pause" on the HUD between the guidance
// line and the minimap, the closed pause panel "Popups/PausePanel" with Resume, Restart and Main Menu, and
// the two loading screens these leave through (GamePlayBtns on the HUD drives them, the back key too).

#include <string_view>

#include "content/Hud.h"
#include "runtime/core/Runtime.h"

class GamePlayBtns;

namespace content {

class PausePanel {
public:
    // `scene` is the scene Restart loads again.
    static GamePlayBtns& Build(rt::Runtime& runtime, const GameHud& hud, std::string_view scene);
};

}  // namespace content
