#pragma once
// Clips by name, each made by its recipe the first time it is asked for (ClipSynth makes sounds in code).
// The game registers its sounds at start-up; AudioSource::SetClipByName looks them up here.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/AudioClip.h"

namespace rt {

class ClipLibrary {
public:
    using Recipe = std::function<std::shared_ptr<const AudioClip>()>;

    // The library of the process. Finding clips is safe from any thread.
    static ClipLibrary& Shared();

    // Adds the clip `name`, made by `recipe` when first asked for; a taken name is refused with an error
    // line. Main thread only.
    bool Register(std::string name, Recipe recipe);

    // The clip of that name, made now if it was not yet; null when no clip has that name.
    std::shared_ptr<const AudioClip> Find(std::string_view name);
    // Every clip in the order registered, made now where it was not yet.
    std::vector<std::shared_ptr<const AudioClip>> All();

private:
    struct Entry {
        std::string name;
        Recipe recipe;
        std::shared_ptr<const AudioClip> clip;
    };

    // The entry's clip, made if it was not yet; the mutex is held.
    static const std::shared_ptr<const AudioClip>& Made(Entry& entry);

    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace rt
