/*
 * Prepares the registered clips, then connects the mixer to a sound device if one is wanted and
 * opens. Without a device, OnInput moves the mixer on by real time, so that voices still advance
 * and end.
 */
#include "runtime/audio/AudioService.h"

#include <cmath>
#include <string>

#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/ClipLibrary.h"
#include "runtime/core/Log.h"

namespace rt {

AudioService::AudioService(Runtime& runtime, AudioOutput output) : runtime_(runtime) {
    // Make the registered clips now rather than on the first sound of the game.
    ClipLibrary::Shared().All();
    if (output == AudioOutput::Silent) return;
    auto opened = AudioDevice::Open(mixer_);
    if (!opened) {
        Log::Info("no sound device (" + opened.error() + "); playing silently");
        return;
    }
    device_ = std::move(opened.value());
    Log::Info("sound output through SDL driver \"" + device_->driver() + "\"");
}

AudioService::~AudioService() = default;

AudioService& AudioService::Of(Runtime& runtime) {
    if (auto* service = runtime.GetService<AudioService>()) return *service;
    return runtime.AddService<AudioService>(runtime, AudioOutput::Silent);
}

void AudioService::OnInput() {
    if (device_) return;
    // The part of a frame left over is carried to the next update: 0.0101 s is 445.41 frames, so
    // 445 are mixed now and 0.41 waits.
    pendingSeconds_ += runtime_.clock().realDelta;
    const double frames = std::floor(pendingSeconds_ * AudioMixer::kSampleRate);
    pendingSeconds_ -= frames / AudioMixer::kSampleRate;
    if (frames > 0) mixer_.Mix(nullptr, static_cast<int>(frames));
}

}  // namespace rt
