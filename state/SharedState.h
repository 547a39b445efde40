#pragma once
// The flags and counts the game shares through static access, all declared here with the rule that resets
// them. Their owners publish them under their own names (TimeManager::dayEnd is sharedState.dayEnd), so a
// lower folder reads a flag without including the class that owns it.
//
// A new run (a fresh start of the program, each test) begins with every value as initialised below:
// ResetSharedState() sets them all back. Within a run each keeps the lifetime its owner gives it.

struct SharedState {
    // TimeManager::dayEnd: the day is over and the next has not begun. Cleared by the clock before its
    // first frame and at the end of the next-day transition; set at closing time.
    bool dayEnd = false;
    // TimeManager::canCloseStore: the player may close the open store. Cleared by the clock before its
    // first frame (so it starts false with each scene), set by the first cash sale, kept across days.
    bool canCloseStore = false;
    // OnlineStoreManager::isOnline: the laptop's store panel is open. Set on opening the panel, cleared
    // on buying or closing.
    bool isOnline = false;
    // GamePlayBtns::isPaused: the pause panel is up. Cleared at the start of every gameplay scene.
    bool isPaused = false;
    // The parts of the game time scale besides the pause (state/GameTimeScale.h). The day's speed is the
    // day clock's timeScale, taken at the clock's start and whenever it changes; the slow motion is the
    // dealer's, while his tour of the store plays. Both go back to 1 when a scene is left.
    float daySpeed = 1;
    float slowMotion = 1;
    // TimeManager::startClockMinutes: the time of day, in minutes after midnight, that the day clock
    // starts at when a scene begins (--clock); -1 starts it at the opening hour. Set by the program for
    // the run; the next days start at the opening hour.
    int startClockMinutes = -1;
};

inline SharedState sharedState;

// Every shared value back to its start, for a new run.
inline void ResetSharedState() {
    sharedState = SharedState{};
}
