// The store game killed with SIGKILL at random moments of its store loop loses nothing paid for: after
// each kill the game restarts on the same save folder, and the goods it restores are the last ones it traced
// before the kill, or the ones before those (the kill came between the trace line and the frame's commit).
// A third of the kills the game makes itself (--kill-at-trace) right after a trace line, before that frame's
// commit: the restart must then find the goods of the line before, not a part of the frame's writes.
//
// A chain of rounds plays on one save folder, the bot playing a day each round from what the save holds;
// every fifth round plays its day to the end, so the days move on. Three chains with seeds of their own run
// as three tests. CRASH_TEST_KILLS sets the kills of a chain and CRASH_TEST_SEED the seed of chain 0, which
// replays a failed chain's kill moments and game seeds: scripts/crash-test --kills 200 runs such a chain.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTracePrefix = "saved goods: ";
// Under the sanitizers the game runs some 25 times slower: two kills a chain, early in the day, and no day
// played to its end (so no progress over the days to check).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKillsOfAChain = 2;
constexpr int kFullDayEvery = 0;
constexpr int kFirstLinesOfADay = 12;
constexpr std::chrono::milliseconds kFirstLengthOfADay{5000};
#else
constexpr int kKillsOfAChain = 8;
constexpr int kFullDayEvery = 5;
constexpr int kFirstLinesOfADay = 30;
constexpr std::chrono::milliseconds kFirstLengthOfADay{2000};
#endif
// The seed of chain 0 unless CRASH_TEST_SEED gives one: the same kill moments on every run.
constexpr std::uint64_t kDefaultSeed = 20261223;
// A kill that follows a change of the goods comes within this time of its trace line.
constexpr int kMostDelayMilliseconds = 40;
// A round that takes longer is stuck.
constexpr std::chrono::seconds kRoundTimeout{600};

