#pragma once
// A sound played by a scene object: one clip at a time, with a volume, looping, and a flag that lets it
// play on through the global pause (Audio::SetPaused). Sound is not placed in space: every source is heard
// the same wherever its object is. A source stops when it stops being live.

#include <memory>
#include <string_view>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/core/Component.h"

namespace rt {

class AudioSource : public Component {
    COMPONENT_TYPE(AudioSource)

    AudioSource() = default;
    // Copies the configuration; the copy is not playing.
    AudioSource(const AudioSource& other)
        : Component(other), clip_(other.clip_), settings_(other.settings_) {}

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Replaces the clip; a playing source stops.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    // Takes the clip of that name from the clip library. An unknown name writes an error line, changes
    // nothing and answers false.
    bool SetClipByName(std::string_view name);

    // These apply at once, also to a clip that is playing. The volume is clamped to 0..1.
    float volume() const { return settings_.volume; }
    void SetVolume(float volume);
    bool loop() const { return settings_.loop; }
    void SetLoop(bool loop);
    bool ignorePause() const { return settings_.ignorePause; }
    void SetIgnorePause(bool ignorePause);

    // Plays the clip from its start, restarting it when it is already playing. Does nothing without a clip;
    // on an inactive object or a disabled source it writes an info line and plays nothing.
    void Play();
    void Stop();
    // From Play until Stop or the end of a clip that does not loop; also while held by the global pause.
    bool IsPlaying() const;

    void OnDeactivated() override { Stop(); }
    void ListFields(FieldList& fields) const override;

private:
    void ApplySettings();
    // The mixer of this object's runtime, or null when the runtime has no audio yet.
    AudioMixer* Mixer() const;

    std::shared_ptr<const AudioClip> clip_;
    VoiceSettings settings_;
    VoiceId voice_ = 0;
};

}  // namespace rt
