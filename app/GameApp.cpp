#include "app/GameApp.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

#include "app/AutoplayBot.h"
#include "app/FrameTimeHistogram.h"
#include "app/RunFigures.h"
#include "app/SavedGoods.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "app/SoakReport.h"
#include "content/GameScenes.h"
#include "content/SaveNotice.h"
#include "flow/DayReport.h"
#include "runtime/ads/AdServices.h"
#include "runtime/audio/AudioService.h"
#include "runtime/core/Log.h"
#include "runtime/core/NumberText.h"
#include "runtime/core/Random.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Screen.h"
#include "runtime/device/Device.h"
#include "runtime/render/RenderQuality.h"
#include "runtime/render/WindowedFrontEnd.h"
#include "runtime/storage/SettingsStore.h"
#include "state/GraphicsQuality.h"
#include "state/TimeManager.h"

namespace app {
namespace {

struct LaunchOptions {
    bool headless = false;
    std::string scene;
    std::string saveDir;
    std::optional<std::uint64_t> seed;
    float frameSeconds = 1.0f / 60.0f;
    std::optional<long> frames;
    std::string script;
    std::string dump;
    bool offline = false;
    std::string ads = "always";
    std::string screenshot;
    bool listScenes = false;
    bool checkDisplay = false;
    bool gles = false;
    bool noVsync = false;
    bool autoplay = false;
    bool touch = false;
    int days = 1;
    bool soak = false;
    bool traceSavedGoods = false;
    bool killWhenTold = false;
    // The window's size in pixels, "WIDTHxHEIGHT".
    std::string window = "1280x720";
    // The time of day the free-mode day starts at, "HH:MM"; empty: the opening hour.
    std::string clock;
    // The graphics quality of this run, over the stored one; empty: the stored one.
    std::string quality;
};

// "2400x1080" as a width and a height, or nothing for a malformed or absurd size.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    int width = 0;
    int height = 0;
    char separator = 0;
    std::istringstream in(text);
    // Reading the height must reach the end of the text, so "1280x720p" is refused. Blanks before
    // a part are skipped by the stream, so "1280 x 720" passes.
    if (!(in >> width >> separator >> height) || separator != 'x' || !in.eof()) return std::nullopt;
    if (width < 320 || height < 240 || width > 8192 || height > 8192) return std::nullopt;
    return std::pair{width, height};
}

// A whole number from `low` to `high`, written in digits alone: no sign, no exponent, nothing that wraps or
// saturates on the way into its type.
template <class T>
CLI::Validator WholeNumber(T low, T high) {
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            T value{};
            const char* last = text.data() + text.size();
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            const auto [end, error] = std::from_chars(text.data(), last, value);
            if (digits && error == std::errc() && end == last && value >= low && value <= high) return "";
            return "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high);
        },
        "WHOLE NUMBER");
}

// A finite number from `low` to `high` (not NaN, not infinite).
CLI::Validator FiniteNumber(double low, double high) {
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            if (!text.empty() && *end == '\0' && std::isfinite(value) && value >= low && value <= high)
                return "";
            return "expected a number from " + rt::FloatText(static_cast<float>(low)) + " to " +
                   rt::FloatText(static_cast<float>(high));
        },
        "NUMBER");
}

constexpr const char* kDisplayHelp =
    "A window opens on an x11 or wayland display; SDL_VIDEODRIVER names any other SDL video driver to use.\n"
    "Where no display opens the game says so and runs headless, unless --screenshot, --gles or --no-vsync\n"
    "asked for a window: then it exits with status 2. --window sizes a headless screen too, so it asks for\n"
    "no window.";

// The first option given that only a window carries out: a run with one asked for a window.
std::optional<std::string> WindowOnlyOption(const LaunchOptions& options) {
    if (!options.screenshot.empty()) return "--screenshot";
    if (options.gles) return "--gles";
    if (options.noVsync) return "--no-vsync";
    return std::nullopt;
}

