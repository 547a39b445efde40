#pragma once
// Figures of one run of the program: the time from the process start to the first frame the player can
// act in, the resident memory, and the frames of a measured window.
//
// The first interactive frame is the end of the first frame in which the player's first-person controller
// was live: that frame read the player's input (the controller walks and looks from it in the frame's
// OnFrame stage) and, in a window, drew and presented the picture of the store.
//
// The measured window holds the frames a script counts between "measure start" and "measure stop", so that
// loading and warming up stay out of the figures. A frame's time is the wall-clock time from the end of the
// frame before (or the start of the window) to its own end: the time the screen shows it.

#include <chrono>
#include <map>
#include <optional>

#include "app/FrameTimeHistogram.h"
#include "runtime/core/Result.h"

namespace rt {
class Runtime;
}

namespace app {

class RunFigures {
public:
    // Called after every frame with the draw calls of its picture (0 headless); logs "first interactive
    // frame after N ms" once, and counts the frame while a measured window is open.
    void AfterFrame(const rt::Runtime& runtime, int drawCalls);
    // Opens the measured window; fails when one is open already.
    rt::Status StartMeasuring();
    // Closes the measured window and logs its figures: "measured frames: 3600 in 60.0 s, median 14.2 ms,
    // p99 21.0 ms, 212 draw calls" (the draw calls of a frame, median over the window's frames). Fails when
    // no window is open or it counted no frame.
    rt::Status StopMeasuring();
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
    using Clock = std::chrono::steady_clock;

    void CountMeasuredFrame(int drawCalls);
    int MedianDrawCalls() const;

    bool interactive_ = false;
    bool measuring_ = false;
    Clock::time_point windowStart_;
    Clock::time_point lastFrameEnd_;
    FrameTimeHistogram measuredTimes_;
    // Frames by their draw calls: as many entries as distinct counts, however long the window.
    std::map<int, long> framesByDrawCalls_;
};

}  // namespace app
