#pragma once
// The on-screen text display of the gameplay interface: the focus prompt on its panel `textParent`, and the
// one-line guidance text `instText`, whose parent object is the guidance panel. Before its first frame it
// registers as Instruction::promptTextUI and hides the prompt panel.

#include <string_view>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Text.h"

class PromptTextUI : public rt::Component {
    COMPONENT_TYPE(PromptTextUI)

    rt::Ref<rt::SceneObject> textParent;
    rt::Ref<rt::Text> promptText;
    rt::Ref<rt::Text> instText;

    void ListFields(rt::FieldList& fields) const override {
        fields("textParent", textParent);
        fields("promptText", promptText);
        fields("instText", instText);
    }

    void OnFirstFrame() override;

    // Writes the prompt and shows its panel.
    void ShowText(std::string_view prompt);
    // Hides the prompt panel; nothing without one.
    void HideText();
    // Writes the guidance line; its panel's visibility is left as it is.
    void SetInstText(std::string_view inst);
};
