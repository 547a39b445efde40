#pragma once
// The prompt display the interactor and the guidance line write to, as the HUD holds it:
//   UI             the PromptTextUI
//     Prompt       the focus prompt's panel, with its text PromptText
//     Guidance     the guidance line's panel, with its text InstText

#include "interaction/PromptTextUI.h"
#include "runtime/core/Runtime.h"
#include "runtime/ui/Text.h"

namespace rt::testing {

struct PromptDisplay {
    SceneObject* ui = nullptr;
    PromptTextUI* display = nullptr;
    SceneObject* promptPanel = nullptr;
    SceneObject* guidancePanel = nullptr;
    Text* guidance = nullptr;

    static PromptDisplay Place(Runtime& runtime) {
        PromptDisplay placed;
        placed.ui = &runtime.CreateObject("UI");
        placed.display = &placed.ui->Add<PromptTextUI>();
        placed.promptPanel = &runtime.CreateObject("Prompt", placed.ui);
        placed.guidancePanel = &runtime.CreateObject("Guidance", placed.ui);
        placed.display->textParent = *placed.promptPanel;
        placed.display->promptText = runtime.CreateObject("PromptText", placed.promptPanel).Add<Text>();
        placed.guidance = &runtime.CreateObject("InstText", placed.guidancePanel).Add<Text>();
        placed.display->instText = *placed.guidance;
        return placed;
    }
};

}  // namespace rt::testing
