/*
 * Plays parsed script commands one after another against the running program and stops at the
 * first that fails. Run looks up a handler by the command word; handlers act on the runtime, the
 * input service or the settings, and those that take time advance the program through the
 * stepFrame_ callback. Each returns a Status, to which Run adds the script location. Handlers
 * index and convert their arguments without checks of their own, so the commands must come from
 * ParseScript.
 */
#include "app/ScriptRunner.h"

#include <fstream>
#include <unordered_map>

#include "app/PlayerActions.h"
#include "app/PreparedMoment.h"
#include "app/RunFigures.h"
#include "app/ScriptParser.h"
#include "app/StateDump.h"
#include "runtime/core/NumberText.h"
#include "runtime/core/Runtime.h"
#include "runtime/device/Device.h"
#include "runtime/input/InputService.h"
#include "runtime/input/SdlInput.h"
#include "runtime/storage/SettingsStore.h"

namespace app {
namespace {

rt::Status Fail(std::string message) {
    return rt::Status::Failure(std::move(message));
}

// The first text a component of the object lists in a field named "text".
const rt::Json* FindText(const rt::SceneObject& object, rt::Json& listed) {
    // The returned pointer leads into `listed`, which the caller owns for that reason: the text
    // stays valid as long as `listed` is left unchanged. Each component overwrites it, and a
    // "text" field that is not a string is passed over.
    for (const auto& component : object.components()) {
        rt::FieldList fields;
        component->ListFields(fields);
        listed = fields.json();
        auto text = listed.find("text");
        if (text != listed.end() && text->is_string()) return &*text;
    }
    return nullptr;
}

}  // namespace

// `figures` may be null; then the measure command fails and the others work as usual.
ScriptRunner::ScriptRunner(rt::Runtime& runtime, rt::SettingsStore& settings, std::function<void()> stepFrame,
                           std::string sourceName, RunFigures* figures)
    : runtime_(runtime),
      settings_(settings),
      stepFrame_(std::move(stepFrame)),
      sourceName_(std::move(sourceName)),
      figures_(figures) {}

// The map is built on the first call and its keys view string literals. The names have to match
// those in ScriptCommandTable, since the parser lets only those through.
ScriptRunner::Handler ScriptRunner::HandlerFor(std::string_view name) {
    static const std::unordered_map<std::string_view, Handler> handlers = {
        {"frames", &ScriptRunner::Frames},
        {"wait", &ScriptRunner::Wait},
        {"load-scene", &ScriptRunner::LoadScene},
        {"pref", &ScriptRunner::SetPref},
        {"app", &ScriptRunner::App},
        {"dump", &ScriptRunner::Dump},
        {"expect", &ScriptRunner::Expect},
        {"expect-text", &ScriptRunner::ExpectText},
        {"expect-pref", &ScriptRunner::ExpectPref},
        {"key", &ScriptRunner::Key},
        {"button", &ScriptRunner::Button},
        {"pointer", &ScriptRunner::Pointer},
        {"press", &ScriptRunner::Press},
        {"release", &ScriptRunner::Release},
        {"tap", &ScriptRunner::Tap},
        {"click", &ScriptRunner::Click},
        {"tap-object", &ScriptRunner::TapObject},
        {"aim", &ScriptRunner::Aim},
        {"measure", &ScriptRunner::Measure},
        {"stock-shelves", &ScriptRunner::StockShelves},
    };
    auto it = handlers.find(name);
    return it == handlers.end() ? nullptr : it->second;
}

rt::Status ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        Handler handler = HandlerFor(command.name);
        // An unknown name gives a failed status rather than a call through a null member pointer.
        rt::Status status = handler ? (this->*handler)(command) : Fail("no handler for this command");
        // A scene change that failed during the command's frames ends the run there (Runtime::runError).
        if (status && !runtime_.runError()) status = runtime_.runError();
        if (!status) {
            return Fail(sourceName_ + ":" + std::to_string(command.line) + ": " + status.error() +
                        " in: " + command.text);
        }
        // Tested after the status, so a quit command that fails is still reported. Leaving the
        // loop this way counts as success, and the commands after the quit do not run.
        if (quit_) break;
    }
    return rt::Status::Ok();
}

// The quit request is tested before each frame, so no frame runs after one. Stopping early is not
// a failure.
void ScriptRunner::StepFrames(long count) {
    for (long i = 0; i < count && !runtime_.quitRequested(); ++i) stepFrame_();
}

rt::Status ScriptRunner::Frames(const ScriptCommand& command) {
    // The parser has already limited the count to what an int holds.
    StepFrames(std::stol(command.args[0]));
    return rt::Status::Ok();
}

