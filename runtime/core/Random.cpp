/*
 * Draws numbers from one shared engine, so the seed and the order of calls fix each result. The
 * integer Range and Value01 go through Below, which turns raw 64-bit draws into an unbiased number
 * under a span; the float Range scales Value01. An extra or missing call shifts the values that
 * follow.
 */
#include "runtime/core/Random.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <utility>

namespace rt {
namespace {

struct Generator {
    std::mt19937_64 engine;
    std::uint64_t seed = std::mt19937_64::default_seed;
};

Generator& State() {
    static Generator generator;
    return generator;
}

// Uniform in [0, span) without modulo bias: draws below 2^64 mod span are rejected.
std::uint64_t Below(std::uint64_t span) {
    // Unsigned wrap makes 0 - span equal 2^64 - span, which has the same remainder as 2^64. For
    // span 10 that is 6, so draws 0 to 5 are rejected. The span must not be 0.
    const std::uint64_t rejectBelow = (0 - span) % span;
    std::uint64_t draw = State().engine();
    while (draw < rejectBelow) draw = State().engine();
    return draw % span;
}

constexpr std::uint64_t kValue01Steps = std::uint64_t{1} << 24;

}  // namespace

void Random::Seed(std::uint64_t seed) {
    State().engine.seed(seed);
    State().seed = seed;
}

std::uint64_t Random::SeedFromClock() {
    std::random_device entropy;
    const std::uint64_t fromDevice = (std::uint64_t{entropy()} << 32) ^ entropy();
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::uint64_t seed = fromDevice ^ static_cast<std::uint64_t>(ticks);
    Seed(seed);
    return seed;
}

std::uint64_t Random::CurrentSeed() {
    return State().seed;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits first, since the full int range does not fit in an int.
    const auto span = static_cast<std::uint64_t>(std::int64_t{maxExclusive} - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    const double t = Value01();
    const auto value = static_cast<float>(min + (static_cast<double>(max) - min) * t);
    // Rounding to float may step just past a bound.
    return std::clamp(value, min, max);
}

float Random::Value01() {
    return static_cast<float>(Below(kValue01Steps + 1)) / static_cast<float>(kValue01Steps);
}

}  // namespace rt
