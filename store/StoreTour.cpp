/*
 * Moves a camera along an arc as a function of elapsed time, with chosen objects switched off
 * meanwhile. Activation rewinds the clock, so switching the object on again replays the move.
 */
#include "store/StoreTour.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Time.h"

void StoreTour::OnActivated() {
    elapsed_ = 0.0f;
    ShowHidden(false);
    PlaceCamera();
}

void StoreTour::OnFrame() {
    elapsed_ += rt::Time::Delta();
    if (elapsed_ >= seconds) {
        ShowHidden(true);
        object().SetActive(false);
        return;
    }
    PlaceCamera();
}

void StoreTour::PlaceCamera() {
    if (!camera) return;
    // A duration of zero or less counts as finished, which also keeps the division away from zero.
    const float done = seconds > 0.0f ? std::clamp(elapsed_ / seconds, 0.0f, 1.0f) : 1.0f;
    // Eased at both ends, so the move starts and stops gently.
    const float eased = done * done * (3.0f - 2.0f * done);
    // Half way, the defaults give -50 + 100 * 0.5 = 0 degrees.
    const float angle = glm::radians(startAngle + sweep * eased);
    const rt::Vec3 eye = centre + rt::Vec3(radius * std::sin(angle), height, radius * std::cos(angle));
    camera->object().SetPosition(eye);
    camera->object().LookAt(centre);
}

void StoreTour::ShowHidden(bool shown) {
    for (const auto& object : hidden) {
        if (object) object->SetActive(shown);
    }
}
