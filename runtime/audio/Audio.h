#pragma once
// The global pause of the current runtime's sound: while it is on, every source that does not ignore the
// pause is held where it is and goes on from there when the pause ends. The last writer wins.

namespace rt {

class Audio {
public:
    static void SetPaused(bool paused);
    static bool IsPaused();
};

}  // namespace rt
