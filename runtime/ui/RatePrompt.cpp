#include "runtime/ui/RatePrompt.h"

#include <string>

#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/device/Device.h"
#include "runtime/storage/SettingKey.h"
#include "runtime/ui/Button.h"

namespace rt {
namespace {

const SettingKey<int> kEvents{"RatePromptEvents", 0};
// The event count at the latest showing; -1 before the first.
const SettingKey<int> kShownAt{"RatePromptShownAt", -1};
const SettingKey<int> kLaterAnswers{"RatePromptLaterAnswers", 0};
// 1 once the player rated or answered "never".
const SettingKey<int> kFinished{"RatePromptFinished", 0};

}  // namespace

void RatePrompt::CountEvent() {
    kEvents.Set(kEvents.Get() + 1);
}

bool RatePrompt::IsDue() const {
    // Without a panel nothing is due, so ShowIfDue can use the pointer and records no showing.
    if (!panel) return false;
    if (kFinished.Get() != 0 || kLaterAnswers.Get() >= laterAnswersAllowed) return false;
    const int events = kEvents.Get();
    const int shownAt = kShownAt.Get();
    if (events < eventsBeforeFirstPrompt) return false;
    // With 5 events between prompts, a showing at event 3 blocks counts 4 to 7, and 8 - 3 = 5
    // passes; the -1 before a first showing skips this test.
    if (shownAt >= 0 && events - shownAt < eventsBetweenPrompts) return false;
    return Device::IsInternetReachable();
}

bool RatePrompt::ShowIfDue() {
    if (!IsDue()) return false;
    // Stored at the showing, not at the answer, so a panel left unanswered still starts the wait.
    kShownAt.Set(kEvents.Get());
    panel->SetActive(true);
    Log::Info("rate prompt shown");
    return true;
}

bool RatePrompt::IsShown() const {
    return panel && panel->activeSelf();
}

void RatePrompt::Rate() {
    kFinished.Set(1);
    Hide();
    // A link that does not open has written its error line; the prompt is answered all the same.
    (void)Device::OpenUrl("market://details?id=" + Device::ApplicationIdentifier());
}

void RatePrompt::Later() {
    kLaterAnswers.Set(kLaterAnswers.Get() + 1);
    Hide();
}

void RatePrompt::Never() {
    kFinished.Set(1);
    Hide();
}

void RatePrompt::Hide() {
    if (SceneObject* shown = panel.get()) shown->SetActive(false);
}

void RatePrompt::OnCreated() {
    // The panel shows only when the counters ask for it.
    Hide();
}

void RatePrompt::OnActivated() {
    if (Button* button = rateButton.get()) Listen(button->onClick, [this] { Rate(); });
    if (Button* button = laterButton.get()) Listen(button->onClick, [this] { Later(); });
    if (Button* button = neverButton.get()) Listen(button->onClick, [this] { Never(); });
}

void RatePrompt::ListFields(FieldList& fields) const {
    fields("panel", panel);
    fields("rateButton", rateButton);
    fields("laterButton", laterButton);
    fields("neverButton", neverButton);
    fields("eventsBeforeFirstPrompt", eventsBeforeFirstPrompt);
    fields("eventsBetweenPrompts", eventsBetweenPrompts);
    fields("laterAnswersAllowed", laterAnswersAllowed);
    fields("shown", IsShown());
}

}  // namespace rt
