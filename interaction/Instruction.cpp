/*
 * Passes guidance text to the registered display, and hides the panel through the text's parent
 * object, when there is one.
 */
#include "interaction/Instruction.h"

#include "interaction/PromptTextUI.h"
#include "runtime/core/SceneObject.h"

void Instruction::ShowInst(std::string_view inst) {
    if (promptTextUI) promptTextUI->SetInstText(inst);
}

void Instruction::DisableInstruction() {
    if (!promptTextUI || !promptTextUI->instText) return;
    if (rt::SceneObject* panel = promptTextUI->instText->object().parent()) panel->SetActive(false);
}
