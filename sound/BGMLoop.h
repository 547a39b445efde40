#pragma once
// The background music, on an object tagged "BGMLoop" that lives from its first scene to the end of the
// run. Music off keeps the loop playing at volume 0, so turning it on again resumes at once; music on
// lets it play through the global pause, so it is heard while sound is off.

#include "runtime/audio/AudioSource.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

class BGMLoop : public rt::Component {
    COMPONENT_TYPE(BGMLoop)

    static constexpr const char* kTag = "BGMLoop";

    // The one music object in play.
    static inline rt::Ref<BGMLoop> BGM;

    // The looping music: the audio source on this object once it is in play.
    rt::Ref<rt::AudioSource> music;

    void ListFields(rt::FieldList& fields) const override { fields("music", music); }

    // Takes over as the music object unless one is in play, then removes a second music object (a later
    // scene's copy: the kept object comes first) and keeps this one across scene loads.
    void OnCreated() override;

    // With "Music" on (2) or not yet set (0): full volume, heard through the pause, started if silent.
    void musicOn();
    // Volume 0 and back under the pause; the loop keeps playing.
    void musicOff();

private:
    void TakeOver();
};
