#pragma once
// A sound held in memory: mono float samples in [-1, 1] at kSampleRate. Clips are immutable once made and
// shared between the sources that play them and the mixer (std::shared_ptr<const AudioClip>).

#include <string>
#include <vector>

namespace rt {

struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<float> samples;

    double DurationSeconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

}  // namespace rt
