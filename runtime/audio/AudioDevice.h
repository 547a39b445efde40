#pragma once
// The sound card: an SDL audio device (float stereo at 44.1 kHz) whose callback pulls frames from a mixer.

#include <memory>
#include <string>

#include "runtime/core/Result.h"

namespace rt {

class AudioMixer;

class AudioDevice {
public:
    // Opens the default output and starts pulling from `mixer`, which must outlive the device. Fails with
    // SDL's reason when there is no usable output (SDL_AUDIODRIVER picks the driver).
    static Result<std::unique_ptr<AudioDevice>> Open(AudioMixer& mixer);
    // Stops the callback and closes the device.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The SDL driver in use ("pulseaudio", "alsa", "disk", "dummy"...).
    const std::string& driver() const { return driver_; }

private:
    AudioDevice(unsigned device, std::string driver) : device_(device), driver_(std::move(driver)) {}

    unsigned device_;
    std::string driver_;
};

}  // namespace rt
