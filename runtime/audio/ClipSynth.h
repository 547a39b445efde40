#pragma once
// Builds short clips from tones and noise bursts, for the sounds the game makes itself. Every part has an
// attack and a release that reach zero, so clips start and end silent and never click. A looping clip is
// written with wrapping: a tail that runs past the end continues at the beginning, which makes the seam
// inaudible.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/AudioClip.h"

namespace rt {

enum class Wave {
    Sine,
    Triangle,
    // A square wave rounded off to its first three odd harmonics: bright but not harsh.
    SoftSquare,
};

// One note. Times are in seconds from the start of the clip; the note lasts `length` including its
// release, and its level follows: linear attack, then exponential decay (time constant `decay`, 0 holds
// the level), then a linear release to zero.
struct Tone {
    double start = 0.0;
    double length = 0.1;
    float frequency = 440.0f;
    // Glides exponentially to this frequency over the note; 0 keeps `frequency`.
    float endFrequency = 0.0f;
    Wave wave = Wave::Sine;
    float amplitude = 0.5f;
    float attack = 0.004f;
    float decay = 0.0f;
    float release = 0.02f;
    // Frequency wobble: depth as a fraction of the frequency, rate in Hz.
    float vibratoDepth = 0.0f;
    float vibratoRate = 5.0f;
};

// Band-limited noise: white noise through a low-pass at `highCut` minus a low-pass at `lowCut` (0: no low
// cut). The high cut glides linearly to `endHighCut` when that is set. Level as for Tone.
struct NoiseBurst {
    double start = 0.0;
    double length = 0.1;
    float amplitude = 0.3f;
    float lowCut = 0.0f;
    float highCut = 4000.0f;
    float endHighCut = 0.0f;
    float attack = 0.002f;
    float decay = 0.0f;
    float release = 0.02f;
};

class ClipSynth {
public:
    // A silent clip of `seconds`; with `wrapping`, parts that run past the end continue at the start.
    explicit ClipSynth(double seconds, bool wrapping = false);

    void Add(const Tone& tone);
    void Add(const NoiseBurst& noise);

    // Scales the clip so that its loudest sample is `peak` (0..1) and hands it over; the synth is empty
    // afterwards.
    std::shared_ptr<const AudioClip> Finish(std::string name, float peak);

private:
    // The index of the sample at `start` seconds, wrapped into the clip.
    std::size_t FirstIndex(double start) const;
    // How many samples a part starting at `from` writes: all of them when wrapping, else up to the end.
    std::int64_t Span(double from, double length) const;

    std::vector<float> samples_;
    bool wrapping_;
    std::uint32_t noiseState_ = 0x2545F491u;
};

}  // namespace rt
