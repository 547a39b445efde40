#pragma once
// The in-game buttons' shared pause flag: set while the pause panel is up.

class GamePlayBtns {
public:
    static inline bool isPaused = false;
};
