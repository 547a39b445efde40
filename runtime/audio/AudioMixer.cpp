/*
 * Keeps a list of voices and adds them together into stereo frames. Start appends a voice, while
 * Stop and Change only alter its flags and settings; the next Mix carries the change out by
 * gliding the gain, and Mix alone removes voices. Public methods take the mutex, and the private
 * helpers rely on their caller holding it, as locking it again would deadlock.
 */
#include "runtime/audio/AudioMixer.h"

#include <algorithm>

namespace rt {
namespace {

// A template so that both Find overloads share it: the return type is a const pointer when the
// list is const. The pointer is good only while the lock is held, since adding or erasing voices
// moves them.
template <class Voices>
auto FindIn(Voices& voices, VoiceId id) -> decltype(&voices.front()) {
    for (auto& voice : voices) {
        if (voice.id == id) return &voice;
    }
    return nullptr;
}

// Moves one step of 1/256, so 0 to 1 takes 256 frames and 0 to 0.5 takes 128. The min and max land
// exactly on the target, which lets MixVoice compare gains with != and ==.
float Glide(float gain, float target) {
    constexpr float kStep = 1.0f / AudioMixer::kRampFrames;
    return gain < target ? std::min(target, gain + kStep) : std::max(target, gain - kStep);
}

// Adds `count` mono samples at `gain` to both channels of `stereo`.
void AddRun(float* stereo, const float* samples, std::size_t count, float gain) {
    for (std::size_t i = 0; i < count; ++i) {
        const float sample = samples[i] * gain;
        stereo[2 * i] += sample;
        stereo[2 * i + 1] += sample;
    }
}

}  // namespace

VoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip || clip->samples.empty()) return 0;
    std::lock_guard lock(mutex_);
    Voice voice{.id = nextId_++, .clip = std::move(clip), .settings = settings};
    voice.settings.volume = std::clamp(settings.volume, 0.0f, 1.0f);
    // Begins at the target, so there is no fade-in. Under the global pause that target is 0, and
    // the voice waits at its first sample.
    voice.gain = TargetGain(voice);
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* found = Find(voice)) found->stopping = true;
}

void AudioMixer::Change(VoiceId voice, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    if (Voice* found = Find(voice)) {
        // The gain is left alone, so Mix glides to the new volume. A stopping voice still fades to
        // 0, whatever its settings.
        found->settings = settings;
        found->settings.volume = std::clamp(settings.volume, 0.0f, 1.0f);
    }
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* found = Find(voice);
    return found && !found->stopping;
}

int AudioMixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool AudioMixer::IsPaused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void AudioMixer::Mix(float* stereo, int frames) {
    if (stereo) std::fill(stereo, stereo + 2 * frames, 0.0f);
    std::lock_guard lock(mutex_);
    // Each voice is moved on exactly once, as erase_if calls its predicate once per element.
    std::erase_if(voices_, [&](Voice& voice) { return !MixVoice(voice, stereo, frames); });
    if (stereo) {
        for (float* sample = stereo; sample != stereo + 2 * frames; ++sample)
            *sample = std::clamp(*sample, -1.0f, 1.0f);
    }
}

bool AudioMixer::IsHeld(const Voice& voice) const {
    return voice.stopping || (paused_ && !voice.settings.ignorePause);
}

float AudioMixer::TargetGain(const Voice& voice) const {
    return IsHeld(voice) ? 0.0f : voice.settings.volume;
}

bool AudioMixer::MixVoice(Voice& voice, float* stereo, int frames) {
    const bool held = IsHeld(voice);
    const float target = TargetGain(voice);
    const std::vector<float>& samples = voice.clip->samples;
    std::size_t frame = 0;
    while (frame < static_cast<std::size_t>(frames)) {
        // Taken before the step, so the frame that reaches the target is still mixed alone and the
        // long runs start after it.
        const bool gliding = voice.gain != target;
        if (gliding) voice.gain = Glide(voice.gain, target);
        // Once faded out, a stopped voice ends and a paused one keeps its place.
        if (held && voice.gain == 0.0f) return !voice.stopping;
        // A gliding level moves frame by frame; a steady one runs up to the end of the clip at once.
        const std::size_t run =
            gliding ? 1 : std::min(static_cast<std::size_t>(frames) - frame, samples.size() - voice.position);
        if (stereo) AddRun(stereo + 2 * frame, samples.data() + voice.position, run, voice.gain);
        voice.position += run;
        frame += run;
        // Each run ends at the clip's end at the latest: a looping 100-sample clip fills 256
        // steady frames with runs of 100, 100 and 56.
        if (voice.position == samples.size()) {
            if (!voice.settings.loop) return false;
            voice.position = 0;
        }
    }
    return true;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
    return FindIn(voices_, voice);
}
const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
    return FindIn(voices_, voice);
}

}  // namespace rt
