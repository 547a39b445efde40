// The store game killed with SIGKILL at points of its store loop loses nothing paid for: after each kill the
// game restarts on the same save folder and must restore exactly the goods of its last trace line whose
// frame committed.
//
// The kill points come from the game's own trace, never from the clock: the game (--kill-when-told) waits
// after each trace line for the test to say "go" or "kill", and kills itself there, before that frame's
// settings commit (the restart must find the goods of the line before) or right after it (those of the line).
// A kill point is a phase of the store loop the trace shows (the store bought, stock put on a shelf, ...)
// and which time of the round it shows; the game plays the same for the same seed, so a chain replays.
//
// A chain of rounds plays on one save folder, the bot playing a day each round from what the save holds;
// every fifth round plays its day to the end, so the days move on. Three chains with seeds of their own run
// as three tests. CRASH_TEST_KILLS sets the kills of a chain and CRASH_TEST_SEED the seed of chain 0, which
// replays a failed chain: scripts/crash-test --kills 200 runs such a chain.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTracePrefix = "saved goods: ";
// Under the sanitizers a day takes several times as long: two kills a chain, and no day played to its end
// (so no progress over the days to check).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKillsOfAChain = 2;
constexpr int kFullDayEvery = 0;
#else
constexpr int kKillsOfAChain = 8;
constexpr int kFullDayEvery = 5;
#endif
// The seed of chain 0 unless CRASH_TEST_SEED gives one: the same kill points on every run.
constexpr std::uint64_t kDefaultSeed = 20261223;
// Only a guard against a hung game: a round that traces nothing and does not end for so long fails.
constexpr std::chrono::seconds kHangGuard{600};

