#pragma once
// A runtime with its tween service and one object to tween.

#include <cmath>

#include "runtime/tween/Tween.h"
#include "runtime/tween/TweenSequence.h"
#include "runtime/tween/TweenService.h"
#include "tests/support/RuntimeFixture.h"

namespace rt::testing {

class TweenFixture : public RuntimeFixture {
protected:
    TweenFixture() : tweens(runtime.AddService<TweenService>(runtime)) {}

    // Degrees between two rotations.
    static float DegreesBetween(const Quat& a, const Quat& b) {
        const float cosHalf = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
        return glm::degrees(2.0f * std::acos(cosHalf));
    }
    // Frames of kFrame that cover `seconds`.
    static int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

    TweenService& tweens;
    SceneObject& box = runtime.CreateObject("Box");
};

}  // namespace rt::testing