// Fills `options`; answers an exit status when the program should stop here (help or a bad line).
std::optional<int> ParseCommandLine(int argc, const char* const* argv, LaunchOptions& options) {
    CLI::App cli("A store-keeping game. Runs in a window when a display exists, headless otherwise.",
                 "store-game");
    cli.footer(kDisplayHelp);
    CLI::Option* headless =
        cli.add_flag("--headless", options.headless, "run without a window: fixed frame time, no sound");
    cli.add_option("--scene", options.scene, "first scene, by name or build index");
    cli.add_option("--save-dir", options.saveDir, "folder of the settings store");
    cli.add_option("--seed", options.seed, "seed of the random numbers (random when absent)")
        ->check(WholeNumber<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max()));
    cli.add_option("--dt", options.frameSeconds, "frame time in seconds of a headless run")
        ->check(FiniteNumber(0.0001, 1.0));
    cli.add_option("--frames", options.frames, "frames to run after the script")
        ->check(WholeNumber<long>(0, std::numeric_limits<long>::max()));
    cli.add_option("--script", options.script, "automation script to run")->check(CLI::ExistingFile);
    cli.add_option("--dump", options.dump, "write the state dump here at the end");
    cli.add_flag("--offline", options.offline, "behave as if the internet were unreachable");
    cli.add_option("--ads", options.ads, "how the house ads fill: always, never or flaky (always)")
        ->check(CLI::IsMember({"always", "never", "flaky"}));
    cli.add_option("--screenshot", options.screenshot,
                   "save a picture of the last frame here (asks for a window)")
        ->excludes(headless);
    cli.add_flag("--list-scenes", options.listScenes, "print the scenes with their build indexes");
    cli.add_flag("--check-display", options.checkDisplay,
                 "say whether a window can open here: exit 0 when one can, 1 with the reason when not");
    cli.add_flag("--gles", options.gles,
                 "draw through an OpenGL ES 3.0 context, as on a phone (asks for a window)")
        ->excludes(headless);
    cli.add_flag("--no-vsync", options.noVsync,
                 "do not wait for the display between frames (asks for a window)")
        ->excludes(headless);
    cli.add_flag("--autoplay", options.autoplay,
                 "let the bot play the free-mode store, printing each day's report");
    cli.add_flag("--touch", options.touch,
                 "the bot plays only by taps and drags on the screen, as on a phone (with --autoplay)")
        ->needs("--autoplay");
    cli.add_option("--days", options.days, "days the bot plays (with --autoplay)")
        ->check(WholeNumber<int>(1, std::numeric_limits<int>::max()));
    cli.add_flag("--soak", options.soak,
                 "print a line each morning: memory, frame times and the live objects, sequences, tweens "
                 "and event subscriptions");
    cli.add_flag("--trace-saved-goods", options.traceSavedGoods,
                 "print the saved goods as a line on stdout after each frame that changed them, and after "
                 "the frame of each day change");
    cli.add_flag("--kill-when-told", options.killWhenTold,
                 "after each trace line read a line on stdin: \"go\" carries on, \"kill\" SIGKILLs the game "
                 "before that frame's settings commit, \"kill after commit\" right after it (crash tests)")
        ->needs("--trace-saved-goods");
    cli.add_option(
           "--window", options.window,
           "size of the window, or of the screen of a headless run, in pixels: WIDTHxHEIGHT (1280x720)")
        ->check([](const std::string& text) {
            return ParseWindowSize(text) ? std::string() : "expected WIDTHxHEIGHT, from 320x240 to 8192x8192";
        });
    cli.add_option("--clock", options.clock,
                   "start the free-mode day at this time of day, HH:MM from 00:00 to 23:59 (10:00)")
        ->check([](const std::string& text) {
            return TimeManager::ParseTimeOfDay(text) ? std::string()
                                                     : "expected HH:MM from 00:00 to 23:59, got " + text;
        });
    cli.add_option("--quality", options.quality,
                   "graphics quality of this run, over the stored setting: low, medium or high")
        ->check([](const std::string& text) {
            return rt::RenderQualityNamed(text) ? std::string() : "expected low, medium or high, got " + text;
        });
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return kExitDone;
    } catch (const CLI::ParseError& error) {
        std::cerr << "store-game: " << error.what() << "\nRun store-game --help for the options.\n";
        return kExitBadCommandLine;
    }
    return std::nullopt;
}

// One line a scene: "1 1-MainMenu (also MainMenu)".
void ListScenes(const rt::SceneRegistry& scenes) {
    for (const rt::SceneEntry* scene : scenes.All()) {
        std::cout << scene->buildIndex << " " << scene->name;
        for (const std::string& other : scene->otherNames) std::cout << " (also " << other << ")";
        std::cout << "\n";
    }
}

