/*
 * Plays a clip through one mixer voice, whose id is kept in voice_; 0 means there is none to
 * control. The settings live in the component and are handed over at Play, then again on each
 * change, so they can be set before playing and carry over to the next start. Play adds the audio
 * service when the runtime has none, while the other calls make do without it.
 */
#include "runtime/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "runtime/audio/AudioService.h"
#include "runtime/audio/ClipLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"

namespace rt {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Stops first, or voice_ would go on sounding the old clip while clip() names the new one.
    Stop();
    clip_ = std::move(clip);
}

bool AudioSource::SetClipByName(std::string_view name) {
    auto clip = ClipLibrary::Shared().Find(name);
    if (!clip) {
        Log::Error("audio source " + ObjectPath(*this) + ": there is no clip \"" + std::string(name) + "\"");
        return false;
    }
    SetClip(std::move(clip));
    return true;
}

void AudioSource::SetVolume(float volume) {
    // For example, 1.5 becomes 1 and -0.2 becomes 0.
    settings_.volume = std::clamp(volume, 0.0f, 1.0f);
    ApplySettings();
}

void AudioSource::SetLoop(bool loop) {
    settings_.loop = loop;
    ApplySettings();
}

void AudioSource::SetIgnorePause(bool ignorePause) {
    settings_.ignorePause = ignorePause;
    ApplySettings();
}

void AudioSource::Play() {
    if (!clip_) return;
    // Not IsLive(): a component added before this one may play it from its own OnCreated.
    if (IsDestroyed() || !enabled() || !object().activeInTree()) {
        Log::Info("audio source " + ObjectPath(*this) + " is not active; \"" + clip_->name + "\" not played");
        return;
    }
    AudioMixer& mixer = AudioService::Of(object().runtime()).mixer();
    // Must come before voice_ is overwritten: a looping voice whose id is lost could no longer be
    // stopped from here.
    mixer.Stop(voice_);
    voice_ = mixer.Start(clip_, settings_);
}

void AudioSource::Stop() {
    if (voice_ == 0) return;
    if (AudioMixer* mixer = Mixer()) mixer->Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    const AudioMixer* mixer = Mixer();
    // voice_ stays set when a clip runs out by itself, so the mixer has to be asked.
    return voice_ != 0 && mixer && mixer->IsPlaying(voice_);
}

void AudioSource::ApplySettings() {
    if (voice_ == 0) return;
    if (AudioMixer* mixer = Mixer()) mixer->Change(voice_, settings_);
}

AudioMixer* AudioSource::Mixer() const {
    auto* service = object().runtime().GetService<AudioService>();
    return service ? &service->mixer() : nullptr;
}

void AudioSource::ListFields(FieldList& fields) const {
    fields("clip", clip_ ? clip_->name : std::string());
    fields("volume", settings_.volume);
    fields("loop", settings_.loop);
    fields("ignorePause", settings_.ignorePause);
    fields("playing", IsPlaying());
}

}  // namespace rt
