/*
 * Bridges SDL's audio callback to a mixer. Open starts SDL's audio subsystem, opens a device and
 * unpauses it, after which SDL calls PullFrames for each buffer it needs; the destructor undoes
 * these steps in reverse order.
 */
#include "runtime/audio/AudioDevice.h"

#include <SDL.h>

#include "runtime/audio/AudioMixer.h"

namespace rt {
namespace {

void PullFrames(void* mixer, Uint8* stream, int bytes) {
    // A stereo frame is two 4-byte floats, so a 4096-byte buffer asks for 512 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

Result<std::unique_ptr<AudioDevice>> AudioDevice::Open(AudioMixer& mixer) {
    using Opened = Result<std::unique_ptr<AudioDevice>>;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Opened::Failure(SDL_GetError());
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 512;  // about 12 ms a buffer
    wanted.callback = PullFrames;
    wanted.userdata = &mixer;
    // No allowed changes: SDL converts to whatever the hardware takes, so the callback always gets floats.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        // Copied before the subsystem shuts down, because SDL owns the text and later SDL calls
        // may overwrite it.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Opened::Failure(std::move(error));
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    std::unique_ptr<AudioDevice> opened(new AudioDevice(device, driver ? driver : "unknown"));
    // SDL opens a device paused; the callback runs only from here on.
    SDL_PauseAudioDevice(device, 0);
    return opened;
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace rt
