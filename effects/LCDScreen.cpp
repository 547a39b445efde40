/*
 * OnFirstFrame puts up the first slide and starts the endless switching sequence; OnActivated
 * starts it again later. `showing_` stays false until then, so the first activation does not start
 * a second run. Show sets the current slide and its index together, which the sequence needs to
 * hide one slide and avoid drawing it again.
 */
#include "effects/LCDScreen.h"

#include "runtime/core/Log.h"
#include "runtime/core/Random.h"

void LCDScreen::OnActivated() {
    if (showing_) StartSequence(ActivateSceneObjects());
}

void LCDScreen::OnFirstFrame() {
    if (sceneObjects.empty()) {
        rt::Log::Error(kNoSlides);
        return;
    }
    // The integer range leaves out its upper bound: three slides give 0, 1 or 2.
    Show(rt::Random::Range(0, static_cast<int>(sceneObjects.size())));
    showing_ = true;
    StartSequence(ActivateSceneObjects());
}

rt::Sequence LCDScreen::ActivateSceneObjects() {
    for (;;) {
        co_await rt::WaitSeconds(rt::Random::Range(minInterval, maxInterval));
        const int count = static_cast<int>(sceneObjects.size());
        // One slide has no other to switch to (drawing for a different one would never end).
        if (count < 2) continue;
        int next = currentIndex;
        while (next == currentIndex) next = rt::Random::Range(0, count);
        if (currentSceneObject) currentSceneObject->SetActive(false);
        Show(next);
    }
}

void LCDScreen::Show(int index) {
    const rt::Ref<rt::SceneObject> slide = sceneObjects[static_cast<std::size_t>(index)];
    if (slide) slide->SetActive(true);
    currentSceneObject = slide;
    currentIndex = index;
}
