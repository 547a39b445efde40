/*
 * Prompt and guidance line are written independently, and each step is skipped when its reference
 * is empty, so a partly filled display still works.
 */
#include "interaction/PromptTextUI.h"

#include <string>

#include "interaction/Instruction.h"

void PromptTextUI::OnFirstFrame() {
    Instruction::promptTextUI = *this;
    HideText();
}

void PromptTextUI::ShowText(std::string_view prompt) {
    if (promptText) promptText->text = std::string(prompt);
    if (textParent) textParent->SetActive(true);
}

void PromptTextUI::HideText() {
    if (textParent) textParent->SetActive(false);
}

void PromptTextUI::SetInstText(std::string_view inst) {
    if (instText) instText->text = std::string(inst);
}
