/*
 * Copies the stored value on the first frame; a click checks that copy, so repeated clicks write
 * the setting once.
 */
#include "flow/ShowTutorial.h"

#include "flow/SceneObjects.h"
#include "runtime/storage/SettingsStore.h"
#include "saved/SavedValueCheck.h"

int ShowTutorial::StoredValue(std::string_view tutorialName) {
    return SavedValueCheck::ReadInt(tutorialName, 0, 0, kDismissed);
}

void ShowTutorial::OnFirstFrame() {
    value = StoredValue(TutorialName);
    SetShown(Tutorial, value == 0);
}

void ShowTutorial::TutorialClicked() {
    if (value != 0) return;
    value = kDismissed;
    // Set in the store only; no Save is asked for here.
    rt::SettingsStore::Current().SetInt(TutorialName, kDismissed);
    SetShown(Tutorial, false);
}
