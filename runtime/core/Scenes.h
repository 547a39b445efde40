#pragma once
// The scenes of the game: builder functions registered by name and build index.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Runtime;

struct SceneEntry {
    std::string name;
    int buildIndex;
    // Creates the scene's objects; it runs inside a Runtime::Construction.
    std::function<void(Runtime&)> build;
};

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

class SceneRegistry {
public:
    // Adds a scene; a name or build index that is already taken is refused with an error line.
    bool Register(std::string name, int buildIndex, std::function<void(Runtime&)> build);
    const SceneEntry* Find(std::string_view name) const;
    const SceneEntry* Find(int buildIndex) const;
    // In build-index order.
    std::vector<const SceneEntry*> All() const;

private:
    std::vector<SceneEntry> entries_;
};

// An asynchronous scene load. Its progress climbs to 0.9 over a few frames and stays there until
// allowActivation is set; the scene then replaces the current one at the end of that frame.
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