// The scene named on the command line (by name or build index), or null; the first scene without one.
const rt::SceneEntry* FindFirstScene(const rt::SceneRegistry& scenes, const LaunchOptions& options) {
    return options.scene.empty() ? scenes.Find(0) : scenes.FindNamedOrNumbered(options.scene);
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void SeedRandom(const LaunchOptions& options) {
    if (options.seed) {
        rt::Random::Seed(*options.seed);
    } else {
        // The seed is logged so that passing it back with --seed repeats the same random numbers.
        rt::Log::Info("random seed " + std::to_string(rt::Random::SeedFromClock()));
    }
}

// The fill of --ads, checked to be one of the three names.
rt::AdBehaviour::Fill AdFill(const std::string& name) {
    if (name == "never") return rt::AdBehaviour::Fill::never;
    if (name == "flaky") return rt::AdBehaviour::Fill::flaky;
    return rt::AdBehaviour::Fill::always;
}

rt::Result<std::unique_ptr<rt::SettingsStore>> OpenSettings(const std::string& saveDir) {
    auto folder = rt::SettingsStore::ResolveFolder(saveDir);
    if (!folder) return rt::Result<std::unique_ptr<rt::SettingsStore>>::Failure(folder.error());
    return rt::SettingsStore::Open(folder.value());
}

// Wall-clock times of the frames a windowed run shows, reported as median and 99th percentile.
class FrameTimes {
public:
    // Uses the steady clock, which does not jump when the system time is set. RunGame passes
    // stepFrame, so the time includes the settings commit, tracing and soak work as well as the
    // frame itself.
    void Measure(const std::function<void()>& frame) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        histogram_.Add(took.count());
    }
    void Report() const {
        // With fewer frames than this the 99th percentile would rest on hardly more than the
        // single slowest one, so nothing is reported.
        constexpr long kEnough = 100;
        if (histogram_.count() < kEnough) return;
        const auto at = [this](double fraction) {
            return static_cast<float>(histogram_.Percentile(fraction));
        };
        rt::Log::Info("frame time over " + std::to_string(histogram_.count()) + " frames: median " +
                      rt::FixedText(at(0.5), 2) + " ms, 99th percentile " + rt::FixedText(at(0.99), 2) +
                      " ms");
    }

private:
    // Binned rather than kept one by one: a run of days would otherwise grow by every frame.
    FrameTimeHistogram histogram_;
};

// Prints the goods as one line when they differ from the last line printed, or unchanged after the frame of
// a day change (`dayChanged`), so that a crash test can stop there too; true when it printed. The screens
// before the store have none to print.
bool TraceSavedGoods(SavedGoodsReader& reader, std::optional<SavedGoods>& printed, bool dayChanged) {
    if (!reader.StoreLive()) return false;
    SavedGoods goods = reader.Read();
    if (printed == goods && !dayChanged) return false;
    std::cout << "saved goods: " << goods.Text() << std::endl;
    printed = std::move(goods);
    return true;
}

// What the crash test tells the game after a trace line (--kill-when-told).
enum class KillCue { none, beforeCommit, afterCommit };

// The next cue on standard input; once the input has ended the game carries on.
KillCue ReadKillCue() {
    std::string cue;
    if (!std::getline(std::cin, cue)) return KillCue::none;
    if (cue == "kill") return KillCue::beforeCommit;
    if (cue == "kill after commit") return KillCue::afterCommit;
    return KillCue::none;
}

int Fail(const std::string& message, int status) {
    std::cerr << "store-game: " << message << "\n";
    return status;
}

