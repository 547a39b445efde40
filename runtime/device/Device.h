#pragma once
// Services of the device the game runs on, kept per runtime (the current one): vibration, internet
// reachability, links to web pages and the app store, the application identifier, quitting, the screen
// sleep setting, and the application's pause and resume notifications.
//
// On the desktop, vibration is a stand-in: an info line "vibrate" and a counter that the renderer can
// show as a brief screen shake. The screen sleep setting is kept but changes nothing there.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Result.h"

namespace rt {

enum class ScreenSleep { FollowSystem, Never };

class Device {
public:
    // The application identifier unless the setting "ApplicationIdentifier" holds another.
    static constexpr std::string_view kDefaultApplicationIdentifier = "com.example.storegame";

    // Vibrates once.
    static void Vibrate();
    // Vibrations so far in this run.
    static int VibrationCount();

    // Reachable unless offline is set (the --offline switch).
    static bool IsInternetReachable();
    static void SetOffline(bool offline);

    // Opens an http, https or market link with the system's handler, without a shell. Any other scheme,
    // or a link with spaces or control characters, is refused with an error line. Unless links are
    // launched (see SetLaunchesUrls), an accepted link is only logged and recorded.
    static Status OpenUrl(std::string_view url);
    // Accepted links so far, oldest first.
    static const std::vector<std::string>& OpenedUrls();
    // The windowed front end turns this on; headless runs and tests leave it off.
    static void SetLaunchesUrls(bool launch);

    // The identifier of the application in the app store, as in "market://details?id=" + identifier.
    static std::string ApplicationIdentifier();

    // Ends the run after this frame; live components get OnAppQuit at once.
    static void Quit();
    // Sends OnAppQuit to live components, once a run: the front end calls it whenever the run ends, and
    // after a Quit it does nothing more.
    static void NotifyAppQuit();

    static void SetScreenSleep(ScreenSleep sleep);
    static ScreenSleep GetScreenSleep();

    // The front end calls this when the window is minimised or loses the focus (true) and when it is back
    // (false). Live components get OnAppPaused once per change; repeating the same state does nothing.
    static void SetAppPaused(bool paused);
    static bool IsAppPaused();
};

}  // namespace rt
