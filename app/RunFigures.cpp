/*
 * Gathers timing and memory figures about the running process and writes them to the log.
 * AfterFrame drives the per-frame part: it notes once when the player first reads input, and
 * between StartMeasuring and StopMeasuring it adds each frame's time and draw calls to the tallies
 * that the stop summarises. The memory and process-age figures are read from the system on request
 * and need no measurement.
 */
#include "app/RunFigures.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/character/FirstPersonController.h"
#include "runtime/core/Log.h"
#include "runtime/core/NumberText.h"
#include "runtime/core/Runtime.h"

namespace app {
namespace {

constexpr double kKilobytesPerMegabyte = 1024.0;

// The process's start in seconds after boot: field 22 of /proc/self/stat, in clock ticks. The fields are
// counted after the command name, which may itself hold spaces and parentheses.
std::optional<double> ProcessStartSeconds() {
    std::ifstream in("/proc/self/stat");
    std::string stat;
    if (!std::getline(in, stat)) return std::nullopt;
    // The last closing parenthesis ends the name, even for a name such as "a) b".
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(nameEnd + 1));
    // After the name come the state (field 3) and the numbers from field 4 on.
    constexpr int kFieldsBeforeStart = 22 - 3;
    std::string skipped;
    for (int i = 0; i < kFieldsBeforeStart; ++i) fields >> skipped;
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return std::nullopt;
    // 12345 ticks at 100 per second are 123.45 seconds.
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool PlayerReadsInput(const rt::Runtime& runtime) {
    const auto* player = runtime.FindComponent<rt::FirstPersonController>();
    return player && player->IsLive();
}

}  // namespace

void RunFigures::AfterFrame(const rt::Runtime& runtime, int drawCalls) {
    if (measuring_) CountMeasuredFrame(drawCalls);
    // `interactive_` is never cleared here, so the line is logged at most once; it is set even
    // when the process's age cannot be read.
    if (interactive_ || !PlayerReadsInput(runtime)) return;
    interactive_ = true;
    if (const auto since = MillisecondsSinceProcessStart()) {
        rt::Log::Info("first interactive frame after " + std::to_string(std::lround(*since)) + " ms");
    }
}

rt::Status RunFigures::StartMeasuring() {
    if (measuring_) return rt::Status::Failure("the frames are measured already");
    measuring_ = true;
    measuredTimes_ = FrameTimeHistogram();
    framesByDrawCalls_.clear();
    // Both times start equal, so the first sample runs from this call to the end of the next
    // counted frame.
    windowStart_ = lastFrameEnd_ = Clock::now();
    return rt::Status::Ok();
}

rt::Status RunFigures::StopMeasuring() {
    if (!measuring_) return rt::Status::Failure("no measurement was started");
    // Cleared before the check for frames, so a measurement that fails for want of frames can be
    // started again.
    measuring_ = false;
    if (measuredTimes_.count() == 0)
        return rt::Status::Failure("no frame ran while the frames were measured");
    // The window ends with the last counted frame, not with this call, so idle time after that
    // frame is left out.
    const std::chrono::duration<float> window = lastFrameEnd_ - windowStart_;
    const auto at = [this](double fraction) {
        return static_cast<float>(measuredTimes_.Percentile(fraction));
    };
    rt::Log::Info("measured frames: " + std::to_string(measuredTimes_.count()) + " in " +
                  rt::FixedText(window.count(), 1) + " s, median " + rt::FixedText(at(0.5), 1) + " ms, p99 " +
                  rt::FixedText(at(0.99), 1) + " ms, " + std::to_string(MedianDrawCalls()) + " draw calls");
    return rt::Status::Ok();
}

// Times the gap from one frame's end to the next, so work between frames counts as well. The
// histogram and the draw-call tally grow together, which lets MedianDrawCalls take its rank from
// the histogram's count.
void RunFigures::CountMeasuredFrame(int drawCalls) {
    const Clock::time_point now = Clock::now();
    measuredTimes_.Add(std::chrono::duration<double, std::milli>(now - lastFrameEnd_).count());
    lastFrameEnd_ = now;
    ++framesByDrawCalls_[drawCalls];
}

// The lower middle one for an even count, as FrameTimeHistogram's median.
int RunFigures::MedianDrawCalls() const {
    // Four frames give rank 1; with two at 100 draw calls and two at 200, `seen` is 2 after the
    // first entry and the answer is 100. The walk relies on the entries coming in ascending order
    // of draw calls.
    const long rank = (measuredTimes_.count() - 1) / 2;
    long seen = 0;
    for (const auto& [drawCalls, frames] : framesByDrawCalls_) {
        seen += frames;
        if (seen > rank) return drawCalls;
    }
    return 0;
}

void RunFigures::LogPeakMemory() {
    const double megabytes = static_cast<double>(PeakResidentKilobytes()) / kKilobytesPerMegabyte;
    rt::Log::Info("peak resident memory " + rt::FixedText(static_cast<float>(megabytes), 1) + " MB");
}

std::optional<long> RunFigures::ResidentKilobytes() {
    std::ifstream in("/proc/self/statm");
    long totalPages = 0;
    long residentPages = 0;
    if (!(in >> totalPages >> residentPages)) return std::nullopt;
    // The kernel counts pages here: with 4096-byte pages, 2500 resident pages are 10000 KB.
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

long RunFigures::PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this peak in kilobytes, so it needs no page conversion.
    return usage.ru_maxrss;
}

std::optional<double> RunFigures::MillisecondsSinceProcessStart() {
    const auto start = ProcessStartSeconds();
    timespec now{};
    // The boot-time clock shares its zero with the start time from /proc, so the two can be
    // subtracted; a wall clock could not be used here.
    if (!start || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    const double nowSeconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    return (nowSeconds - *start) * 1000.0;
}

}  // namespace app
