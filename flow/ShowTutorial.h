#pragma once
// A one-time hint: its panel (`Tutorial`) shows from the first frame of this object until the player
// closes it, and never again on this installation. The stored int under `TutorialName` holds 1 once the
// hint was dismissed (0, absent or unreadable: not yet). Activate the object at the hint's moment: the
// stored value is read before its first frame.

#include <string>
#include <string_view>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

class ShowTutorial : public rt::Component {
    COMPONENT_TYPE(ShowTutorial)

    static constexpr int kDismissed = 1;

    // The hint panel; may be empty.
    rt::Ref<rt::SceneObject> Tutorial;
    // The settings key of this hint.
    std::string TutorialName;
    // 0 not yet dismissed, 1 dismissed.
    int value = 0;

    void ListFields(rt::FieldList& fields) const override {
        fields("Tutorial", Tutorial);
        fields("TutorialName", TutorialName);
        fields("value", value);
    }

    // Reads the stored value; the panel shows exactly when the hint was not dismissed yet.
    void OnFirstFrame() override;

    // The close button: stores 1 and hides the panel, once.
    void TutorialClicked();

    // The value stored under `tutorialName`: 0 or 1, an unreadable one reading as 0.
    static int StoredValue(std::string_view tutorialName);
};
