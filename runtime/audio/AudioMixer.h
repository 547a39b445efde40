#pragma once
// Mixes the playing voices into stereo frames. The main thread starts, changes and stops voices; the sound
// device's thread (or the silent clock on the main thread) calls Mix. A mutex guards the voices.
//
// Level changes (volume, pause, stop) glide over kRampFrames so that they never click. A voice held by the
// global pause keeps its place and still counts as playing; it goes on from there when the pause ends or
// when it is told to ignore the pause.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/audio/AudioClip.h"

namespace rt {

using VoiceId = std::uint64_t;  // 0 is no voice

struct VoiceSettings {
    float volume = 1.0f;  // 0..1
    bool loop = false;
    bool ignorePause = false;
};

class AudioMixer {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;
    static constexpr int kRampFrames = 256;

    // Starts `clip` from its beginning; 0 for a null or empty clip.
    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    // Fades the voice out; it stops counting as playing at once. An unknown or finished id does nothing.
    void Stop(VoiceId voice);
    void Change(VoiceId voice, const VoiceSettings& settings);
    // Started, not stopped and not at the end of a clip that does not loop.
    bool IsPlaying(VoiceId voice) const;
    // Voices still sounding, those fading out after a stop included.
    int VoiceCount() const;

    void SetPaused(bool paused);
    bool IsPaused() const;

    // Mixes the next `frames` stereo frames into `stereo` (interleaved left, right; overwritten), moving
    // every voice on. A null `stereo` only moves the voices on.
    void Mix(float* stereo, int frames);

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        std::size_t position = 0;
        float gain = 0.0f;
        bool stopping = false;
    };

    // Stopped, or waiting for the global pause to end.
    bool IsHeld(const Voice& voice) const;
    // The level the voice glides to.
    float TargetGain(const Voice& voice) const;
    // Moves one voice on by `frames`, adding it to `stereo` when given; false once it has ended.
    bool MixVoice(Voice& voice, float* stereo, int frames);
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    bool paused_ = false;
};

}  // namespace rt
