#pragma once
// The sound of a gameplay scene: the object "Sounds" with the SoundController and one child audio source
// per named use (each named after its field, given its clip by the controller), and the music object
// "BGMLoop" (tagged "BGMLoop", kept across scene loads by its component). The doors built before the
// board (the store's entrance and the back room's door) share its source "doorSound".

#include "runtime/core/Runtime.h"

class SoundController;

namespace content {

class SoundBoard {
public:
    static SoundController& Build(rt::Runtime& runtime);
    // The music object alone, for the scenes without a sound board (the menus).
    static void BuildMusic(rt::Runtime& runtime);
};

}  // namespace content