// Real seconds: a headless run's fixed frames add up to them, a window's frames take them.
rt::Status ScriptRunner::Wait(const ScriptCommand& command) {
    // The small slack absorbs rounding in the summed frame times: if 60 frames of 1/60 s add up to
    // a hair under 1, "wait 1" would otherwise take a 61st. With "wait 0" the end already lies in
    // the past and no frame runs.
    const double end = runtime_.clock().realTime + std::stod(command.args[0]) - 1e-6;
    while (runtime_.clock().realTime < end && !runtime_.quitRequested()) stepFrame_();
    return rt::Status::Ok();
}

rt::Status ScriptRunner::LoadScene(const ScriptCommand& command) {
    const std::string& scene = command.args[0];
    // The argument may be a name or an index; the load below uses the entry's name in both cases.
    const rt::SceneEntry* entry = runtime_.scenes().FindNamedOrNumbered(scene);
    if (!entry) return Fail("there is no scene " + Quoted(scene));
    // Between frames the load can apply at once, so the next command sees the new scene; a scene that
    // cannot be built fails the command.
    return runtime_.LoadSceneNow(entry->name);
}

rt::Status ScriptRunner::SetPref(const ScriptCommand& command) {
    const std::string& type = command.args[0];
    const std::string& key = command.args[1];
    const std::string& value = command.args[2];
    // At most one of the three branches applies, and the parser has already checked the value
    // against the type, so "pref int KEY 1.5" does not get here.
    if (type == "int") settings_.SetInt(key, std::stoi(value));
    if (type == "float") settings_.SetFloat(key, std::stof(value));
    if (type == "string") settings_.SetString(key, value);
    return rt::Status::Ok();
}

rt::Status ScriptRunner::App(const ScriptCommand& command) {
    const std::string& what = command.args[0];
    if (what == "pause") rt::Device::SetAppPaused(true);
    if (what == "resume") rt::Device::SetAppPaused(false);
    // The device call asks the program to quit, while quit_ makes Run stop after this command.
    if (what == "quit") {
        rt::Device::Quit();
        quit_ = true;
    }
    return rt::Status::Ok();
}

rt::Status ScriptRunner::Dump(const ScriptCommand& command) {
    return WriteStateDump(runtime_, settings_, command.args[0]);
}

rt::Status ScriptRunner::Expect(const ScriptCommand& command) {
    const std::string& path = command.args[0];
    const rt::SceneObject* object = runtime_.FindPath(path);
    // A missing object fails the command even when "inactive" is expected, so a mistyped path
    // cannot pass as a hidden object.
    if (!object) return Fail("there is no object " + Quoted(path));
    const bool wantActive = command.args[1] == "active";
    if (object->activeInTree() == wantActive) return rt::Status::Ok();
    return Fail("expected " + Quoted(path) + " to be " + command.args[1] + " but it is " +
                (wantActive ? "inactive" : "active"));
}

rt::Status ScriptRunner::ExpectText(const ScriptCommand& command) {
    const std::string& path = command.args[0];
    const rt::SceneObject* object = runtime_.FindPath(path);
    if (!object) return Fail("there is no object " + Quoted(path));
    // Checked before the text is read, so the right words on a hidden object do not satisfy the
    // script.
    if (!object->activeInTree()) return Fail(Quoted(path) + " is inactive");
    // Holds the fields that `text` points into, so it must live until the text has been copied
    // below.
    rt::Json listed;
    const rt::Json* text = FindText(*object, listed);
    if (!text) return Fail(Quoted(path) + " shows no text");
    const std::string shown = text->get<std::string>();
    // The match is exact, including case and spaces.
    if (shown == command.args[1]) return rt::Status::Ok();
    return Fail("expected " + Quoted(path) + " to show " + Quoted(command.args[1]) + " but it shows " +
                Quoted(shown));
}

rt::Status ScriptRunner::ExpectPref(const ScriptCommand& command) {
    const std::string& key = command.args[0];
    const std::string& expected = command.args[1];
    for (const auto& entry : settings_.Entries()) {
        // The first entry with the key decides the result; the failure at the end is for a key
        // that is not there.
        if (entry.key != key) continue;
        const std::string actual = entry.ValueText();
        // Floats compare as numbers: "250" matches 250.0.
        const auto expectedNumber = rt::ParseTypedFloat(expected);
        // Numbers are compared only when the stored value is a float and the expected text parses
        // as one. Everything else compares as text, so a stored int 5 does not match "05".
        const bool same = std::holds_alternative<float>(entry.value) && expectedNumber
                              ? std::get<float>(entry.value) == *expectedNumber
                              : actual == expected;
        if (same) return rt::Status::Ok();
        return Fail("expected setting " + Quoted(key) + " to be " + Quoted(expected) + " but it is " +
                    Quoted(actual));
    }
    return Fail("expected setting " + Quoted(key) + " to be " + Quoted(expected) + " but it is not set");
}

