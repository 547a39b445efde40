/*
 * Keeps the registered scenes in one list and finds them by name, other name or build index.
 * Adding a scene or a name goes through the same lookups first, so a name or index leads to at
 * most one scene. The pointers handed out point into the list itself and hold only until the next
 * successful Register, which may move the entries.
 */
#include "runtime/core/Scenes.h"

#include <algorithm>
#include <charconv>

namespace rt {

bool SceneEntry::IsNamed(std::string_view asked) const {
    return name == asked || std::ranges::find(otherNames, asked) != otherNames.end();
}

Status SceneRegistry::Register(std::string name, int buildIndex, SceneBuilder build) {
    if (Find(name) || Find(buildIndex)) {
        return Status::Failure("scene \"" + name + "\" (build index " + std::to_string(buildIndex) +
                               ") is not registered: its name or build index is taken");
    }
    entries_.push_back({std::move(name), buildIndex, std::move(build), {}});
    return Status::Ok();
}

Status SceneRegistry::AddOtherName(std::string_view name, std::string otherName) {
    // Matches main names only; an other name does not identify the scene here.
    auto it = std::ranges::find_if(entries_, [&](const auto& e) { return e.name == name; });
    if (it == entries_.end() || Find(otherName)) {
        return Status::Failure("scene \"" + std::string(name) + "\" cannot also be named \"" + otherName +
                               "\": the scene is unknown or the name is taken");
    }
    it->otherNames.push_back(std::move(otherName));
    return Status::Ok();
}

const SceneEntry* SceneRegistry::Find(std::string_view name) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.IsNamed(name); });
    return it == entries_.end() ? nullptr : &*it;
}

const SceneEntry* SceneRegistry::Find(int buildIndex) const {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e.buildIndex == buildIndex; });
    return it == entries_.end() ? nullptr : &*it;
}

const SceneEntry* SceneRegistry::FindNamedOrNumbered(std::string_view text) const {
    // A sign is not a digit, so "-1" is looked up as a name, as is empty text.
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits) return Find(text);
    int index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    // "007" finds build index 7; a number too large for int gives null and is not retried as a
    // name.
    return error == std::errc() && end == text.data() + text.size() ? Find(index) : nullptr;
}

std::vector<const SceneEntry*> SceneRegistry::All() const {
    std::vector<const SceneEntry*> all;
    for (const auto& entry : entries_) all.push_back(&entry);
    // Register keeps build indexes unique, so no ties arise.
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->buildIndex < b->buildIndex; });
    return all;
}

}  // namespace rt
