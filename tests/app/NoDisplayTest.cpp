// Where no display opens, store-game says what it tried and runs headless, or exits when an option asked
// for a window; SDL's drivers that draw nowhere run only when SDL_VIDEODRIVER names them. The game runs as
// a child on a display that surely does not exist: DISPLAY=:77, no WAYLAND_DISPLAY and an empty
// XDG_RUNTIME_DIR (so no Wayland socket either). Its session bus address leads nowhere too: SDL's video
// start asks for the bus, and without an address libdbus would try to start one on the X display (and
// leak when that fails).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/core/Json.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTriedWithoutADisplay = "no display: cannot open x11 (DISPLAY=:77)";

struct GameOutcome {
    int status = -1;
    std::string log;  // standard output and errors
};

std::string ShellQuoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

class NoDisplayTest : public ::testing::Test {
protected:
    const rt::testing::TempFolder folder{"store-no-display"};

    // Runs store-game without a display; `environment` adds NAME=VALUE words to the child's.
    GameOutcome Run(const std::string& arguments, const std::string& environment = "") const {
        const fs::path log = folder / "log.txt";
        const std::string noDisplay =
            "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:77 XDG_RUNTIME_DIR=" +
            ShellQuoted(folder.path()) +
            " DBUS_SESSION_BUS_ADDRESS=" + ShellQuoted("unix:path=" + (folder / "no-bus").string());
        const std::string game = ShellQuoted(STORE_GAME_PATH) + " --seed 1 --save-dir " +
                                 ShellQuoted(folder / "save") + " " + arguments;
        const std::string command =
            noDisplay + " " + environment + " " + game + " >" + ShellQuoted(log) + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        std::ostringstream text;
        text << in.rdbuf();
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
    }
    std::string InFolder(const char* name) const { return (folder / name).string(); }
};

// The log line of a window that opened: "OpenGL 3.3 core context: ...".
bool OpenedAContext(const GameOutcome& outcome) {
    return outcome.log.find(" context: ") != std::string::npos;
}

TEST_F(NoDisplayTest, WithoutADisplayTheGameSaysWhatItTriedAndRunsHeadless) {
    // --window sizes a headless screen as well, so it asks for no window.
    for (const std::string arguments : {"--frames 3", "--frames 3 --window 2400x1080"}) {
        const GameOutcome outcome = Run(arguments + " --dump " + ShellQuoted(InFolder("dump.json")));
        SCOPED_TRACE(arguments + "\n" + outcome.log);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_NE(outcome.log.find(kTriedWithoutADisplay), std::string::npos);
        EXPECT_NE(outcome.log.find("; running headless"), std::string::npos);
        EXPECT_FALSE(OpenedAContext(outcome));
    }
    std::ifstream dump(InFolder("dump.json"));
    EXPECT_EQ(rt::Json::parse(dump)["screen"]["width"], 2400) << "the screen has the --window size";
}

TEST_F(NoDisplayTest, AnOptionThatAsksForAWindowEndsTheRunWithTheReason) {
    for (const std::string option : {"--screenshot", "--gles", "--no-vsync"}) {
        const std::string arguments =
            option == "--screenshot" ? option + " " + ShellQuoted(InFolder("shot.png")) : option;
        const GameOutcome outcome = Run(arguments + " --frames 3");
        SCOPED_TRACE(option + "\n" + outcome.log);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.log.find(kTriedWithoutADisplay), std::string::npos);
        EXPECT_NE(outcome.log.find(option + " needs a window"), std::string::npos);
        EXPECT_EQ(outcome.log.find("loaded"), std::string::npos) << "no scene was built";
    }
    EXPECT_FALSE(fs::exists(InFolder("shot.png")));
}

// The play script asks the game before it starts it, so that it can let the bot play instead.
TEST_F(NoDisplayTest, CheckDisplaySaysWhyNoWindowCanOpen) {
    const GameOutcome outcome = Run("--check-display");
    EXPECT_EQ(outcome.status, 1) << outcome.log;
    EXPECT_NE(outcome.log.find(kTriedWithoutADisplay), std::string::npos) << outcome.log;
}

TEST_F(NoDisplayTest, HeadlessRefusesTheOptionsThatAskForAWindow) {
    for (const std::string option : {"--screenshot shot.png", "--gles", "--no-vsync"}) {
        const GameOutcome outcome = Run("--headless --frames 1 " + option);
        SCOPED_TRACE(option + "\n" + outcome.log);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.log.find("--headless excludes"), std::string::npos);
    }
}

// SDL's off-screen driver opens without any display; the game uses it only when asked, as here. Mesa's
// driver loses its caches when it is unloaded as the window closes, which the leak checker of a sanitizer
// build would report: this run goes without it.
TEST_F(NoDisplayTest, ADriverNamedInSdlVideoDriverIsUsedAsAsked) {
    const GameOutcome outcome =
        Run("--frames 3 --window 320x240", "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    const bool driverMissing =
        outcome.log.find("SDL_VIDEODRIVER=offscreen does not start") != std::string::npos;
    if (driverMissing || outcome.log.find("cannot open the window") != std::string::npos) {
        GTEST_SKIP() << "this SDL's off-screen driver does not start or draws no OpenGL here:\n"
                     << outcome.log;
    }
    EXPECT_EQ(outcome.status, 0) << outcome.log;
    EXPECT_TRUE(OpenedAContext(outcome)) << outcome.log;
    EXPECT_EQ(outcome.log.find("no display"), std::string::npos) << outcome.log;
}

}  // namespace
}  // namespace app