using Clock = std::chrono::steady_clock;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// A store-game process whose standard output is read line by line; its errors go to `errorLog`.
class GameProcess {
public:
    GameProcess(const std::vector<std::string>& arguments, const fs::path& errorLog) {
        // Close-on-exec: only the copies made for the game's output reach the game.
        int pipeEnds[2];
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            const int log = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (log >= 0) dup2(log, STDERR_FILENO);
            std::vector<char*> argv{const_cast<char*>(STORE_GAME_PATH)};
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(STORE_GAME_PATH, argv.data());
            dprintf(STDERR_FILENO, "cannot run %s\n", STORE_GAME_PATH);
            _exit(127);
        }
        close(pipeEnds[1]);
        output_ = pipeEnds[0];
    }
    ~GameProcess() {
        Kill();
        Reap();
        if (output_ >= 0) close(output_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0 && output_ >= 0; }

    // The next trace line, without its prefix; nothing once the output has ended or `deadline` has passed.
    std::optional<std::string> NextTraceLine(Clock::time_point deadline = Clock::now() + kRoundTimeout) {
        while (auto line = NextLine(deadline)) {
            if (line->starts_with(kTracePrefix)) return line->substr(kTracePrefix.size());
        }
        return std::nullopt;
    }

    void Kill() {
        if (pid_ > 0) kill(pid_, SIGKILL);
    }
    // Reads the output to its end and answers the process's wait status.
    int WaitForExit() {
        while (NextLine(Clock::now() + kRoundTimeout)) {
        }
        return Reap();
    }

private:
    std::optional<std::string> NextLine(Clock::time_point deadline) {
        for (;;) {
            if (const auto end = buffered_.find('\n'); end != std::string::npos) {
                std::string line = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                return line;
            }
            pollfd readable{output_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0)
                return std::nullopt;
            char chunk[4096];
            const ssize_t got = read(output_, chunk, sizeof chunk);
            if (got <= 0) return std::nullopt;
            buffered_.append(chunk, static_cast<std::size_t>(got));
        }
    }
    int Reap() {
        int status = 0;
        if (pid_ > 0) waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffered_;
};

// When and by whom a round's game is killed.
struct KillMoment {
    enum class By {
        // The day plays to its end.
        nobody,
        // This test, `delay` after the game printed trace line `afterLine`: at any moment of a frame.
        test,
        // The game itself, right after printing trace line `afterLine`, before that frame's commit: the
        // moment when the most is at stake, which a kill from outside hits by chance only.
        game,
    };
    By by = By::nobody;
    int afterLine = 0;
    std::chrono::milliseconds delay{0};
    // When that line does not come so long after the first, the test kills the game then.
    std::chrono::milliseconds latest{0};

    std::string Text() const {
        const std::string line = "trace line " + std::to_string(afterLine);
        switch (by) {
            case By::nobody:
                return "not killed";
            case By::test:
                return "killed " + std::to_string(delay.count()) + " ms after " + line;
            case By::game:
                return "killed by itself after " + line + ", before that frame's commit";
        }
        return {};
    }
};

// Draws the kill moments: a third of them by the game itself after a trace line, a third just after a
// trace line (a change of the goods), a third at any moment of a day's play. Every kFullDayEvery-th round
// plays its day to the end.
class KillPlanner {
public:
    explicit KillPlanner(std::uint64_t seed) : random_(seed) {}

    KillMoment Next(int round) {
        using By = KillMoment::By;
        if (kFullDayEvery > 0 && round % kFullDayEvery == 0) return {};
        switch (Draw(0, 2)) {
            case 0:
                return {By::game, Draw(2, linesOfADay_), {}, dayLength_};
            case 1:
                return {By::test, Draw(2, linesOfADay_), Milliseconds(Draw(0, kMostDelayMilliseconds)),
                        dayLength_};
            default:
                return {By::test, 1, Milliseconds(Draw(0, static_cast<int>(dayLength_.count()))), dayLength_};
        }
    }
    // A day played to its end traced `lines` lines in `length` after its first.
    void DayPlayed(int lines, std::chrono::milliseconds length) {
        linesOfADay_ = std::max(lines, 2);
        dayLength_ = length;
    }

private:
    using Milliseconds = std::chrono::milliseconds;
    int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::mt19937_64 random_;
    // Until a day was played to its end: about what the start of a first day traces and takes.
    int linesOfADay_ = kFirstLinesOfADay;
    Milliseconds dayLength_ = kFirstLengthOfADay;
};

// What a round traced and how it ended.
struct Round {
    std::vector<std::string> lines;
    // Killed at a moment of the test's choice, or by the game before the last line's commit.
    bool killed = false;
    bool lastUncommitted = false;
    std::string how;
    // From the first trace line to the end of the output.
    std::chrono::milliseconds length{0};

    // What a restart must find: the last traced goods; after a kill the ones before them will do too, and
    // when the last line's frame never committed, only those will.
    bool Kept(const std::string& restored) const {
        if (lines.empty()) return true;
        if (!lastUncommitted && restored == lines.back()) return true;
        return killed && lines.size() >= 2 && restored == lines[lines.size() - 2];
    }
    std::string Expected() const {
        std::string text;
        if (!lastUncommitted) text += "\n  last traced:       " + (lines.empty() ? "-" : lines.back());
        if (killed && lines.size() >= 2) text += "\n  the one before:    " + lines[lines.size() - 2];
        return text;
    }
};

class CrashSafetyTest : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override {
        // A failed run keeps its save folder and the game's logs for a look.
        if (HasFailure()) saves_.Keep();
    }

    // Plays a round of the bot; the first goods it traces are the ones restored from the save.
    Round PlayRound(int round, std::uint64_t seed, const KillMoment& moment, std::string& restored) {
        std::vector<std::string> arguments{"--headless", "--autoplay",         "--days",
                                           "1",          "--save-dir",         folder_.string(),
                                           "--seed",     std::to_string(seed), "--trace-saved-goods"};
        if (moment.by == KillMoment::By::game) {
            arguments.insert(arguments.end(), {"--kill-at-trace", std::to_string(moment.afterLine)});
        }
        GameProcess game(arguments, folder_ / ("round-" + std::to_string(round) + ".log"));
        EXPECT_TRUE(game.started());
        Round played;
        std::string killedBy;
        const auto killAt = [&](const std::string& when) {
            game.Kill();
            killedBy = when;
        };
        auto start = Clock::now();
        auto latest = Clock::now() + kRoundTimeout;
        while (auto line = game.NextTraceLine(latest)) {
            if (played.lines.empty()) {
                start = Clock::now();
                if (moment.by != KillMoment::By::nobody) latest = start + moment.latest;
            }
            played.lines.push_back(std::move(*line));
            if (moment.by == KillMoment::By::test &&
                static_cast<int>(played.lines.size()) == moment.afterLine) {
                std::this_thread::sleep_for(moment.delay);
                killAt(moment.Text());
                break;
            }
        }
        if (killedBy.empty() && moment.by != KillMoment::By::nobody && Clock::now() >= latest) {
            killAt("killed " + std::to_string(moment.latest.count()) +
                   " ms after trace line 1, as trace line " + std::to_string(moment.afterLine) +
                   " never came");
        }
        // Lines printed before a kill may still wait in the pipe.
        while (auto line = game.NextTraceLine()) played.lines.push_back(std::move(*line));
        const int status = game.WaitForExit();
        played.length = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        if (killedBy.empty() && moment.by == KillMoment::By::game && WIFSIGNALED(status)) {
            killedBy = moment.Text();
            played.lastUncommitted = true;
        }
        played.killed = !killedBy.empty();
        if (!played.killed) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "round " << round << " ended badly (status " << status << "); see its log in " << folder_;
        }
        played.how = (played.killed ? killedBy : "the day played to its end") + " (" +
                     std::to_string(played.lines.size()) + " trace lines in all)";
        if (!played.lines.empty()) restored = played.lines.front();
        return played;
    }

    // The goods a game started on the save folder shows after its first frame.
    std::string RestoredGoods() {
        GameProcess game(
            {"--headless", "--save-dir", folder_.string(), "--frames", "1", "--trace-saved-goods"},
            folder_ / "final.log");
        auto line = game.NextTraceLine();
        EXPECT_EQ(game.WaitForExit(), 0);
        return line.value_or("(no trace line)");
    }

    rt::testing::TempFolder saves_{"crash-test"};
    const fs::path folder_ = saves_.path();
};

