/*
 * Builds the dump as one JSON value from read-only access to the runtime and the settings.
 * DumpState puts it together: it visits the objects into a flat array, each with its components
 * nested inside, then adds the clock, screen, settings and captured log. The helpers each return a
 * finished piece and keep no state between calls.
 */
#include "app/StateDump.h"

#include <string>

#include "runtime/core/Layers.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Screen.h"
#include "runtime/storage/SettingsStore.h"

namespace app {
namespace {

rt::Json DumpSettings(const rt::SettingsStore& settings) {
    rt::Json dumped = rt::Json::object();
    for (const auto& entry : settings.Entries()) {
        rt::Json value;
        // The setting holds one of several types; visiting it lets the JSON value take on
        // whichever is stored.
        std::visit([&value](const auto& v) { value = v; }, entry.value);
        dumped[entry.key] = {{"type", entry.TypeName()}, {"value", value}};
    }
    return dumped;
}

rt::Json DumpComponents(const rt::SceneObject& object) {
    rt::Json components = rt::Json::object();
    for (const auto& component : object.components()) {
        // Skipped before a key is chosen, so a destroyed component doesn't use up a number.
        if (component->IsDestroyed()) continue;
        // A second component of the same class is listed as "Class#2".
        std::string key(component->TypeName());
        // Counts up until the key is free: three components of class Shelf become "Shelf",
        // "Shelf#2" and "Shelf#3".
        for (int n = 2; components.contains(key); ++n)
            key = std::string(component->TypeName()) + "#" + std::to_string(n);
        rt::FieldList fields;
        component->ListFields(fields);
        rt::Json listed = fields.json();
        // Set after the component's own fields, so it replaces a listed field of the same name.
        listed["enabled"] = component->enabled();
        components[key] = std::move(listed);
    }
    return components;
}

rt::Json DumpObject(const rt::SceneObject& object) {
    // A layer without a name is written as its number, so readers of "layer" must accept both a
    // string and a number.
    const std::string_view layerName = rt::Layers::LayerName(object.layer());
    return {
        {"path", rt::ObjectPath(object)},
        {"active", object.activeSelf()},
        {"inTree", object.activeInTree()},
        {"tag", object.tag()},
        {"layer", layerName.empty() ? rt::Json(object.layer()) : rt::Json(std::string(layerName))},
        {"position", rt::FieldList::ToJson(object.position())},
        {"components", DumpComponents(object)},
    };
}

rt::Json DumpLog() {
    rt::Json lines = rt::Json::array();
    for (const auto& line : rt::Log::Captured()) {
        lines.push_back({{"level", rt::ToString(line.level)}, {"text", line.text}});
    }
    return lines;
}

}  // namespace

rt::Json DumpState(const rt::Runtime& runtime, const rt::SettingsStore& settings) {
    rt::Json objects = rt::Json::array();
    runtime.VisitAll(rt::Visit::All, [&objects](const rt::SceneObject& object) {
        objects.push_back(DumpObject(object));
        return true;
    });
    const rt::FrameClock& clock = runtime.clock();
    return {
        {"scene", {{"name", runtime.activeScene().name}, {"buildIndex", runtime.activeScene().buildIndex}}},
        {"screen", {{"width", rt::Screen::Width()}, {"height", rt::Screen::Height()}}},
        {"frame", clock.frame},
        {"gameTime", clock.gameTime},
        {"realTime", clock.realTime},
        {"timeScale", clock.timeScale},
        {"settings", DumpSettings(settings)},
        {"objects", std::move(objects)},
        {"log", DumpLog()},
    };
}

}  // namespace app
