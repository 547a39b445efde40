/*
 * Turns real frame times into game time and a number of fixed physics steps. BeginFrame advances
 * the clock once a frame; the Time functions read the current runtime's clock, and SetScale
 * changes the factor that the next BeginFrame applies.
 */
#include "runtime/core/Time.h"

#include <algorithm>

#include "runtime/core/Runtime.h"

namespace rt {

int FrameClock::BeginFrame(float realSeconds) {
    realDelta = std::max(0.0f, realSeconds);
    // The cap bounds the physics steps one long frame can cause. It comes before the scale and
    // leaves realTime alone, so game time falls behind after such a frame.
    delta = std::min(realDelta, kMaxFrameDelta) * timeScale;
    realTime += realDelta;
    gameTime += delta;
    ++frame;
    physicsAccumulator += delta;
    // A little slack so that float rounding does not drop a step that is due.
    constexpr double kSlack = 1e-6;
    int steps = 0;
    // The remainder carries over: with a step of 0.02, an accumulated 0.05 gives 2 steps and
    // leaves 0.01.
    while (physicsAccumulator + kSlack >= kPhysicsStep) {
        physicsAccumulator -= kPhysicsStep;
        ++steps;
    }
    // The slack can let a step through slightly early and leave a tiny negative remainder.
    if (physicsAccumulator < 0.0) physicsAccumulator = 0.0;
    return steps;
}

float Time::Delta() {
    const FrameClock& clock = Runtime::Current().clock();
    // The time scale changes how many physics steps run, not how long each one is.
    return clock.inPhysicsStep ? FrameClock::kPhysicsStep : clock.delta;
}
float Time::RealDelta() {
    return Runtime::Current().clock().realDelta;
}
float Time::Scale() {
    return Runtime::Current().clock().timeScale;
}
void Time::SetScale(float scale) {
    // A negative scale would run game time backwards; 0 makes it stand still.
    Runtime::Current().clock().timeScale = std::max(0.0f, scale);
}
double Time::GameTime() {
    return Runtime::Current().clock().gameTime;
}
double Time::RealTime() {
    return Runtime::Current().clock().realTime;
}
std::uint64_t Time::Frame() {
    return Runtime::Current().clock().frame;
}

}  // namespace rt
