#include "runtime/render/VideoStart.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
namespace {

// A driver that shows windows on a desktop, and the variable that names its display.
struct DesktopVideoDriver {
    std::string_view name;
    const char* displayVariable;
};

constexpr DesktopVideoDriver kDesktopVideoDrivers[] = {{"x11", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}};

// The desktop drivers this SDL was built with, in the order SDL prefers them.
std::vector<DesktopVideoDriver> DesktopDriversOfThisSdl() {
    std::vector<DesktopVideoDriver> found;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name = SDL_GetVideoDriver(i);
        const auto* known = std::ranges::find(kDesktopVideoDrivers, name, &DesktopVideoDriver::name);
        if (known != std::end(kDesktopVideoDrivers)) found.push_back(*known);
    }
    return found;
}

// "x11 (DISPLAY=:77)", "wayland (WAYLAND_DISPLAY not set)".
std::string DescribeDesktopTry(const DesktopVideoDriver& driver) {
    const char* display = std::getenv(driver.displayVariable);
    const std::string value = display && *display ? std::string("=") + display : std::string(" not set");
    return std::string(driver.name) + " (" + driver.displayVariable + value + ")";
}

// SDL tries the drivers of a comma-separated SDL_VIDEODRIVER hint in turn. The hint overrides an empty
// SDL_VIDEODRIVER variable and is reset after this start.
Status StartDesktopVideo() {
    const std::vector<DesktopVideoDriver> drivers = DesktopDriversOfThisSdl();
    if (drivers.empty())
        return Status::Failure("no display: this SDL has neither an x11 nor a wayland driver");
    std::string names;
    std::string tried;
    for (const DesktopVideoDriver& driver : drivers) {
        names += (names.empty() ? "" : ",") + std::string(driver.name);
        tried += (tried.empty() ? "" : " or ") + DescribeDesktopTry(driver);
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, names.c_str(), SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // SDL's own error after a failed driver choice is not worth showing: it can be left over or garbled.
    if (!started) return Status::Failure("no display: cannot open " + tried);
    return Status::Ok();
}

}  // namespace

Status StartVideo() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!asked || !*asked) return StartDesktopVideo();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return Status::Ok();
    return Status::Failure(std::string("no display: the video driver SDL_VIDEODRIVER=") + asked +
                           " does not start");
}

}  // namespace rt
