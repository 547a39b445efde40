#pragma once
// The in-game buttons' shared pause flag: set while the pause panel is up (state/SharedState.h).

#include "state/SharedState.h"

class GamePlayBtns {
public:
    static inline bool& isPaused = sharedState.isPaused;
};
