#pragma once
// The state dump: one JSON document with the scene, the clock, every setting, every object with its
// components' fields, and the captured log. Players attach it to bug reports; tests read it.

#include "runtime/core/Json.h"

namespace rt {
class Runtime;
class SettingsStore;
}  // namespace rt

namespace app {

rt::Json DumpState(const rt::Runtime& runtime, const rt::SettingsStore& settings);

}  // namespace app
