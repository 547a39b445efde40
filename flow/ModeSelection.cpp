/*
 * Stores the chosen mode before activating its loading screen, so code that the screen starts can
 * already read it.
 */
#include "flow/ModeSelection.h"

#include "runtime/core/Runtime.h"
#include "saved/SavedPrefs.h"

void ModeSelection::PlaySound() {
    if (normalButtonSound) normalButtonSound->Play();
}

void ModeSelection::ModeSelected(int selectedMode) {
    SavedPrefs::SetMode(selectedMode);
    PlaySound();
    // The empty Ref in the last branch makes the result a temporary copy, which the const
    // reference keeps alive until the method ends.
    const rt::Ref<rt::SceneObject>& screen = selectedMode == kFreeMode     ? freeModeloadingScreen
                                             : selectedMode == kLevelsMode ? levelsloadingScreen
                                                                           : rt::Ref<rt::SceneObject>();
    if (screen) screen->SetActive(true);
}

void ModeSelection::BackButton() {
    PlaySound();
    object().runtime().LoadScene(kMainMenuBuildIndex);
}
