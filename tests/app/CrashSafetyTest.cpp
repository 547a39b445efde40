// The store game killed with SIGKILL at points of its store loop loses nothing paid for: after each kill the
// game restarts on the same save folder and must restore exactly the goods of its last trace line whose
// frame committed.
//
// The kill points come from the game's own trace, never from the clock: the game (--kill-when-told) waits
// after each trace line for the test to say "go" or "kill", and kills itself there, before that frame's
// settings commit (the restart must find the goods of the line before) or right after it (those of the line).
// A kill point is a part of a day (the day itself up to closing time, after closing, the day change, the
// morning after it), a phase of the store loop the trace shows in that part (the store bought, stock put on a
// shelf, stock carried home at the day change, ...) and which time of the part it shows; the game plays the
// same for the same seed, so a chain replays. The test tells the parts apart by the closing (the weekday
// moves on) and by the day's report, which the game prints in the frame of the day change; the game traces
// that frame even when the goods stay the same.
//
// A chain of rounds plays on one save folder, the bot playing from what the save holds: its first round
// plays whole days first (one in the tests, three in the long form) and is killed in the morning after the
// last of them, so the later rounds play on a save that holds played days; then the kill points go round
// the parts of a day, each round playing on into the next day when its kill point lies there. In the long
// form every fifth round plays its day to the end. Three chains with seeds of their own run as three tests.
// CRASH_TEST_KILLS sets the kills of a chain and CRASH_TEST_SEED the seed of chain 0, which replays a failed
// chain: scripts/crash-test --kills 200 runs such a chain (a chain of more than the tests' kills is the long
// form). Each chain prints where its kills fell.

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
#include <iostream>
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
constexpr std::string_view kReportPrefix = "Day ";
// Under the sanitizers a day takes several times as long: two kills a chain within the first day, and no
// day played to its end (so no progress over the days to check).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKillsOfAChain = 2;
constexpr bool kPastClosing = false;
#else
constexpr int kKillsOfAChain = 8;
constexpr bool kPastClosing = true;
#endif
// The whole days the first round of a chain plays before its kill in the morning after, in the tests and in
// the long form (a chain of more kills than the tests'); and how often a round of the long form plays its day
// to the end.
constexpr int kOpeningDays = kPastClosing ? 1 : 0;
constexpr int kOpeningDaysOfTheLongForm = 3;
constexpr int kFullDayEveryInTheLongForm = 5;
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
            if (line->starts_with(kReportPrefix) && line->ends_with(" report")) ++reports_;
        }
        return std::nullopt;
    }
    // The day reports printed so far ("Day 1 report"): the game prints one at each day change, within the
    // frame, so before that frame's trace line.
    int reports() const { return reports_; }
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
    int reports_ = 0;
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
constexpr Phase kDayMovedOn{"closing time (the day moved on)", [](const Goods& before, const Goods& after) {
                                return after.weekday != before.weekday;
                            }};
// Customers still in the store at the day change take their units home: stock leaves the shelves and no
// coin comes in or goes out (a sale moves coins in the frame its units leave).
constexpr Phase kCarriedHome{
    "stock carried home at the day change", [](const Goods& before, const Goods& after) {
        return after.UnitsOnShelves() < before.UnitsOnShelves() && after.coinsCents == before.coinsCents;
    }};
// The phases random kill points are drawn from; another phase of the day is another row.
constexpr std::array kPhases{&kAnyChange, &kStoreBought, &kBoxesOrdered, &kBoxTaken,   &kStockShelved,
                             &kPriceSet,  &kCoinsTaken,  &kDayMovedOn,   &kCarriedHome};

// The parts of a day a trace line can fall in, in their order. The day runs from the opening hour (a start,
// or the first sale after a day change) to closing time, the closing's line included; after closing the last
// customers are served; the day change is the one frame that sends the customers home with what they hold
// and reports the day (the game traces it even when the goods stay the same); the morning after runs up to
// the next day's first sale, its line included.
enum class Part { day, afterClosing, dayChange, morningAfter };
constexpr std::array kParts{Part::day, Part::afterClosing, Part::dayChange, Part::morningAfter};
// The parts kill points are drawn from, in turn: the day twice, as a kill there costs the least time (the
// others come after a whole day of play).
constexpr std::array kKillParts{Part::day, Part::afterClosing, Part::dayChange, Part::day,
                                Part::morningAfter};
constexpr std::size_t kPartsDrawn = kPastClosing ? kKillParts.size() : 1;

std::string PartName(Part part) {
    switch (part) {
        case Part::day:
            return "the day";
        case Part::afterClosing:
            return "after closing";
        case Part::dayChange:
            return "the day change";
        case Part::morningAfter:
            return "the morning after";
    }
    return "?";
}