using Clock = std::chrono::steady_clock;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// A store-game process whose standard output is read line by line and whose standard input takes the
// test's word after each trace line; its errors go to `errorLog`.
class GameProcess {
public:
    GameProcess(const std::vector<std::string>& arguments, const fs::path& errorLog) {
        // Close-on-exec: only the copies made for the game's input and output reach the game. The input is
        // a socket so that telling a game that died already fails instead of raising SIGPIPE.
        int outputEnds[2];
        int inputEnds[2];
        if (pipe2(outputEnds, O_CLOEXEC) != 0) return;
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, inputEnds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(outputEnds[1], STDOUT_FILENO);
            dup2(inputEnds[1], STDIN_FILENO);
            const int log = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (log >= 0) dup2(log, STDERR_FILENO);
            std::vector<char*> argv{const_cast<char*>(STORE_GAME_PATH)};
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(STORE_GAME_PATH, argv.data());
            dprintf(STDERR_FILENO, "cannot run %s\n", STORE_GAME_PATH);
            _exit(127);
        }
        close(outputEnds[1]);
        close(inputEnds[1]);
        output_ = outputEnds[0];
        input_ = inputEnds[0];
    }
    ~GameProcess() {
        if (pid_ > 0) kill(pid_, SIGKILL);
        Reap();
        if (output_ >= 0) close(output_);
        if (input_ >= 0) close(input_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0 && output_ >= 0 && input_ >= 0; }
    // No line and no end of the output came within the hang guard.
    bool hung() const { return hung_; }

    // The next trace line, without its prefix; nothing once the output has ended.
    std::optional<std::string> NextTraceLine() {
        while (auto line = NextLine()) {
            if (line->starts_with(kTracePrefix)) return line->substr(kTracePrefix.size());
        }
        return std::nullopt;
    }
    // One line on the game's input, which a game run with --kill-when-told waits for after each trace line.
    void Tell(const std::string& word) {
        const std::string line = word + "\n";
        send(input_, line.data(), line.size(), MSG_NOSIGNAL);
    }
    // Reads the output to its end and answers the process's wait status.
    int WaitForExit() {
        while (!hung_ && NextLine()) {
        }
        if (hung_) kill(pid_, SIGKILL);
        return Reap();
    }

private:
    std::optional<std::string> NextLine() {
        const auto deadline = Clock::now() + kHangGuard;
        for (;;) {
            if (const auto end = buffered_.find('\n'); end != std::string::npos) {
                std::string line = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                return line;
            }
            pollfd readable{output_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            const int ready = left.count() > 0 ? poll(&readable, 1, static_cast<int>(left.count())) : 0;
            if (ready == 0) hung_ = true;
            if (ready <= 0) return std::nullopt;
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
    int input_ = -1;
    bool hung_ = false;
    std::string buffered_;
};

// The goods of a trace line, as far as the phases of the store loop and the progress checks read them.
struct Goods {
    std::int64_t coinsCents = 0;
    bool storeBought = false;
    int weekday = -1;
    int boxes = 0;
    // Each stocked shelf by its key: its units and its price as traced ("$25.00 +100%").
    std::map<std::string, std::pair<int, std::string>> shelves;

    int UnitsOnShelves() const {
        int units = 0;
        for (const auto& [key, stock] : shelves) units += stock.first;
        return units;
    }
    bool PriceChangedFrom(const Goods& before) const {
        return std::ranges::any_of(shelves, [&before](const auto& shelf) {
            const auto was = before.shelves.find(shelf.first);
            return was != before.shelves.end() && was->second.second != shelf.second.second;
        });
    }

    // Reads "coins 25.00 store bought day 0 boxes [1,3] shelves [ShelvesShoesShelf #1x6 $12.50 +0%]".
    static Goods Of(const std::string& line) {
        static const std::regex fields(
            R"(coins (\S+) store (bought|for sale) day (-?\d+) boxes \[([^\]]*)\] shelves \[(.*)\])");
        static const std::regex shelf(R"((\S+) #\d+x(\d+) (\$\S+ \+\S+%))");
        Goods goods;
        std::smatch field;
        if (!std::regex_match(line, field, fields)) return goods;
        goods.coinsCents = std::llround(std::stod(field[1]) * 100);
        goods.storeBought = field[2] == "bought";
        goods.weekday = std::stoi(field[3]);
        const std::string boxes = field[4];
        goods.boxes = boxes.empty() ? 0 : 1 + static_cast<int>(std::ranges::count(boxes, ','));
        const std::string shelves = field[5];
        for (auto it = std::sregex_iterator(shelves.begin(), shelves.end(), shelf);
             it != std::sregex_iterator(); ++it)
            goods.shelves[(*it)[1]] = {std::stoi((*it)[2]), (*it)[3]};
        return goods;
    }
};

// A phase of the store loop as a trace line shows it, from the goods of the line before and its own.
struct Phase {
    std::string_view name;
    bool (*shows)(const Goods& before, const Goods& after);
};

constexpr Phase kAnyChange{"a change of the goods", [](const Goods&, const Goods&) { return true; }};
constexpr Phase kStoreBought{"the store bought", [](const Goods& before, const Goods& after) {
                                 return !before.storeBought && after.storeBought;
                             }};
constexpr Phase kBoxesOrdered{
    "boxes ordered", [](const Goods& before, const Goods& after) { return after.boxes > before.boxes; }};
constexpr Phase kBoxTaken{"a box taken off the bay",
                          [](const Goods& before, const Goods& after) { return after.boxes < before.boxes; }};
constexpr Phase kStockShelved{"stock put on a shelf", [](const Goods& before, const Goods& after) {
                                  return after.UnitsOnShelves() > before.UnitsOnShelves();
                              }};
constexpr Phase kPriceSet{
    "a price set", [](const Goods& before, const Goods& after) { return after.PriceChangedFrom(before); }};
constexpr Phase kCoinsTaken{"coins taken at the counter", [](const Goods& before, const Goods& after) {
                                return after.coinsCents > before.coinsCents;
                            }};
constexpr Phase kDayMovedOn{"the day moved on", [](const Goods& before, const Goods& after) {
                                return after.weekday != before.weekday;
                            }};
// The phases random kill points are drawn from; another phase of the day is another row.
constexpr std::array kPhases{&kAnyChange,    &kStoreBought, &kBoxesOrdered, &kBoxTaken,
                             &kStockShelved, &kPriceSet,    &kCoinsTaken,   &kDayMovedOn};

// Where a round's game is killed: at the `time`-th trace line of the round that shows `phase`, or at the
// day's end if that comes first, before that line's frame commits or right after. Without a phase the day
// plays to its end.
struct KillPoint {
    const Phase* phase = nullptr;
    int time = 1;
    bool afterCommit = false;

    // Whether the line that traced `after` is the kill point; `shown` counts the lines that showed the phase.
    bool IsAt(const Goods& before, const Goods& after, int& shown) const {
        if (!phase) return false;
        if (phase->shows(before, after) && ++shown == time) return true;
        return kDayMovedOn.shows(before, after);
    }
    std::string Text() const {
        if (!phase) return "not killed";
        return "killed at " + std::string(phase->name) + " (time " + std::to_string(time) +
               ") or at the day's end, whichever came first, " + (afterCommit ? "after" : "before") +
               " that frame's commit";
    }
};

// Every chain opens with these kills, once the first day has stocked a shelf and priced it: a restart then
// finds the store bought and stock on its shelves, which the progress checks count on.
constexpr std::array kOpeningKills{KillPoint{&kPriceSet, 1, true}};

// Draws the kill points after the opening ones: a phase the last day played to its end showed, and a time
// of it within those it showed (until such a day, any phase, its first time). Every kFullDayEvery-th round
// plays its day to the end.
class KillPlanner {
public:
    explicit KillPlanner(std::uint64_t seed) : random_(seed) { timesOfADay_.fill(1); }

    KillPoint Next(int round) {
        if (round <= static_cast<int>(kOpeningKills.size())) return kOpeningKills[round - 1];
        if (kFullDayEvery > 0 && round % kFullDayEvery == 0) return {};
        const std::size_t phase = DrawShownPhase();
        return {kPhases[phase], Draw(1, std::max(timesOfADay_[phase], 1)), Draw(0, 1) == 1};
    }
    // A day played to its end traced `goods`.
    void DayPlayed(const std::vector<Goods>& goods) {
        for (std::size_t phase = 0; phase < kPhases.size(); ++phase) {
            timesOfADay_[phase] = 0;
            for (std::size_t line = 1; line < goods.size(); ++line)
                timesOfADay_[phase] += kPhases[phase]->shows(goods[line - 1], goods[line]) ? 1 : 0;
        }
    }

private:
    int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // Any change of the goods when the day showed none of the phases.
    std::size_t DrawShownPhase() {
        std::vector<std::size_t> shown;
        for (std::size_t phase = 0; phase < kPhases.size(); ++phase)
            if (timesOfADay_[phase] > 0) shown.push_back(phase);
        if (shown.empty()) return 0;
        return shown[static_cast<std::size_t>(Draw(0, static_cast<int>(shown.size()) - 1))];
    }

    std::mt19937_64 random_;
    std::array<int, kPhases.size()> timesOfADay_;
};

// What a round traced and how it ended.
struct Round {
    KillPoint point;
    std::vector<std::string> lines;
    std::vector<Goods> goods;
    // The game was told to kill itself at the last line.
    bool killed = false;

    // What a restart must find: the last traced goods, or the ones before when the last line's frame never
    // committed.
    const std::string& Committed() const {
        return killed && !point.afterCommit ? lines.end()[-2] : lines.back();
    }
    // The committed goods; but the delivery spot saves its list in the frame after a box was taken off the
    // bay, so a kill right after that frame's commit finds the box still waiting, and the goods before.
    bool Kept(const std::string& restored) const {
        if (restored == Committed()) return true;
        return killed && point.afterCommit && kBoxTaken.shows(goods.end()[-2], goods.back()) &&
               restored == lines.end()[-2];
    }
    std::string How() const {
        const std::string lineCount = std::to_string(lines.size());
        return killed ? point.Text() + ", trace line " + lineCount
                      : "the day played to its end (" + lineCount + " trace lines)";
    }
};

class CrashSafetyTest : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override {
        // A failed run keeps its save folder and the game's logs for a look.
        if (HasFailure()) saves_.Keep();
    }

    // Plays a round of the bot up to `point`; the first goods it traces are the ones restored from the save.
    Round PlayRound(int round, std::uint64_t seed, const KillPoint& point) {
        GameProcess game({"--headless", "--autoplay", "--days", "1", "--save-dir", folder_.string(), "--seed",
                          std::to_string(seed), "--trace-saved-goods", "--kill-when-told"},
                         RoundLog(round));
        EXPECT_TRUE(game.started());
        Round played;
        played.point = point;
        int shown = 0;
        while (auto line = game.NextTraceLine()) {
            played.goods.push_back(Goods::Of(*line));
            played.lines.push_back(std::move(*line));
            played.killed =
                played.goods.size() >= 2 && point.IsAt(played.goods.end()[-2], played.goods.back(), shown);
            if (played.killed) {
                game.Tell(point.afterCommit ? "kill after commit" : "kill");
                break;
            }
            game.Tell("go");
        }
        const int status = game.WaitForExit();
        EXPECT_FALSE(game.hung()) << "round " << round << " hung after " << played.How() << "; see "
                                  << RoundLog(round);
        if (played.killed) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "round " << round << " was told to kill itself, yet ended with status " << status;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "round " << round << " ended badly (status " << status << "); see " << RoundLog(round);
        }
        return played;
    }

    // The goods a game started on the save folder shows after its first frame.
    std::string RestoredGoods() {
        GameProcess game({"--headless", "--scene", "FreeMode", "--save-dir", folder_.string(), "--frames",
                          "1", "--trace-saved-goods"},
                         folder_ / "final.log");
        auto line = game.NextTraceLine();
        EXPECT_EQ(game.WaitForExit(), 0);
        return line.value_or("(no trace line)");
    }

    fs::path RoundLog(int round) const { return folder_ / ("round-" + std::to_string(round) + ".log"); }

    rt::testing::TempFolder saves_{"crash-test"};
    const fs::path folder_ = saves_.path();
};

TEST_P(CrashSafetyTest, NothingPaidForIsLostToAKill) {
    const auto kills = static_cast<int>(FromEnvironment("CRASH_TEST_KILLS", kKillsOfAChain));
    const std::uint64_t base = FromEnvironment("CRASH_TEST_SEED", kDefaultSeed);
    const std::uint64_t seed = base + static_cast<std::uint64_t>(GetParam());
    const std::string replay = "(seed " + std::to_string(seed) + "; CRASH_TEST_SEED=" + std::to_string(seed) +
                               " replays it as chain 0)";
    KillPlanner planner(seed);

    std::optional<Round> previous;
    std::vector<Goods> restarts;
    int fullDays = 0;
    for (int round = 1, killed = 0; killed < kills; ++round) {
        Round played = PlayRound(round, seed * 1000 + static_cast<std::uint64_t>(round), planner.Next(round));
        ASSERT_FALSE(played.lines.empty()) << "round " << round << " traced nothing; see " << folder_;
        if (previous) {
            ASSERT_TRUE(previous->Kept(played.lines.front()))
                << "round " << round << " restarted after round " << round - 1 << ", " << previous->How()
                << ", on goods that were not kept " << replay << ":\n  restored:  " << played.lines.front()
                << "\n  committed: " << previous->Committed() << "\n  the save folder: " << folder_;
        }
        restarts.push_back(played.goods.front());
        if (played.killed) {
            ++killed;
        } else {
            ++fullDays;
            planner.DayPlayed(played.goods);
        }
        previous = std::move(played);
    }
    const std::string restored = RestoredGoods();
    EXPECT_TRUE(previous->Kept(restored))
        << "the last restart, after " << previous->How() << ", restored goods that were not kept " << replay
        << ":\n  restored:  " << restored << "\n  committed: " << previous->Committed()
        << "\n  the save folder: " << folder_;
    restarts.push_back(Goods::Of(restored));

    // The bot carries on from the save: after the opening kills the store stays bought and a restart found
    // stock on the shelves; once a day was played to its end, the days moved on.
    const auto bought = std::ranges::find_if(restarts, &Goods::storeBought);
    EXPECT_NE(bought, restarts.end()) << "no restart found the store bought " << replay;
    EXPECT_TRUE(std::all_of(bought, restarts.end(), [](const Goods& goods) { return goods.storeBought; }))
        << "a bought store was for sale again " << replay;
    EXPECT_TRUE(std::ranges::any_of(restarts, [](const Goods& goods) { return goods.UnitsOnShelves() > 0; }))
        << "no restart found stock on the shelves " << replay;
    if (fullDays == 0) return;
    EXPECT_TRUE(std::ranges::any_of(
        restarts, [&](const Goods& goods) { return goods.weekday != restarts.front().weekday; }))
        << "the days never moved on " << replay;
}

INSTANTIATE_TEST_SUITE_P(Chains, CrashSafetyTest, ::testing::Range(0, 3));

}  // namespace
}  // namespace app
