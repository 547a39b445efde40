#pragma once
// Runs an automation script against a running game: steps frames, sets settings, checks state and
// writes dumps. Commands that need input, the user interface or the player fail with a message saying
// what is missing until those parts exist.

#include <functional>
#include <string>
#include <vector>

#include "app/ScriptParser.h"
#include "runtime/core/Result.h"

namespace rt {
class Runtime;
class SceneObject;
class SettingsStore;
}  // namespace rt

namespace app {

class RunFigures;

class ScriptRunner {
public:
    // `stepFrame` runs one frame of the front end; "measure" opens and closes the measured window of
    // `figures` (and fails without them).
    ScriptRunner(rt::Runtime& runtime, rt::SettingsStore& settings, std::function<void()> stepFrame,
                 std::string sourceName, RunFigures* figures = nullptr);

    // Runs the commands in order up to the first failure, whose message names the script line, or up to
    // "app quit".
    rt::Status Run(const std::vector<ScriptCommand>& commands);
    // Whether the script ended the run with "app quit".
    bool quitRequested() const { return quit_; }

private:
    using Handler = rt::Status (ScriptRunner::*)(const ScriptCommand&);
    static Handler HandlerFor(std::string_view name);

    rt::Status Frames(const ScriptCommand& command);
    rt::Status Wait(const ScriptCommand& command);
    rt::Status LoadScene(const ScriptCommand& command);
    rt::Status SetPref(const ScriptCommand& command);
    rt::Status App(const ScriptCommand& command);
    rt::Status Dump(const ScriptCommand& command);
    rt::Status Expect(const ScriptCommand& command);
    rt::Status ExpectText(const ScriptCommand& command);
    rt::Status ExpectPref(const ScriptCommand& command);
    rt::Status Key(const ScriptCommand& command);
    rt::Status Button(const ScriptCommand& command);
    rt::Status Pointer(const ScriptCommand& command);
    rt::Status Press(const ScriptCommand& command);
    rt::Status Release(const ScriptCommand& command);
    rt::Status Tap(const ScriptCommand& command);
    rt::Status Click(const ScriptCommand& command);
    rt::Status TapObject(const ScriptCommand& command);
    rt::Status Aim(const ScriptCommand& command);
    rt::Status Measure(const ScriptCommand& command);
    rt::Status StockShelves(const ScriptCommand& command);

    void StepFrames(long count);

    rt::Runtime& runtime_;
    rt::SettingsStore& settings_;
    std::function<void()> stepFrame_;
    std::string sourceName_;
    RunFigures* figures_;
    bool quit_ = false;
};

// Writes the state dump to `path`.
rt::Status WriteStateDump(const rt::Runtime& runtime, const rt::SettingsStore& settings,
                          const std::string& path);

}  // namespace app