// Where a trace line falls in a round: the day it belongs to (0 for the round's first; the morning after a
// day belongs to that day) and the part of that day.
struct Position {
    int day = 0;
    Part part = Part::day;

    auto operator<=>(const Position&) const = default;
    std::string Text() const { return PartName(part) + " of the round's day " + std::to_string(day + 1); }
};

// Places a round's trace lines in the parts of its days, line by line.
class DayParts {
public:
    struct Place {
        Position at;
        // The line is the last of its part: the closing, the day change, or the first sale of the morning
        // after.
        bool endsPart = false;
    };

    // The place of the line that traced `after`; `reports` counts the day reports printed before it. The
    // game prints a day's report within the frame of the day change, so the frame's line comes next.
    Place Of(const Goods& before, const Goods& after, int reports) {
        const bool reported = reports > reports_;
        reports_ = reports;
        if (kDayMovedOn.shows(before, after)) {
            morningOver_ = false;
            return {{closings_++, Part::day}, true};
        }
        if (reported && closings_ > 0) return {{closings_ - 1, Part::dayChange}, true};
        if (reports < closings_) return {{closings_ - 1, Part::afterClosing}};
        if (closings_ == 0 || morningOver_) return {{closings_, Part::day}};
        morningOver_ = kCoinsTaken.shows(before, after);
        return {{closings_ - 1, Part::morningAfter}, morningOver_};
    }

private:
    int closings_ = 0;
    int reports_ = 0;
    bool morningOver_ = false;
};

// Where a round's game is killed: at the `time`-th trace line in the part `at` that shows `phase`, or at the
// end of that part if that comes first (its last line, or the first line past it when its last line cannot
// be told), before that line's frame commits or right after. Without a phase the round plays a day to its
// end.
struct KillPoint {
    const Phase* phase = nullptr;
    Position at;
    int time = 1;
    bool afterCommit = false;

    // Whether the line at `place` that traced `after` is the kill point; `shown` counts the lines of the part
    // that showed the phase.
    bool IsAt(const DayParts::Place& place, const Goods& before, const Goods& after, int& shown) const {
        if (!phase || place.at < at) return false;
        if (at < place.at) return true;
        return (phase->shows(before, after) && ++shown == time) || place.endsPart;
    }
    // The days the round's game is to play: on into the day after the part (so that its end comes).
    int DaysToPlay() const { return phase ? at.day + 2 : 1; }
    std::string Text() const {
        if (!phase) return "not killed";
        return "killed at " + std::string(phase->name) + " (time " + std::to_string(time) + ") in " +
               at.Text() + ", or at the end of that part, whichever came first, " +
               (afterCommit ? "after" : "before") + " that frame's commit";
    }
};

// What a round traced and how it ended.
struct Round {
    KillPoint point;
    std::vector<std::string> lines;
    std::vector<Goods> goods;
    // Where each line fell; the first (the goods restored from the save) at the start of the day.
    std::vector<Position> places;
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
    // The closings whose frames committed: the days the round added to the save.
    int DaysKept() const {
        const std::size_t committed = killed && !point.afterCommit ? lines.size() - 2 : lines.size() - 1;
        int days = 0;
        for (std::size_t line = 1; line <= committed && line < goods.size(); ++line)
            days += kDayMovedOn.shows(goods[line - 1], goods[line]) ? 1 : 0;
        return days;
    }
    // Whether the trace ran past the end of the part `at`.
    bool Passed(Position at) const {
        return std::ranges::any_of(places, [at](const Position& place) { return at < place; });
    }
    std::string How() const {
        const std::string lineCount = std::to_string(lines.size());
        return killed ? point.Text() + ", trace line " + lineCount + " (in " + places.back().Text() + ")"
                      : "the day played to its end (" + lineCount + " trace lines)";
    }
};

// Draws the kill points: the first round's, after its opening days, then in turn a part of the day (one the
// last round through it showed lines in) and a phase that round showed there, at a time within those it
// showed (until such a round, any phase, its first time). Every `fullDayEvery`-th round plays its day to the
// end.
class KillPlanner {
public:
    KillPlanner(std::uint64_t seed, int openingDays, int fullDayEvery)
        : random_(seed), openingDays_(openingDays), fullDayEvery_(fullDayEvery) {
        for (auto& times : times_) times.fill(1);
        // Until a round shows otherwise: stock goes home with customers only at the day change.
        const auto carriedHome =
            static_cast<std::size_t>(std::ranges::find(kPhases, &kCarriedHome) - kPhases.begin());
        for (const Part part : {Part::day, Part::afterClosing})
            times_[static_cast<std::size_t>(part)][carriedHome] = 0;
        turn_ = static_cast<std::size_t>(Draw(0, static_cast<int>(kPartsDrawn) - 1));
    }

