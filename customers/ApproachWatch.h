#pragma once
// Watches a customer walking up to a spot. Another customer standing on the spot, or next to it, can keep
// it away for good: both push toward the same point and the crowd holds them apart. A customer that has
// come within kNearRadius of its spot and has not got kProgress closer for kStallSeconds of game time is
// kept away, and counts as arrived where it stands.

#include <limits>

class ApproachWatch {
public:
    static constexpr float kNearRadius = 1.2f;
    static constexpr float kProgress = 0.05f;
    static constexpr float kStallSeconds = 1.5f;

    // A new spot to walk to: the watch starts again.
    void Restart();
    // A frame of `delta` game seconds ended `distance` metres from the spot.
    void Update(float distance, float delta);
    // Close to the spot and no longer getting closer.
    bool keptAway() const;

private:
    float distance_ = std::numeric_limits<float>::infinity();
    float closest_ = std::numeric_limits<float>::infinity();
    float stalledFor_ = 0.0f;
};
