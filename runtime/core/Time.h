#pragma once
// Game time and real time of the running frame.
//
// Game time advances by the frame's real delta (capped at kMaxFrameDelta) times the time scale, so it
// stands still at time scale 0. Physics steps run at a fixed kPhysicsStep of game time, driven by an
// accumulator; inside a physics step Delta() answers the step length.

#include <cstdint>

namespace rt {

struct FrameClock {
    static constexpr float kPhysicsStep = 0.02f;
    static constexpr float kMaxFrameDelta = 1.0f / 3.0f;

    float timeScale = 1.0f;
    float delta = 0.0f;      // game seconds of this frame
    float realDelta = 0.0f;  // real seconds of this frame
    double gameTime = 0.0;
    double realTime = 0.0;
    double physicsTime = 0.0;
    double physicsAccumulator = 0.0;
    std::uint64_t frame = 0;
    bool inPhysicsStep = false;

    // Starts a frame that took `realSeconds`; returns how many physics steps it runs.
    int BeginFrame(float realSeconds);
};

// Read access for game code to the running frame's clock.
class Time {
public:
    static float Delta();
    static float RealDelta();
    static float Scale();
    // Sets the game time scale (0 pauses game time, the physics steps and game-time waits). Negative values
    // count as 0.
    static void SetScale(float scale);
    static double GameTime();
    static double RealTime();
    static std::uint64_t Frame();
    static constexpr float PhysicsStep() { return FrameClock::kPhysicsStep; }
};

}  // namespace rt