    // The kill of the first round, once its opening days have stocked a shelf and priced it (a restart then
    // finds the store bought and stock on its shelves, which the progress checks count on): the first price
    // set in the morning after the last of them, or in the first day without any.
    KillPoint Opening() const {
        if (openingDays_ == 0) return {&kPriceSet, {0, Part::day}, 1, true};
        return {&kPriceSet, {openingDays_ - 1, Part::morningAfter}, 1, true};
    }

    KillPoint Next(int round) {
        if (round == 1) return Opening();
        if (fullDayEvery_ > 0 && round % fullDayEvery_ == 0) return {};
        // A part the last round through it showed no line in is skipped: its kill would fall past it.
        Part part = Part::day;
        for (std::size_t tries = 0; tries < kPartsDrawn; ++tries) {
            part = kKillParts[turn_++ % kPartsDrawn];
            if (std::ranges::any_of(times_[static_cast<std::size_t>(part)],
                                    [](int times) { return times > 0; }))
                break;
        }
        const std::size_t phase = DrawShownPhase(part);
        const int shown = times_[static_cast<std::size_t>(part)][phase];
        return {kPhases[phase], {0, part}, Draw(1, std::max(shown, 1)), Draw(0, 1) == 1};
    }

    // Learns from `played` the phases each part of a day shows and how often, from the round's first day
    // when the trace ran through that part. The first day starts at an opening hour as a morning after does,
    // so until a round runs through a morning after, its part up to its first sale stands for one, with the
    // part of a morning after the round traced.
    void Learn(const Round& played) {
        for (const Part part : kParts) {
            const Position at{0, part};
            if (!played.Passed(at)) continue;
            Count(played, part, [&](std::size_t line) { return played.places[line] == at; });
            learned_[static_cast<std::size_t>(part)] = true;
        }
        const Position firstDay{0, Part::day};
        if (learned_[static_cast<std::size_t>(Part::morningAfter)] || !played.Passed(firstDay)) return;
        bool sold = false;
        const Position morning{0, Part::morningAfter};
        Count(played, Part::morningAfter, [&](std::size_t line) {
            const bool counted = (!sold && played.places[line] == firstDay) || played.places[line] == morning;
            sold = sold || kCoinsTaken.shows(played.goods[line - 1], played.goods[line]);
            return counted;
        });
    }

private:
    int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    template <class Counted>
    void Count(const Round& played, Part part, Counted counted) {
        auto& times = times_[static_cast<std::size_t>(part)];
        times.fill(0);
        for (std::size_t line = 1; line < played.goods.size(); ++line) {
            if (!counted(line)) continue;
            for (std::size_t phase = 0; phase < kPhases.size(); ++phase)
                times[phase] += kPhases[phase]->shows(played.goods[line - 1], played.goods[line]) ? 1 : 0;
        }
    }
    // Any change of the goods when the part showed none of the phases.
    std::size_t DrawShownPhase(Part part) {
        const auto& times = times_[static_cast<std::size_t>(part)];
        std::vector<std::size_t> shown;
        for (std::size_t phase = 0; phase < kPhases.size(); ++phase)
            if (times[phase] > 0) shown.push_back(phase);
        if (shown.empty()) return 0;
        return shown[static_cast<std::size_t>(Draw(0, static_cast<int>(shown.size()) - 1))];
    }

    std::mt19937_64 random_;
    int openingDays_;
    int fullDayEvery_;
    std::size_t turn_ = 0;
    std::array<std::array<int, kPhases.size()>, kParts.size()> times_;
    std::array<bool, kParts.size()> learned_{};
};

// Where a chain's kills fell: by part of the day, and by each phase the kill's line showed there.
class Coverage {
public:
    void Add(const Round& killed) {
        const Part part = killed.places.back().part;
        ++parts_[part];
        if (killed.point.afterCommit) ++afterCommit_;
        bool named = false;
        if (killed.lines.end()[-2] == killed.lines.back()) {
            ++phases_[{part, "the goods unchanged"}];
            named = true;
        }
        for (const Phase* phase : kPhases) {
            if (phase == &kAnyChange || !phase->shows(killed.goods.end()[-2], killed.goods.back())) continue;
            ++phases_[{part, std::string(phase->name)}];
            named = true;
        }
        if (!named) ++phases_[{part, std::string(kAnyChange.name)}];
    }
    std::string Text(int rounds, int days) const {
        int kills = 0;
        for (const auto& [part, count] : parts_) kills += count;
        std::string text = std::to_string(kills) + " kills (" + std::to_string(afterCommit_) +
                           " after the commit) in " + std::to_string(rounds) +
                           " rounds, on a save that grew to " + std::to_string(days) + " played days\n";
        for (const Part part : kParts) {
            const auto count = parts_.find(part);
            text += "  " + PartName(part) + ": " + std::to_string(count == parts_.end() ? 0 : count->second) +
                    "\n";
            for (const auto& [key, times] : phases_)
                if (key.first == part) text += "    " + key.second + ": " + std::to_string(times) + "\n";
        }
        return text;
    }

private:
    std::map<Part, int> parts_;
    std::map<std::pair<Part, std::string>, int> phases_;
    int afterCommit_ = 0;
};

