/*
 * Polls the settings store every frame but touches the text and the panel only when the problem
 * differs from the one in shown_.
 */
#include "flow/SaveProblemNotice.h"

#include "runtime/storage/SettingsStore.h"

std::string SaveProblemNotice::MessageFor(const std::string& problem) {
    return "Progress cannot be saved: " + problem + ". The game keeps it and tries again.";
}

void SaveProblemNotice::OnFrame() {
    std::optional<std::string> problem = rt::SettingsStore::Current().SaveProblem();
    if (problem == shown_) return;
    shown_ = std::move(problem);
    // Skipped when the problem has ended.
    if (message && shown_) message->text = MessageFor(*shown_);
    if (panel) panel->SetActive(shown_.has_value());
}
