#pragma once
// The mode selection: stores the chosen mode ("Mode": 1 levels, 2 free mode) and opens that mode's loading
// screen; Back returns to the main menu.

#include "runtime/audio/AudioSource.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

class ModeSelection : public rt::Component {
    COMPONENT_TYPE(ModeSelection)

    static constexpr int kLevelsMode = 1;
    static constexpr int kFreeMode = 2;
    static constexpr int kMainMenuBuildIndex = 1;

    rt::Ref<rt::SceneObject> levelsloadingScreen;
    rt::Ref<rt::SceneObject> freeModeloadingScreen;
    rt::Ref<rt::AudioSource> normalButtonSound;

    void ListFields(rt::FieldList& fields) const override {
        fields("levelsloadingScreen", levelsloadingScreen);
        fields("freeModeloadingScreen", freeModeloadingScreen);
        fields("normalButtonSound", normalButtonSound);
    }

    // Any mode other than the two stores it and does nothing more.
    void ModeSelected(int selectedMode);
    void BackButton();

private:
    void PlaySound();
};