// What the restored goods show of the game's progress.
struct Progress {
    bool storeBought = false;
    int unitsOnShelves = 0;
    int weekday = -1;

    static Progress Of(const std::string& goods) {
        Progress progress{.storeBought = goods.find(" store bought ") != std::string::npos};
        std::smatch day;
        if (std::regex_search(goods, day, std::regex(R"( day (-?\d+) )")))
            progress.weekday = std::stoi(day[1]);
        const std::regex units(R"(#\d+x(\d+) )");
        for (auto it = std::sregex_iterator(goods.begin(), goods.end(), units); it != std::sregex_iterator();
             ++it)
            progress.unitsOnShelves += std::stoi((*it)[1]);
        return progress;
    }
};

TEST_P(CrashSafetyTest, NothingPaidForIsLostToAKill) {
    const auto kills = static_cast<int>(FromEnvironment("CRASH_TEST_KILLS", kKillsOfAChain));
    const std::uint64_t base = FromEnvironment("CRASH_TEST_SEED", kDefaultSeed);
    const std::uint64_t seed = base + static_cast<std::uint64_t>(GetParam());
    const std::string replay = "(seed " + std::to_string(seed) + "; CRASH_TEST_SEED=" + std::to_string(seed) +
                               " replays it as chain 0)";
    KillPlanner planner(seed);

    Round previous;
    std::vector<Progress> restarts;
    bool stockShelved = false;
    int fullDays = 0;
    for (int round = 1, killed = 0; killed < kills; ++round) {
        const KillMoment moment = planner.Next(round);
        std::string restored;
        Round played = PlayRound(round, seed * 1000 + static_cast<std::uint64_t>(round), moment, restored);
        ASSERT_FALSE(played.lines.empty()) << "round " << round << " traced nothing; see " << folder_;
        ASSERT_TRUE(previous.Kept(restored))
            << "round " << round << " restarted after round " << round - 1 << ", " << previous.how
            << ", on goods that were not kept " << replay << ":\n  restored:          " << restored
            << previous.Expected() << "\n  the save folder: " << folder_;
        restarts.push_back(Progress::Of(restored));
        stockShelved = stockShelved || std::ranges::any_of(played.lines, [](const std::string& line) {
                           return Progress::Of(line).unitsOnShelves > 0;
                       });
        killed += played.killed ? 1 : 0;
        if (!played.killed) {
            ++fullDays;
            planner.DayPlayed(static_cast<int>(played.lines.size()), played.length);
        }
        previous = std::move(played);
    }
    const std::string restored = RestoredGoods();
    EXPECT_TRUE(previous.Kept(restored))
        << "the last restart, after " << previous.how << ", restored goods that were not kept " << replay
        << ":\n  restored:          " << restored << previous.Expected()
        << "\n  the save folder: " << folder_;

    // The bot carries on from the save: the store bought once stays bought, stock reaches the shelves and
    // the days move on, once a day was played to its end.
    if (fullDays == 0) return;
    restarts.push_back(Progress::Of(restored));
    const auto bought = std::ranges::find_if(restarts, &Progress::storeBought);
    EXPECT_NE(bought, restarts.end()) << "the store was never bought " << replay;
    EXPECT_TRUE(std::all_of(bought, restarts.end(), [](const Progress& p) { return p.storeBought; }))
        << "a bought store was for sale again " << replay;
    // Kills land by the clock, so whether one falls while stock stands on the shelves depends on the
    // machine's load; the traced goods show it either way.
    EXPECT_TRUE(stockShelved) << "no stock ever reached the shelves " << replay;
    EXPECT_TRUE(std::ranges::any_of(restarts,
                                    [&](const Progress& p) { return p.weekday != restarts.front().weekday; }))
        << "the days never moved on " << replay;
}

INSTANTIATE_TEST_SUITE_P(Chains, CrashSafetyTest, ::testing::Range(0, 3));

}  // namespace
}  // namespace app
