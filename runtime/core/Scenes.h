#pragma once
// The scenes of the game: builder functions registered by name and build index.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Result.h"

namespace rt {

class Runtime;

// Creates a scene's objects; it runs inside a Runtime::Construction. A failure (a data file that cannot be
// read, a missing part) comes back as the status, naming the file and the field where it can; the runtime
// then destroys what the builder made before any of it went live.
using SceneBuilder = std::function<Status(Runtime&)>;

struct SceneEntry {
    std::string name;
    int buildIndex;
    SceneBuilder build;
    // Further names the scene is found by; it still loads as `name`.
    std::vector<std::string> otherNames;

    bool IsNamed(std::string_view asked) const;
};

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

class SceneRegistry {
public:
    // Adds a scene; a name or build index that is already taken is refused with the failure.
    Status Register(std::string name, int buildIndex, SceneBuilder build);
    // Lets the scene `name` be found by `otherName` too; a name taken already, or an unknown scene, is
    // refused with the failure.
    Status AddOtherName(std::string_view name, std::string otherName);
    // By its name or one of its other names.
    const SceneEntry* Find(std::string_view name) const;
    const SceneEntry* Find(int buildIndex) const;
    // As a command line or a script names a scene: by build index when `text` is all digits, else by name.
    const SceneEntry* FindNamedOrNumbered(std::string_view text) const;
    // In build-index order.
    std::vector<const SceneEntry*> All() const;

private:
    std::vector<SceneEntry> entries_;
};

// An asynchronous scene load. Its progress climbs to 0.9 over a few frames and stays there until
// allowActivation is set; the scene then replaces the current one at the end of that frame (a scene that
// fails to build then ends the run: see Runtime::runError).
class AsyncSceneLoad {
public:
    static constexpr float kHeldProgress = 0.9f;

    explicit AsyncSceneLoad(const SceneEntry& scene) : scene_(&scene) {}
    bool allowActivation = false;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const SceneEntry& scene() const { return *scene_; }

private:
    friend class Runtime;
    const SceneEntry* scene_;
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace rt
