/*
 * Works out the process's start-up time and resident memory from Linux's own accounts (/proc,
 * getrusage and the boot clock) and logs them. After a frame, the first live player controller
 * found triggers the start-up figure, and a flag in the object keeps later frames from logging it
 * again. The memory figures need no state.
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
    // The last ')' ends the name even when the name holds one itself: in "7 (a) b) S 1" the fields
    // begin at " S 1".
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(nameEnd + 1));
    // After the name come the state (field 3) and the numbers from field 4 on.
    constexpr int kFieldsBeforeStart = 22 - 3;
    std::string skipped;
    // A line that ends early leaves the stream failed, which the read of ticks below reports.
    for (int i = 0; i < kFieldsBeforeStart; ++i) fields >> skipped;
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return std::nullopt;
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool PlayerReadsInput(const rt::Runtime& runtime) {
    const auto* player = runtime.FindComponent<rt::FirstPersonController>();
    return player && player->IsLive();
}

}  // namespace

void RunFigures::AfterFrame(const rt::Runtime& runtime) {
    if (interactive_ || !PlayerReadsInput(runtime)) return;
    // Set before the time is read, so a failed reading is not retried at a later frame, where the
    // figure would be too large.
    interactive_ = true;
    if (const auto since = MillisecondsSinceProcessStart()) {
        rt::Log::Info("first interactive frame after " + std::to_string(std::lround(*since)) + " ms");
    }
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
    // With pages of 4096 bytes, 2500 resident pages give 2500 * 4 = 10000 kilobytes.
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

long RunFigures::PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::optional<double> RunFigures::MillisecondsSinceProcessStart() {
    const auto start = ProcessStartSeconds();
    timespec now{};
    // Both times count from boot, time asleep included, so they can be subtracted: start 123.45 s
    // and now 124.70 s give 1250 ms.
    if (!start || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    const double nowSeconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    return (nowSeconds - *start) * 1000.0;
}

}  // namespace app
