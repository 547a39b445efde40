#pragma once
// A decaying swing about the world X axis, for the shelf slot an item has just landed on. Each swing goes
// out to +angle and back to -angle in `swingDuration` seconds (in-out-sine, half each way); the angle falls
// linearly from `initialSwingAngle` to 0 over the first two thirds of `totalDuration`. No swing starts once
// `totalDuration` seconds are accounted; one swing later the object snaps back to its start rotation.
// With the defaults: swings of 45, 18 and 0 degrees at 0, 2 and 4 s, and the snap at 6 s.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Sequence.h"

class PendulumEffect : public rt::Component {
    COMPONENT_TYPE(PendulumEffect)

    // Degrees.
    float initialSwingAngle = 45;
    // Seconds of one swing, out and back.
    float swingDuration = 2;
    // Seconds after which no new swing starts.
    float totalDuration = 5;
    float currentAngle = 0;
    float elapsedTime = 0;
    // World Euler angles, captured before the first frame.
    rt::Vec3 startRot{0.0f};

    void ListFields(rt::FieldList& fields) const override {
        fields("initialSwingAngle", initialSwingAngle);
        fields("swingDuration", swingDuration);
        fields("totalDuration", totalDuration);
        fields("currentAngle", currentAngle);
        fields("elapsedTime", elapsedTime);
        fields("startRot", startRot);
    }

    void OnFirstFrame() override;

    // Starts the swings over. A start while they run adds a second run beside the first, both counting on
    // the same elapsedTime. Nothing while the component is not live.
    void StartPendulumEffect();
    rt::Sequence PendulumSwing();

private:
    void CaptureStart();

    bool startCaptured_ = false;
};
