#pragma once
// The day clock's shared flags, read by the store sign.

class TimeManager {
public:
    // The day is over and the next has not begun.
    static inline bool dayEnd = false;
    // The player may close the open store: set by the first cash sale of the scene.
    static inline bool canCloseStore = false;
};
