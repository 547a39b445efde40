#pragma once
// The game's one random generator. A seed fixes every draw that follows, identically on every platform and
// standard library (the engine's output is fixed by the C++ standard and the mapping to ranges is our own),
// so a run started with --seed replays. Main thread only.

#include <cstdint>

namespace rt {

class Random {
public:
    // Restarts the sequence from `seed`.
    static void Seed(std::uint64_t seed);
    // Seeds from the system's entropy source and the clock; returns the seed chosen so it can be logged.
    static std::uint64_t SeedFromClock();
    // The seed the current sequence started from.
    static std::uint64_t CurrentSeed();

    // A whole number in [minInclusive, maxExclusive); minInclusive, without a draw, when that is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in the closed range [min, max]; bounds given the wrong way round are swapped.
    static float Range(float min, float max);
    // A float in the closed range [0, 1]: one of 2^24 + 1 evenly spaced values, both ends included.
    static float Value01();
};

}  // namespace rt
