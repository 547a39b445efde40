#pragma once
// The timetable of the in-house ad providers: actions due after some real seconds, at the next update, or
// at every update, each under an owner that can drop its actions at once. The ad services update it in
// the input stage of every frame. Actions added during an update wait for the next one, so an answer to a
// call never arrives in the call itself.

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/core/Time.h"

namespace rt {

class AdScheduler {
public:
    explicit AdScheduler(const FrameClock& clock) : clock_(clock) {}

    // Runs `action` at the first update at least `realSeconds` from now.
    void After(double realSeconds, const void* owner, std::function<void()> action);
    void NextUpdate(const void* owner, std::function<void()> action) { After(0.0, owner, std::move(action)); }
    // Runs `action` at every update from the next one on, until its owner is forgotten.
    void EveryUpdate(const void* owner, std::function<void()> action);
    // Drops every action of `owner`.
    void Forget(const void* owner);
    // Runs the actions that are due, the earliest first (in the order they were added on a tie).
    void Update();

    double Now() const { return clock_.realTime; }

private:
    struct Entry {
        std::uint64_t id;
        double due;
        const void* owner;
        std::function<void()> action;
        bool repeating;
    };

    void Add(double due, const void* owner, std::function<void()> action, bool repeating);

    const FrameClock& clock_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
};

// The in-house networks' own random numbers (the game's generator keeps its sequence): splitmix64, so a
// seed gives the same draws everywhere.
class AdDice {
public:
    explicit AdDice(std::uint64_t seed) : state_(seed) {}

    // True with probability `rate` (never for 0, always for 1).
    bool Chance(float rate) { return Unit() < rate; }
    // A whole number in [0, count).
    std::size_t Pick(std::size_t count) { return count == 0 ? 0 : static_cast<std::size_t>(Next() % count); }

private:
    std::uint64_t Next();
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }

    std::uint64_t state_;
};

}  // namespace rt