// Opens the window of a run that is not headless. Where no display opens the run goes on headless and
// says so, unless an option asked for a window. Answers an exit status when the program should stop here.
std::optional<int> StartWindow(const LaunchOptions& options, rt::Runtime& runtime,
                               std::unique_ptr<rt::WindowedFrontEnd>& frontEnd) {
    if (options.headless) return std::nullopt;
    if (const rt::Status display = rt::WindowedFrontEnd::FindDisplay(); !display) {
        if (const auto asked = WindowOnlyOption(options)) {
            return Fail(display.error() + "; " + *asked + " needs a window (for example under xvfb-run)",
                        kExitBadCommandLine);
        }
        rt::Log::Info(display.error() + "; running headless");
        return std::nullopt;
    }
    frontEnd = std::make_unique<rt::WindowedFrontEnd>(runtime);
    rt::WindowOptions window;
    window.gles = options.gles;
    window.vsync = !options.noVsync;
    std::tie(window.width, window.height) = *ParseWindowSize(options.window);
    if (rt::Status opened = frontEnd->Open(window); !opened) {
        return Fail("cannot open the window: " + opened.error() + " (try --headless)", kExitGameError);
    }
    return std::nullopt;
}

// The run's graphics quality: the one asked for, else the stored one (chosen for the machine on the first
// windowed start).
void SetGraphicsQuality(const LaunchOptions& options, rt::WindowedFrontEnd& frontEnd) {
    rt::Renderer& renderer = frontEnd.renderer();
    const auto asked = rt::RenderQualityNamed(options.quality);
    renderer.settings().quality =
        asked ? *asked
              : GraphicsQuality::Settle(std::thread::hardware_concurrency(), renderer.window().glRenderer());
    rt::Log::Info("graphics quality " + std::string(rt::RenderQualityName(renderer.settings().quality)));
}

}  // namespace

