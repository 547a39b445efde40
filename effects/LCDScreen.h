#pragma once
// The in-store screen's slideshow: before the first frame it shows one slide at random (the scene keeps
// the others inactive), then every `minInterval` to `maxInterval` seconds of game time (both included) it
// hides the slide shown and shows another one, never the same twice in a row. With a single slide that
// slide stays shown. A deactivation pauses the show; the next activation carries on from the slide shown.
// Without slides it writes one error line and shows nothing.

#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Sequence.h"

class LCDScreen : public rt::Component {
    COMPONENT_TYPE(LCDScreen)

    static constexpr const char* kNoSlides = "No SceneObjects assigned.";

    std::vector<rt::Ref<rt::SceneObject>> sceneObjects;
    // Seconds.
    float minInterval = 2;
    float maxInterval = 5;
    rt::Ref<rt::SceneObject> currentSceneObject;
    int currentIndex = 0;

    void ListFields(rt::FieldList& fields) const override {
        fields("sceneObjects", sceneObjects);
        fields("minInterval", minInterval);
        fields("maxInterval", maxInterval);
        fields("currentSceneObject", currentSceneObject);
        fields("currentIndex", currentIndex);
    }

    // Carries the show on after a deactivation.
    void OnActivated() override;
    // Shows a random slide and starts the show.
    void OnFirstFrame() override;

    rt::Sequence ActivateSceneObjects();

private:
    void Show(int index);

    bool showing_ = false;
};
