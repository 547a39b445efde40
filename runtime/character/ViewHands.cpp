#include "runtime/character/ViewHands.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "runtime/core/Time.h"

namespace rt {
namespace {

// A walker move longer than this in one frame (m) is a jump by code and takes no part in the bob.
constexpr float kViewHandsJump = 0.5f;

}  // namespace

bool ViewHands::IsCarrying() const {
    return holdPoint && holdPoint->ChildCount() > 0;
}

void ViewHands::OnActivated() {
    carry_ = IsCarrying() ? 1.0f : 0.0f;
    if (walker) lastWalkerPosition_ = walker->position();
    OnFrame();
}

void ViewHands::OnFrame() {
    const float delta = Time::Delta();
    const float goal = IsCarrying() ? 1.0f : 0.0f;
    const float step = blendRate * delta;
    carry_ = carry_ < goal ? std::min(goal, carry_ + step) : std::max(goal, carry_ - step);
    if (walker) {
        const Vec3 position = walker->position();
        const float moved =
            glm::length(Vec2(position.x - lastWalkerPosition_.x, position.z - lastWalkerPosition_.z));
        if (moved < kViewHandsJump) walked_ = std::fmod(walked_ + moved, bobEvery);
        lastWalkerPosition_ = position;
    }
    if (leftHand) Place(*leftHand, -1.0f);
    if (rightHand) Place(*rightHand, 1.0f);
}

void ViewHands::Place(SceneObject& hand, float side) const {
    // Smoothstep: the hands ease into and out of carrying.
    const float t = carry_ * carry_ * (3.0f - 2.0f * carry_);
    const Vec3 mirror{side, 1.0f, 1.0f};
    const Vec3 turnMirror{1.0f, side, side};
    const float bob = bobHeight * std::sin(glm::two_pi<float>() * walked_ / bobEvery + 0.5f * (side + 1.0f));
    hand.SetLocalPosition(glm::mix(restPosition, carryPosition, t) * mirror + Vec3(0.0f, bob, 0.0f));
    hand.SetLocalEulerAngles(glm::mix(restDegrees, carryDegrees, t) * turnMirror);
}

}  // namespace rt