int RunGame(int argc, const char* const* argv) {
    LaunchOptions options;
    if (auto status = ParseCommandLine(argc, argv, options)) return *status;
    if (options.checkDisplay) {
        const rt::Status display = rt::WindowedFrontEnd::FindDisplay();
        return display ? kExitDone : Fail(display.error(), kExitGameError);
    }

    content::RegisterGameLayersAndSounds();
    rt::Runtime runtime;
    if (rt::Status registered = content::RegisterGameScenes(runtime.scenes()); !registered) {
        return Fail(registered.error(), kExitGameError);
    }
    if (options.listScenes) {
        ListScenes(runtime.scenes());
        return kExitDone;
    }
    const rt::SceneEntry* firstScene = FindFirstScene(runtime.scenes(), options);
    if (!firstScene) {
        return Fail("there is no scene \"" + options.scene + "\" (see --list-scenes)", kExitBadCommandLine);
    }

    std::vector<ScriptCommand> commands;
    if (!options.script.empty()) {
        auto text = ReadFile(options.script);
        if (!text) return Fail("cannot read the script " + options.script, kExitBadCommandLine);
        auto parsed = ParseScript(*text, options.script);
        if (!parsed) return Fail(parsed.error(), kExitGameError);
        commands = std::move(parsed.value());
    }
    auto settings = OpenSettings(options.saveDir);
    if (!settings) return Fail(settings.error(), kExitGameError);
    rt::SettingsStore::SetCurrent(std::move(settings.value()));
    rt::SettingsStore& store = rt::SettingsStore::Current();
    SeedRandom(options);

    std::unique_ptr<rt::WindowedFrontEnd> frontEnd;
    if (auto status = StartWindow(options, runtime, frontEnd)) return *status;
    const bool windowed = frontEnd != nullptr;
    if (windowed) SetGraphicsQuality(options, *frontEnd);
    if (!options.clock.empty()) TimeManager::startClockMinutes = *TimeManager::ParseTimeOfDay(options.clock);
    // A headless run lays out, taps and aims on a screen of the size asked for, as the window would.
    if (!windowed) {
        const auto [width, height] = *ParseWindowSize(options.window);
        rt::Screen::SetSize(width, height);
    }
    // Services the scenes reach from their first hooks: added before the first scene is built.
    runtime.AddService<rt::AudioService>(runtime,
                                         windowed ? rt::AudioOutput::Device : rt::AudioOutput::Silent);
    rt::Device::SetOffline(options.offline);
    // Drawn from the run's seed, so a run with --seed replays its ads too.
    rt::AdServices::SetBehaviour(rt::AdBehaviour::For(AdFill(options.ads), rt::Random::CurrentSeed()));

    // A scene that cannot be built ends the run here, naming the data file and the field.
    if (rt::Status loaded = runtime.LoadSceneNow(firstScene->name); !loaded) {
        return Fail(loaded.error(), kExitGameError);
    }
    content::SaveNotice::AddTo(runtime);

    int reportedDays = 0;
    const rt::SubscriptionId reports = DayReport::dayClosed.Subscribe([&reportedDays](const DayReport& day) {
        std::cout << "Day " << ++reportedDays << " report\n";
        for (const std::string& line : day.Lines()) std::cout << "  " << line << "\n";
        std::cout.flush();
    });
    if (options.autoplay) {
        rt::Runtime::Construction build(runtime);
        auto& bot = runtime.CreateObject("Autoplay").Add<AutoplayBot>();
        bot.days = options.days;
        bot.touch = options.touch;
    }

    RunFigures figures;
    std::optional<SoakReport> soak;
    if (options.soak) soak.emplace(runtime, &std::cout);
    const float frameSeconds = options.frameSeconds;
    const std::function<void()> runFrame =
        windowed ? std::function<void()>([&] { frontEnd->RunFrame(); })
                 : std::function<void()>([&] { runtime.RunFrame(frameSeconds); });
    // A frame's settings commit together once it ended and its goods were traced: a kill keeps the
    // frame's writes whole or loses them whole, so the stored goods are the last traced or the ones before.
    SavedGoodsReader goodsReader(runtime);
    std::optional<SavedGoods> tracedGoods;
    int tracedDays = 0;
    const std::function<void()> stepFrame = [&] {
        store.BeginBatch();
        runFrame();
        // The day's report is printed at the day change, within the frame: the frame's line follows it.
        const bool dayChanged = reportedDays != tracedDays;
        tracedDays = reportedDays;
        const bool traced = options.traceSavedGoods && TraceSavedGoods(goodsReader, tracedGoods, dayChanged);
        const KillCue cue = traced && options.killWhenTold ? ReadKillCue() : KillCue::none;
        if (cue == KillCue::beforeCommit) std::raise(SIGKILL);
        // A failed commit writes its own error line, and the store keeps the writes for the next commit;
        // the run goes on, and the save notice tells the player.
        (void)store.CommitBatch();
        if (cue == KillCue::afterCommit) std::raise(SIGKILL);
        figures.AfterFrame(runtime, windowed ? frontEnd->renderer().drawCalls() : 0);
        if (soak) soak->AfterFrame();
    };
    ScriptRunner runner(runtime, store, stepFrame, options.script, &figures);
    int status = kExitDone;
    if (rt::Status ran = runner.Run(commands); !ran) {
        std::cerr << "store-game: " << ran.error() << "\n";
        status = kExitGameError;
    }
    if (status == kExitDone) {
        // Without a script a headless run shows one frame and a window stays until it is closed, unless
        // --frames says otherwise.
        const bool untilQuit = (windowed || options.autoplay) && !options.frames && !runner.quitRequested();
        const long frames = options.frames.value_or(commands.empty() ? 1 : 0);
        FrameTimes times;
        for (long i = 0; (untilQuit || i < frames) && !runtime.quitRequested(); ++i) times.Measure(stepFrame);
        if (windowed) times.Report();
        // A scene change during play whose builder failed stopped the frames (a script reports it itself).
        if (const rt::Status& failed = runtime.runError(); !failed)
            status = Fail(failed.error(), kExitGameError);
    }
    if (windowed && !options.screenshot.empty()) {
        frontEnd->renderer().RequestScreenshot(options.screenshot,
                                               [&status](const std::string& path, const rt::Status& saved) {
                                                   if (!saved) {
                                                       std::cerr << "store-game: cannot save the screenshot "
                                                                 << path << ": " << saved.error() << "\n";
                                                       status = kExitGameError;
                                                   }
                                               });
        frontEnd->RunFrame();
    }
    DayReport::dayClosed.Unsubscribe(reports);
    // What the scene saves on quitting commits as one.
    store.BeginBatch();
    rt::Device::NotifyAppQuit();
    if (rt::Status committed = store.CommitBatch(); !committed && status == kExitDone) {
        status = Fail(committed.error() + "; the progress since the last save that succeeded is lost",
                      kExitGameError);
    }
    RunFigures::LogPeakMemory();
    if (!options.dump.empty()) {
        if (rt::Status written = WriteStateDump(runtime, store, options.dump); !written) {
            return Fail(written.error(), kExitGameError);
        }
    }
    return status;
}

}  // namespace app
