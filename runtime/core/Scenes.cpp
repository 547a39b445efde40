/*
 * Keeps the list of scenes and looks them up by name or build index. Both keys are unique, because
 * Register checks them before adding. Lookups return pointers into entries_, so they hold only
 * until the next successful Register, which may move the entries.
 */
#include "runtime/core/Scenes.h"

#include <algorithm>

#include "runtime/core/Log.h"

namespace rt {

bool SceneRegistry::Register(std::string name, int buildIndex, std::function<void(Runtime&)> build) {
    // Checked before the name is moved into the entry, so the error line can still print it.
    if (Find(name) || Find(buildIndex)) {
        Log::Error("scene \"" + name + "\" (build index " + std::to_string(buildIndex) +
                   ") is not registered: its name or build index is taken");
        return false;
    }
    entries_.push_back({std::move(name), buildIndex, std::move(build)});
    return true;
}

const SceneEntry* SceneRegistry::Find(std::string_view name) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.name == name; });
    return it == entries_.end() ? nullptr : &*it;
}

const SceneEntry* SceneRegistry::Find(int buildIndex) const {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e.buildIndex == buildIndex; });
    return it == entries_.end() ? nullptr : &*it;
}

std::vector<const SceneEntry*> SceneRegistry::All() const {
    std::vector<const SceneEntry*> all;
    for (const auto& entry : entries_) all.push_back(&entry);
    // Sorts the pointers only; entries_ stays in registration order. Build indexes are unique, so
    // the result does not depend on that order.
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->buildIndex < b->buildIndex; });
    return all;
}

}  // namespace rt
