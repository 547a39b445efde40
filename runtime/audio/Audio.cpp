/*
 * The pause state lives in the mixer of the current runtime's AudioService, not here.
 */
#include "runtime/audio/Audio.h"

#include "runtime/audio/AudioService.h"

namespace rt {

void Audio::SetPaused(bool paused) {
    AudioService::Of(Runtime::Current()).mixer().SetPaused(paused);
}
bool Audio::IsPaused() {
    return AudioService::Of(Runtime::Current()).mixer().IsPaused();
}

}  // namespace rt
