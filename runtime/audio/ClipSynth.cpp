/*
 * Adds tones and filtered noise bursts into a sample buffer and turns it into a finished clip.
 * Both kinds of part take one path: the start time becomes a buffer index, the length a sample
 * count, and each source value is multiplied by an Envelope step and added to what is already
 * there, so parts may overlap. Finish comes last, because it scales the whole mix and moves the
 * buffer out.
 */
#include "runtime/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace rt {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr int kTableSize = 4096;

// One period of a sine, with a guard entry so that interpolation never reads past the end.
const std::array<float, kTableSize + 1>& SineTable() {
    // Built on the first call and kept from then on.
    static const auto table = [] {
        std::array<float, kTableSize + 1> values{};
        for (int i = 0; i <= kTableSize; ++i) {
            values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
        }
        return values;
    }();
    return table;
}

// The sine of a phase given in periods, [0, 1).
float SineAt(double phase) {
    const auto& table = SineTable();
    const double position = phase * kTableSize;
    // Phase 0.99999 gives position 4095.96, so index is 4095 and index + 1 is the guard entry; a
    // phase of 1.0 would read beyond it.
    const int index = static_cast<int>(position);
    const float fraction = static_cast<float>(position - index);
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

double Wrap(double phase) {
    return phase - std::floor(phase);
}

// Moves a phase on by less than one period.
void Advance(double& phase, double step) {
    phase += step;
    // One subtraction is enough only while step stays below one period.
    if (phase >= 1.0) phase -= 1.0;
}

float WaveAt(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return SineAt(phase);
        case Wave::Triangle:
            return 1.0f - 4.0f * static_cast<float>(std::abs(phase - 0.5));
        case Wave::SoftSquare:
            // The multiples can leave [0, 1), so they are wrapped before the lookup: phase 0.4
            // gives 1.2, read as 0.2.
            return SineAt(phase) + SineAt(Wrap(phase * 3.0)) / 3.0f + SineAt(Wrap(phase * 5.0)) / 5.0f;
    }
    return 0.0f;
}

// Attack, decay and release of a part `count` samples long, stepped one sample at a time.
class Envelope {
public:
    // Needs a count of at least 1, the lower bound of the clamp; both Add methods return early on
    // 0. A release longer than the part is cut to the part's length.
    Envelope(std::int64_t count, float attack, float decay, float release)
        : count_(count),
          attack_(std::max<std::int64_t>(1, std::llround(attack * kRate))),
          release_(std::clamp<std::int64_t>(std::llround(release * kRate), 1, count)),
          decayFactor_(decay > 0.0f ? static_cast<float>(std::exp(-1.0 / (decay * kRate))) : 1.0f) {}

    float Next() {
        float value = decayed_;
        if (index_ < attack_) {
            value *= static_cast<float>(index_) / static_cast<float>(attack_);
        } else {
            decayed_ *= decayFactor_;
        }
        // With count 100 and release 20, sample 80 is not yet reduced, sample 90 is halved and the
        // last one is down to 1/20.
        const std::int64_t left = count_ - index_;
        if (left < release_) value *= static_cast<float>(left) / static_cast<float>(release_);
        ++index_;
        return value;
    }

private:
    std::int64_t count_;
    std::int64_t attack_;
    std::int64_t release_;
    float decayFactor_;
    float decayed_ = 1.0f;
    std::int64_t index_ = 0;
};

// The one-pole low-pass coefficient for a cut-off frequency.
float LowPassCoefficient(float cutoff) {
    return static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / kRate));
}

}  // namespace

// Holds at least one sample however short the clip, because FirstIndex takes a remainder by the
// size.
ClipSynth::ClipSynth(double seconds, bool wrapping)
    : samples_(static_cast<std::size_t>(std::max(1.0, std::round(seconds * kRate)))), wrapping_(wrapping) {}

std::int64_t ClipSynth::Span(double from, double length) const {
    const auto first = std::llround(from * kRate);
    auto count = std::llround(length * kRate);
    // In a clip of 100 samples, a 30-sample part at 90 is cut to 10; wrapped, it keeps all 30 and
    // 20 land at the beginning. A start past the end makes count negative, which becomes 0 below.
    if (!wrapping_) count = std::min<std::int64_t>(count, static_cast<std::int64_t>(samples_.size()) - first);
    return std::max<std::int64_t>(0, count);
}

