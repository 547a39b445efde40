#pragma once
// The game time scale, made of parts that each have one owner: the pause (GamePlayBtns::isPaused) stops
// game time whatever the others hold; otherwise time runs at the day's speed (the day clock's timeScale,
// which the fast-forward control sets) times the slow motion of the dealer's tour. An owner changes its
// part and applies the whole, so the pause holds at 4x and resuming returns to the chosen speed.

class GameTimeScale {
public:
    GameTimeScale() = delete;

    // 0 while paused, else the day's speed times the slow motion.
    static float Composed();
    // Sets the game time scale to Composed().
    static void Apply();
    // The day clock's part; negative speeds count as 0.
    static void SetDaySpeed(float speed);
    // The dealer's tour's part: 1 is none.
    static void SetSlowMotion(float factor);
    // A scene is being left: every part but the pause back to 1, and time running at 1.
    static void ResetForLeaving();
};
