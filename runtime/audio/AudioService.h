#pragma once
// The sound output of a runtime: the mixer and where its frames go. With AudioOutput::Device the mixer
// feeds the sound card; with AudioOutput::Silent (headless runs, tests) nothing is heard, yet voices move
// on by the real time of each frame, so playing, looping and pausing behave as they would aloud.

#include <memory>

#include "runtime/audio/AudioMixer.h"
#include "runtime/core/Runtime.h"

namespace rt {

class AudioDevice;

enum class AudioOutput { Device, Silent };

class AudioService : public Service {
public:
    // With AudioOutput::Device, opens the sound card; when it cannot be opened, the service plays
    // silently and writes one info line saying why.
    AudioService(Runtime& runtime, AudioOutput output);
    ~AudioService() override;

    // The service of `runtime`, added with silent output when it has none.
    static AudioService& Of(Runtime& runtime);

    // Device only when the sound card really opened.
    AudioOutput output() const { return device_ ? AudioOutput::Device : AudioOutput::Silent; }
    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }

    // Silent output: moves the voices on by the frame's real time.
    void OnInput() override;

private:
    Runtime& runtime_;
    AudioMixer mixer_;
    // After the mixer, so that the device and its callback stop before the mixer goes.
    std::unique_ptr<AudioDevice> device_;
    // Real time not yet turned into whole frames.
    double pendingSeconds_ = 0.0;
};

}  // namespace rt
