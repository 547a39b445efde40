/*
 * Keeps the device state of the current runtime in a service added on first use, and turns game
 * requests into log lines, SDL calls or runtime notifications. State() finds that service on each
 * use, so another runtime starts with its own counters and flags. A link must pass CheckUrl before
 * it is launched or recorded. Quit and pause go on to the runtime, and flags kept here drop
 * repeats.
 */
#include "runtime/device/Device.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/storage/SettingKey.h"

namespace rt {
namespace {

const SettingKey<std::string> kApplicationIdentifier{"ApplicationIdentifier",
                                                     std::string(Device::kDefaultApplicationIdentifier)};

// The device state of one runtime.
class DeviceState : public Service {
public:
    static DeviceState& Of(Runtime& runtime) {
        if (auto* state = runtime.GetService<DeviceState>()) return *state;
        return runtime.AddService<DeviceState>();
    }

    int vibrations = 0;
    bool offline = false;
    bool launchesUrls = false;
    std::vector<std::string> openedUrls;
    bool quitNotified = false;
    ScreenSleep screenSleep = ScreenSleep::FollowSystem;
    bool appPaused = false;
};

DeviceState& State() {
    return DeviceState::Of(Runtime::Current());
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // std::tolower is undefined for negative values, so bytes above 127 have to reach it as
    // unsigned char.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// Why a link may not be opened; ok for "scheme://address" with an allowed scheme.
Status CheckUrl(std::string_view url) {
    const bool hasBlank =
        std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    if (hasBlank) return Status::Failure("it contains a space or a control character");
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return Status::Failure("it has no scheme");
    const std::string scheme = Lowered(url.substr(0, colon));
    constexpr std::array<std::string_view, 3> kAllowed{"http", "https", "market"};
    if (std::find(kAllowed.begin(), kAllowed.end(), scheme) == kAllowed.end()) {
        return Status::Failure("the scheme \"" + scheme + "\" is not one of http, https, market");
    }
    const std::string_view rest = url.substr(colon + 1);
    if (!rest.starts_with("//") || rest.size() == 2)
        return Status::Failure("it has no address after the scheme");
    return Status::Ok();
}

}  // namespace

void Device::Vibrate() {
    ++State().vibrations;
    Log::Info("vibrate");
}

int Device::VibrationCount() {
    return State().vibrations;
}

bool Device::IsInternetReachable() {
    return !State().offline;
}
void Device::SetOffline(bool offline) {
    State().offline = offline;
}

Status Device::OpenUrl(std::string_view url) {
    // SDL_OpenURL needs a terminated string, which a string_view does not promise.
    const std::string link(url);
    if (Status checked = CheckUrl(url); !checked) {
        Log::Error("cannot open the link \"" + link + "\": " + checked.error());
        return checked;
    }
    DeviceState& state = State();
    if (!state.launchesUrls) {
        Log::Info("open link " + link + " (recorded; this run does not launch links)");
    } else if (SDL_OpenURL(link.c_str()) != 0) {
        // Copied before logging, because a later SDL call may overwrite SDL's error text.
        const std::string error = SDL_GetError();
        Log::Error("cannot open the link \"" + link + "\": " + error);
        return Status::Failure(error);
    }
    // Reached by recorded-only and launched links alike; a failed launch has already returned, so
    // it is not listed.
    state.openedUrls.push_back(link);
    return Status::Ok();
}

const std::vector<std::string>& Device::OpenedUrls() {
    return State().openedUrls;
}
void Device::SetLaunchesUrls(bool launch) {
    State().launchesUrls = launch;
}

std::string Device::ApplicationIdentifier() {
    return kApplicationIdentifier.Get();
}

void Device::Quit() {
    Log::Info("quit requested");
    Runtime::Current().RequestQuit();
    NotifyAppQuit();
}

void Device::NotifyAppQuit() {
    DeviceState& state = State();
    if (state.quitNotified) return;
    // Set before notifying, so a component that calls Quit from its OnAppQuit does not start a
    // second round.
    state.quitNotified = true;
    Runtime::Current().NotifyAppQuit();
}

void Device::SetScreenSleep(ScreenSleep sleep) {
    State().screenSleep = sleep;
}
ScreenSleep Device::GetScreenSleep() {
    return State().screenSleep;
}

void Device::SetAppPaused(bool paused) {
    DeviceState& state = State();
    if (state.appPaused == paused) return;
    // Stored before notifying, so IsAppPaused already gives the new answer inside OnAppPaused.
    state.appPaused = paused;
    Log::Info(paused ? "application paused" : "application resumed");
    Runtime::Current().NotifyAppPaused(paused);
}

bool Device::IsAppPaused() {
    return State().appPaused;
}

}  // namespace rt