std::size_t ClipSynth::FirstIndex(double start) const {
    const auto size = static_cast<std::int64_t>(samples_.size());
    // The remainder keeps the sign of the start, hence the second round: in a clip of 100, index
    // -30 becomes 70.
    return static_cast<std::size_t>(((std::llround(start * kRate) % size) + size) % size);
}

void ClipSynth::Add(const Tone& tone) {
    std::size_t index = FirstIndex(tone.start);
    const std::int64_t count = Span(tone.start, tone.length);
    if (count == 0) return;
    Envelope envelope(count, tone.attack, tone.decay, tone.release);
    const double endFrequency = tone.endFrequency > 0.0f ? tone.endFrequency : tone.frequency;
    // The ratio per sample, which multiplies up to the whole glide over count steps: 440 to 880
    // passes about 622 halfway. Without a glide it is 1.
    const double glide = std::pow(endFrequency / tone.frequency, 1.0 / static_cast<double>(count));
    double frequency = tone.frequency;
    double phase = 0.0;
    double vibratoPhase = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        samples_[index] += tone.amplitude * envelope.Next() * WaveAt(tone.wave, phase);
        if (++index == samples_.size()) index = 0;
        double step = frequency / kRate;
        if (tone.vibratoDepth > 0.0f) {
            // Only this step wobbles; frequency itself stays untouched, so vibrato does not build
            // up in the glide.
            step *= 1.0 + tone.vibratoDepth * SineAt(vibratoPhase);
            Advance(vibratoPhase, tone.vibratoRate / kRate);
        }
        Advance(phase, step);
        frequency *= glide;
    }
}

void ClipSynth::Add(const NoiseBurst& noise) {
    std::size_t index = FirstIndex(noise.start);
    const std::int64_t count = Span(noise.start, noise.length);
    if (count == 0) return;
    Envelope envelope(count, noise.attack, noise.decay, noise.release);
    const float highStart = LowPassCoefficient(noise.highCut);
    const float highEnd = LowPassCoefficient(noise.endHighCut > 0.0f ? noise.endHighCut : noise.highCut);
    const float low = noise.lowCut > 0.0f ? LowPassCoefficient(noise.lowCut) : 0.0f;
    float highPassed = 0.0f;
    float lowPassed = 0.0f;
    for (std::int64_t i = 0; i < count; ++i) {
        // xorshift32: cheap, and the same noise on every run.
        noiseState_ ^= noiseState_ << 13;
        noiseState_ ^= noiseState_ >> 17;
        noiseState_ ^= noiseState_ << 5;
        // Maps the 32-bit state to -1..1. The state carries on from burst to burst, so the order
        // of the Add calls decides which noise each one gets.
        const float white = static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        // The glide blends the two coefficients, not the frequencies. highPassed is the output of
        // the low-pass at highCut, which the next step smooths again to find the lows to subtract.
        highPassed += (highStart + (highEnd - highStart) * progress) * (white - highPassed);
        lowPassed += low * (highPassed - lowPassed);
        const float band = noise.lowCut > 0.0f ? highPassed - lowPassed : highPassed;
        samples_[index] += noise.amplitude * envelope.Next() * band;
        if (++index == samples_.size()) index = 0;
    }
}

std::shared_ptr<const AudioClip> ClipSynth::Finish(std::string name, float peak) {
    float loudest = 0.0f;
    for (float sample : samples_) loudest = std::max(loudest, std::abs(sample));
    // A silent clip has no level to divide by and stays as it is. Otherwise a loudest sample of 2
    // and a peak of 0.5 scale everything by 0.25, so the amplitudes of parts only set their
    // balance.
    if (loudest > 0.0f) {
        const float gain = peak / loudest;
        for (float& sample : samples_) sample *= gain;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples = std::move(samples_);
    samples_.clear();
    return clip;
}

}  // namespace rt
