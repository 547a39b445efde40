/*
 * Keeps one background music object playing from scene to scene. The first one created claims the
 * shared BGM reference and starts its audio source; later ones find it taken, and the surplus
 * object is destroyed.
 */
#include "sound/BGMLoop.h"

#include "runtime/core/Runtime.h"
#include "runtime/core/SceneObject.h"
#include "saved/SavedPrefs.h"
#include "sound/GameSounds.h"

namespace {

// The `wanted`th (1-based) active object tagged `tag`, in tree order; `seen` counts across subtrees.
rt::SceneObject* FindTagged(rt::SceneObject& object, const char* tag, int wanted, int& seen) {
    // An inactive object hides its whole subtree, so tagged objects below it are not counted.
    if (object.IsDestroyed() || !object.activeInTree()) return nullptr;
    if (object.CompareTag(tag) && ++seen == wanted) return &object;
    for (const auto& child : object.children()) {
        if (rt::SceneObject* found = FindTagged(*child, tag, wanted, seen)) return found;
    }
    return nullptr;
}

rt::SceneObject* FindSecondTagged(const rt::Runtime& runtime, const char* tag) {
    int seen = 0;
    for (const auto& root : runtime.roots()) {
        if (rt::SceneObject* found = FindTagged(*root, tag, 2, seen)) return found;
    }
    return nullptr;
}

}  // namespace

void BGMLoop::OnCreated() {
    if (!BGM) TakeOver();
    rt::Runtime& runtime = object().runtime();
    if (rt::SceneObject* duplicate = FindSecondTagged(runtime, kTag)) runtime.Destroy(*duplicate);
    // The duplicate just destroyed may be this very object, which must then not be kept.
    if (!IsDestroyed()) runtime.KeepAcrossLoads(object());
}

void BGMLoop::TakeOver() {
    BGM = *this;
    music = object().Get<rt::AudioSource>();
    // A clip already set on the source is left as it is, looping included.
    if (music && !music->clip()) {
        music->SetClipByName(GameSounds::kMusic);
        music->SetLoop(true);
    }
    musicOn();
}

void BGMLoop::musicOn() {
    const float setting = SavedPrefs::GetMusic();
    // A setting of 1 changes nothing here; silencing is left to musicOff.
    if (!music || (setting != 2 && setting != 0)) return;
    music->SetIgnorePause(true);
    music->SetVolume(1);
    if (!music->IsPlaying()) music->Play();
}

void BGMLoop::musicOff() {
    if (!music) return;
    music->SetIgnorePause(false);
    music->SetVolume(0);
}
