/*
 * Checks the simulated device: network state, opening links, pause and quit notices, vibration,
 * screen sleep and the application identifier. The calls on Device are static but act on the state
 * of the current Runtime. A Recorder in the fixture writes the notices that reach components into
 * the journal, and refusals and vibrations are read from the log. One test really launches a link,
 * against a script that takes the place of the system's handler.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "runtime/device/Device.h"
#include "runtime/storage/SettingsStore.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TempFolder.h"

namespace rt::testing {
namespace {

using ::testing::ElementsAre;

class DeviceTest : public RuntimeFixture {
protected:
    DeviceTest() {
        // Delays the recorder's hooks until the constructor ends; the journal pointer is set only
        // after Add, and "created" and "activated" are expected in the journal.
        Runtime::Construction construction(runtime);
        runtime.CreateObject("Listener").Add<Recorder>().journal = &journal;
    }
};

TEST_F(DeviceTest, InternetIsReachableUnlessOffline) {
    EXPECT_TRUE(Device::IsInternetReachable());
    Device::SetOffline(true);
    EXPECT_FALSE(Device::IsInternetReachable());
    Device::SetOffline(false);
    EXPECT_TRUE(Device::IsInternetReachable());
}

// The scheme is matched without regard to case and must stand at the very start with something
// after it. A space or a newline anywhere makes the link refused.
TEST_F(DeviceTest, OnlyWebAndStoreLinksAreOpened) {
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.com/privacy-policy.html", true},
        {"http://example.com", true},
        {"market://details?id=com.example.storegame", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"example.com", false},
        {"https:", false},
        {"https://", false},
        {"-https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"", false},
    };
    Log::SetEchoToStderr(false);
    std::vector<std::string> accepted;
    for (const auto& c : cases) {
        // Each case starts from an empty log, so an accepted link is also shown to write no error.
        Log::Clear();
        EXPECT_EQ(Device::OpenUrl(c.url).ok(), c.opened) << c.url;
        EXPECT_EQ(Log::Contains("cannot open the link"), !c.opened)
            << c.url << ": an error line names the refusal";
        if (c.opened) accepted.push_back(c.url);
    }
    Log::SetEchoToStderr(true);
    // The record holds the accepted links only, in order and as they were given, upper case
    // included.
    EXPECT_EQ(Device::OpenedUrls(), accepted);
}

// A stand-in for the system's link handler that writes the argument it got to a file.
class FakeLinkHandler {
public:
    FakeLinkHandler() {
        const auto handler = folder_ / "xdg-open";
        // The script writes to a temporary name and renames it when done, so whoever waits for the
        // final file cannot read half an argument. The printf format adds no newline, which keeps
        // the argument exact.
        std::ofstream(handler) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << (folder_ / "got.tmp").string()
                               << "\"\nmv \"" << (folder_ / "got.tmp").string() << "\" \""
                               << received().string() << "\"\n";
        // The script has to be executable to be found and run through PATH.
        std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        // Put in front of the old value, so this xdg-open is found before an installed one. PATH
        // belongs to the whole process, which is why the destructor puts it back.
        setenv("PATH", (folder_.path().string() + ":" + savedPath_).c_str(), 1);
    }
    ~FakeLinkHandler() { setenv("PATH", savedPath_.c_str(), 1); }
    std::filesystem::path received() const { return folder_ / "got"; }
    const std::filesystem::path& folder() const { return folder_.path(); }

    // The argument the handler got; empty when it did not run within a few seconds.
    std::string WaitForArgument() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(received()) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // If the wait timed out, the file cannot be opened and the text stays empty.
        std::ifstream in(received());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    const TempFolder folder_{"links"};
    std::string savedPath_;
};

TEST_F(DeviceTest, LaunchedLinksReachTheHandlerVerbatimWithoutAShell) {
    FakeLinkHandler handler;
    const std::string marker = (handler.folder() / "shell-ran").string();
    // A shell would run these commands (${IFS} stands for the space a link may not hold).
    const std::string url =
        "https://example.com/?q=$(touch${IFS}" + marker + ")&a=;touch${IFS}" + marker + ";|b";
    // The link contains the temporary folder's path; a space in it would get the link refused
    // before any handler ran.
    ASSERT_EQ(url.find(' '), std::string::npos);
    Device::SetLaunchesUrls(true);
    ASSERT_TRUE(Device::OpenUrl(url).ok());
    // Waiting comes first: until the handler has run, a missing marker file would prove nothing.
    EXPECT_EQ(handler.WaitForArgument(), url);
    EXPECT_FALSE(std::filesystem::exists(marker)) << "a shell interpreted the link";
}

TEST_F(DeviceTest, AppPauseAndResumeReachComponentsOncePerChange) {
    // The app starts out not paused, so this is no change and leaves no "resumed" entry. The
    // repeated calls below are dropped in the same way, which leaves paused, resumed, paused.
    Device::SetAppPaused(false);
    Device::SetAppPaused(true);
    Device::SetAppPaused(true);
    EXPECT_TRUE(Device::IsAppPaused());
    Device::SetAppPaused(false);
    Device::SetAppPaused(false);
    EXPECT_FALSE(Device::IsAppPaused());
    Device::SetAppPaused(true);
    EXPECT_THAT(journal, ElementsAre("Listener.created", "Listener.activated", "Listener.paused",
                                     "Listener.resumed", "Listener.paused"));
}

TEST_F(DeviceTest, QuitEndsTheRunAndNotifiesOnce) {
    Device::Quit();
    EXPECT_TRUE(runtime.quitRequested());
    Device::NotifyAppQuit();
    // Two quits and a direct notice together leave a single "quit" entry.
    Device::Quit();
    EXPECT_THAT(journal, ElementsAre("Listener.created", "Listener.activated", "Listener.quit"));
}

TEST_F(DeviceTest, VibrationShowsAsALogLineAndACount) {
    Device::Vibrate();
    Device::Vibrate();
    EXPECT_EQ(Device::VibrationCount(), 2);
    const auto& lines = Log::Captured();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const LogLine& line) { return line.text == "vibrate"; }),
        2);
}

TEST_F(DeviceTest, TheDeviceStateBelongsToTheRuntime) {
    Device::SetOffline(true);
    Device::Vibrate();
    Device::SetScreenSleep(ScreenSleep::Never);
    Device::SetAppPaused(true);
    EXPECT_EQ(Device::GetScreenSleep(), ScreenSleep::Never);
    {
        // While it exists, this second runtime is the one the static calls reach, and it starts
        // from the defaults. When the scope ends, they reach the fixture's runtime again, which is
        // still offline.
        Runtime next;
        EXPECT_TRUE(Device::IsInternetReachable());
        EXPECT_EQ(Device::VibrationCount(), 0);
        EXPECT_EQ(Device::GetScreenSleep(), ScreenSleep::FollowSystem);
        EXPECT_FALSE(Device::IsAppPaused());
    }
    EXPECT_FALSE(Device::IsInternetReachable());
}

TEST_F(DeviceTest, TheApplicationIdentifierIsASettingWithADefault) {
    SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
    EXPECT_EQ(Device::ApplicationIdentifier(), Device::kDefaultApplicationIdentifier);
    SettingsStore::Current().SetString("ApplicationIdentifier", "org.example.other");
    EXPECT_EQ(Device::ApplicationIdentifier(), "org.example.other");
    // The current store is shared through a static call, so it is removed here to keep the changed
    // identifier from later tests.
    SettingsStore::SetCurrent(nullptr);
}

}  // namespace
}  // namespace rt::testing
