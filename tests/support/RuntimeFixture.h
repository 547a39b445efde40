#pragma once
// A fresh runtime per test, with a fixed frame time and a recorder component that logs its hooks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/core/Runtime.h"

namespace rt::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class RuntimeFixture : public ::testing::Test {
protected:
    RuntimeFixture() {
        Log::Clear();
        Random::Seed(1);
    }

    void Frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(seconds);
    }
    // Runs frames covering `seconds` of real time.
    void RunFor(float seconds, float frame = kFrame) {
        const double end = runtime.clock().realTime + seconds - 1e-6;
        while (runtime.clock().realTime < end) runtime.RunFrame(frame);
    }

    // Declared before the runtime, which outlives it in destruction order and journals its last hooks.
    std::vector<std::string> journal;
    Runtime runtime;
};

// Writes "<object>.<hook>" to a shared journal for every hook it receives.
class Recorder : public Component {
    COMPONENT_TYPE(Recorder)

    std::vector<std::string>* journal = nullptr;

    void OnCreated() override { Note("created"); }
    void OnActivated() override { Note("activated"); }
    void OnFirstFrame() override { Note("first-frame"); }
    void OnFrame() override { ++frames; }
    void OnPhysicsStep() override { ++physicsSteps; }
    void OnDeactivated() override { Note("deactivated"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnAppPaused(bool paused) override { Note(paused ? "paused" : "resumed"); }
    void OnAppQuit() override { Note("quit"); }

    int frames = 0;
    int physicsSteps = 0;

private:
    void Note(const char* hook) {
        if (journal) journal->push_back(object().name() + "." + hook);
    }
};

}  // namespace rt::testing
