#pragma once
// The day clock of the free-mode scene: the root "DayClock" carries the TimeManager with the hours and the
// minute length of `layout`; it runs whether the store is bought or not. It shows the time and the weekday on
// the HUD's clock face, opens the HUD's end-day button at closing time (its click ends the day) and draws the
// cover of the day change. The change puts the player's rig back where it stood at the start and `car` (may
// be null) back where it stands now, and closes the checkout's card terminal and change panel.

#include "content/FreeModeLayout.h"
#include "content/Hud.h"
#include "runtime/core/Runtime.h"

class TimeManager;

namespace content {

class DayClock {
public:
    static constexpr const char* kRootName = "DayClock";

    // Call it after the checkout is built (the store tree), so the payment screens are found.
    static TimeManager& Build(rt::Runtime& runtime, const ClockLayout& layout, const GameHud& hud,
                              rt::SceneObject& player, rt::SceneObject* car);
};

}  // namespace content
