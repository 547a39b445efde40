/*
 * Times how long a walker goes without beating its closest distance by kProgress; smaller gains
 * leave closest_ alone, so they add up.
 */
#include "customers/ApproachWatch.h"

void ApproachWatch::Restart() {
    *this = ApproachWatch();
}

void ApproachWatch::Update(float distance, float delta) {
    distance_ = distance;
    if (distance < closest_ - kProgress) {
        closest_ = distance;
        stalledFor_ = 0.0f;
        return;
    }
    stalledFor_ += delta;
}

bool ApproachWatch::keptAway() const {
    return distance_ <= kNearRadius && stalledFor_ >= kStallSeconds;
}