rt::Status ScriptRunner::Key(const ScriptCommand& command) {
    const std::string& action = command.args[0];
    const std::string& name = command.args[1];
    // Checked before any input is sent, so a mistyped key name fails the command with a message.
    if (!rt::SdlInput::IsKeyName(name)) return Fail("there is no key " + Quoted(name));
    auto& input = rt::InputService::Of(runtime_);
    if (action == "down") input.KeyDown(name);
    if (action == "up") input.KeyUp(name);
    if (action == "tap") input.KeyTap(name);
    return rt::Status::Ok();
}

// As a finger would: an on-screen button is pressed only while it is shown. Lifting the finger always
// works, since hiding a held button has released it already.
rt::Status ScriptRunner::Button(const ScriptCommand& command) {
    const std::string& action = command.args[0];
    const std::string& name = command.args[1];
    auto& input = rt::InputService::Of(runtime_);
    // Handled before the control is looked up, because the lookup can fail for a button that has
    // been hidden since it was pressed.
    if (action == "up") {
        input.ButtonUp(name);
        return rt::Status::Ok();
    }
    auto control = ShownControl(runtime_, name);
    if (!control) return Fail(control.error());
    // A tap is carried out as a click on the control's object, while "down" holds the button by
    // name until a later "up".
    if (action == "tap") return ClickOn(runtime_, *control.value());
    input.ButtonDown(name);
    return rt::Status::Ok();
}

// Press and release take no position, so a script places the pointer with this command first. A
// drag is pointer, press, pointer, release.
rt::Status ScriptRunner::Pointer(const ScriptCommand& command) {
    rt::InputService::Of(runtime_).PointerMove({std::stof(command.args[0]), std::stof(command.args[1])});
    return rt::Status::Ok();
}

rt::Status ScriptRunner::Press(const ScriptCommand&) {
    rt::InputService::Of(runtime_).PointerDown();
    return rt::Status::Ok();
}

rt::Status ScriptRunner::Release(const ScriptCommand&) {
    rt::InputService::Of(runtime_).PointerUp();
    return rt::Status::Ok();
}

// Carries its own position, so no pointer command is needed before it.
rt::Status ScriptRunner::Tap(const ScriptCommand& command) {
    rt::InputService::Of(runtime_).Tap({std::stof(command.args[0]), std::stof(command.args[1])});
    return rt::Status::Ok();
}

// Waits, up to kSettleWait real seconds, for the widget to slide into place.
rt::Status ScriptRunner::Click(const ScriptCommand& command) {
    auto object = LiveObject(runtime_, command.args[0]);
    if (!object) return Fail(object.error());
    // The frames stepped below may destroy the object. The Ref then tests false, where a plain
    // pointer would dangle.
    const rt::Ref<rt::SceneObject> widget(*object.value());
    const double end = runtime_.clock().realTime + kSettleWait;
    // Running out of time is not a failure: the loop ends and the click is tried on the widget
    // where it then is. A widget that has settled already costs no frame.
    while (widget && !Settled(*widget) && runtime_.clock().realTime < end && !runtime_.quitRequested()) {
        stepFrame_();
    }
    // Tested again because the loop also ends when the widget is gone.
    if (!widget) return Fail(Quoted(command.args[0]) + " went away before it could be clicked");
    return ClickOn(runtime_, *widget);
}

// Unlike Click, this steps no frames first, so a script that needs the object at rest has to wait
// before it.
rt::Status ScriptRunner::TapObject(const ScriptCommand& command) {
    auto object = LiveObject(runtime_, command.args[0]);
    if (!object) return Fail(object.error());
    return TapOn(runtime_, *object.value());
}

// Acts on the object's place at this moment; if the object moves in later frames, the script has
// to aim again.
rt::Status ScriptRunner::Aim(const ScriptCommand& command) {
    auto object = LiveObject(runtime_, command.args[0]);
    if (!object) return Fail(object.error());
    return AimAt(runtime_, *object.value());
}

// A stop needs an open window with at least one counted frame, so a script puts frames or wait
// between start and stop.
rt::Status ScriptRunner::Measure(const ScriptCommand& command) {
    if (!figures_) return Fail("this run keeps no frame figures");
    return command.args[0] == "start" ? figures_->StartMeasuring() : figures_->StopMeasuring();
}

// The parser admits any finite number here, negative ones included, and it is handed on as
// written.
rt::Status ScriptRunner::StockShelves(const ScriptCommand& command) {
    return StockEveryShelf(std::stof(command.args[0]));
}

rt::Status WriteStateDump(const rt::Runtime& runtime, const rt::SettingsStore& settings,
                          const std::string& path) {
    // Earlier content of the file is dropped. Opening does not create folders, so a path into a
    // missing folder fails at the test below.
    std::ofstream out(path, std::ios::trunc);
    if (!out) return rt::Status::Failure("cannot write the dump to " + Quoted(path));
    out << DumpState(runtime, settings).dump(2) << "\n";
    // The stream is tested a second time because a write can fail after the file has opened, for
    // example on a full disk.
    return out ? rt::Status::Ok() : rt::Status::Failure("cannot write the dump to " + Quoted(path));
}

}  // namespace app