class CrashSafetyTest : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override {
        // A failed run keeps its save folder and the game's logs for a look.
        if (HasFailure()) saves_.Keep();
    }

    // Plays a round of the bot up to `point`; the first goods it traces are the ones restored from the save.
    Round PlayRound(int round, std::uint64_t seed, const KillPoint& point) {
        GameProcess game(
            {"--headless", "--autoplay", "--days", std::to_string(point.DaysToPlay()), "--save-dir",
             folder_.string(), "--seed", std::to_string(seed), "--trace-saved-goods", "--kill-when-told"},
            RoundLog(round));
        EXPECT_TRUE(game.started());
        Round played;
        played.point = point;
        DayParts parts;
        int shown = 0;
        while (auto line = game.NextTraceLine()) {
            played.goods.push_back(Goods::Of(*line));
            played.lines.push_back(std::move(*line));
            if (played.goods.size() == 1) {
                played.places.push_back({});
                game.Tell("go");
                continue;
            }
            const Goods& before = played.goods.end()[-2];
            const DayParts::Place place = parts.Of(before, played.goods.back(), game.reports());
            played.places.push_back(place.at);
            played.killed = point.IsAt(place, before, played.goods.back(), shown);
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
    const bool longForm = kills > kKillsOfAChain && kPastClosing;
    KillPlanner planner(seed, longForm ? kOpeningDaysOfTheLongForm : kOpeningDays,
                        longForm ? kFullDayEveryInTheLongForm : 0);

    std::optional<Round> previous;
    std::vector<Goods> restarts;
    Coverage coverage;
    int rounds = 0;
    int days = 0;
    for (int round = 1, killed = 0; killed < kills; ++round) {
        Round played = PlayRound(round, seed * 1000 + static_cast<std::uint64_t>(round), planner.Next(round));
        rounds = round;
        ASSERT_FALSE(played.lines.empty()) << "round " << round << " traced nothing; see " << folder_;
        if (previous) {
            ASSERT_TRUE(previous->Kept(played.lines.front()))
                << "round " << round << " restarted after round " << round - 1 << ", " << previous->How()
                << ", on goods that were not kept " << replay << ":\n  restored:  " << played.lines.front()
                << "\n  committed: " << previous->Committed() << "\n  the save folder: " << folder_;
        }
        restarts.push_back(played.goods.front());
        days += played.DaysKept();
        if (played.killed) {
            ++killed;
            coverage.Add(played);
        }
        planner.Learn(played);
        previous = std::move(played);
    }
    const std::string restored = RestoredGoods();
    EXPECT_TRUE(previous->Kept(restored))
        << "the last restart, after " << previous->How() << ", restored goods that were not kept " << replay
        << ":\n  restored:  " << restored << "\n  committed: " << previous->Committed()
        << "\n  the save folder: " << folder_;
    restarts.push_back(Goods::Of(restored));
    std::cout << "[ crash    ] chain " << GetParam() << " " << replay << ": " << coverage.Text(rounds, days)
              << std::flush;

    // The bot carries on from the save: after the opening kill the store stays bought and a restart found
    // stock on the shelves; once a round ran past closing time, the days moved on.
    const auto bought = std::ranges::find_if(restarts, &Goods::storeBought);
    EXPECT_NE(bought, restarts.end()) << "no restart found the store bought " << replay;
    EXPECT_TRUE(std::all_of(bought, restarts.end(), [](const Goods& goods) { return goods.storeBought; }))
        << "a bought store was for sale again " << replay;
    EXPECT_TRUE(std::ranges::any_of(restarts, [](const Goods& goods) { return goods.UnitsOnShelves() > 0; }))
        << "no restart found stock on the shelves " << replay;
    if (!kPastClosing) return;
    EXPECT_GE(days, kOpeningDays) << "the days did not move on with the opening days " << replay;
}

INSTANTIATE_TEST_SUITE_P(Chains, CrashSafetyTest, ::testing::Range(0, 3));

}  // namespace
}  // namespace app
