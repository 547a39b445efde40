#pragma once
// Figures of one run of the program: the time from the process start to the first frame the player can
// act in, and the resident memory.
//
// The first interactive frame is the end of the first frame in which the player's first-person controller
// was live: that frame read the player's input (the controller walks and looks from it in the frame's
// OnFrame stage) and, in a window, drew and presented the picture of the store.

#include <optional>

namespace rt {
class Runtime;
}

namespace app {

class RunFigures {
public:
    // Called after every frame; logs "first interactive frame after N ms" once.
    void AfterFrame(const rt::Runtime& runtime);
    // Logs "peak resident memory N MB".
    static void LogPeakMemory();

    // Resident memory now, from /proc/self/statm; nothing where it cannot be read.
    static std::optional<long> ResidentKilobytes();
    // The largest resident memory so far (ru_maxrss).
    static long PeakResidentKilobytes();
    // Milliseconds since the kernel started this process (to its clock tick, 10 ms here); nothing where
    // /proc cannot tell.
    static std::optional<double> MillisecondsSinceProcessStart();

private:
    bool interactive_ = false;
};

}  // namespace app
