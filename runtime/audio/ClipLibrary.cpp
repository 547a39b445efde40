/*
 * Keeps named recipes in one list and turns each into a clip on first request, after which callers
 * share that clip. One mutex covers both the search and the making, so two threads asking at once
 * don't run a recipe twice.
 */
#include "runtime/audio/ClipLibrary.h"

#include <algorithm>

#include "runtime/core/Log.h"

namespace rt {

ClipLibrary& ClipLibrary::Shared() {
    static ClipLibrary library;
    return library;
}

bool ClipLibrary::Register(std::string name, Recipe recipe) {
    // Appending may move the entries, which a Find on another thread could be reading.
    const std::lock_guard lock(mutex_);
    const bool taken =
        std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.name == name; });
    if (taken) {
        Log::Error("clip \"" + name + "\" is not registered: the name is taken");
        return false;
    }
    entries_.push_back({std::move(name), std::move(recipe), nullptr});
    return true;
}

std::shared_ptr<const AudioClip> ClipLibrary::Find(std::string_view name) {
    const std::lock_guard lock(mutex_);
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.name == name; });
    return found == entries_.end() ? nullptr : Made(*found);
}

std::vector<std::shared_ptr<const AudioClip>> ClipLibrary::All() {
    const std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<const AudioClip>> all;
    all.reserve(entries_.size());
    for (Entry& entry : entries_) all.push_back(Made(entry));
    return all;
}

const std::shared_ptr<const AudioClip>& ClipLibrary::Made(Entry& entry) {
    // Runs under the non-recursive mutex, so a recipe must not call back into the library. A null
    // result is not remembered: the recipe runs again next time.
    if (!entry.clip) entry.clip = entry.recipe();
    return entry.clip;
}

}  // namespace rt
