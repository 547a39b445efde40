#pragma once
// A runtime with its tween service, and helpers to watch a value over the frames of a motion.

#include <algorithm>
#include <cmath>
#include <functional>

#include "runtime/core/Math.h"
#include "runtime/tween/TweenService.h"
#include "tests/support/GameFixture.h"

namespace rt::testing {

class EffectsFixture : public GameFixture {
protected:
    EffectsFixture() { runtime.AddService<TweenService>(runtime); }

    // Runs frames covering `seconds` and calls `watch` after each.
    void WatchFor(float seconds, const std::function<void()>& watch) {
        const double end = runtime.clock().realTime + seconds - 1e-6;
        while (runtime.clock().realTime < end) {
            runtime.RunFrame(kFrame);
            watch();
        }
    }
    // An Euler angle in (-180, 180].
    static float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
    static float DegreesBetween(const Quat& a, const Quat& b) {
        const float cosHalf = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
        return glm::degrees(2.0f * std::acos(cosHalf));
    }
};

// The smallest and largest value seen.
struct Extremes {
    float low = INFINITY;
    float high = -INFINITY;
    void See(float value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
};

}  // namespace rt::testing
