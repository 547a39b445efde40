#pragma once
// The small in-game prompt that asks the player to rate the game in the app store. The game counts an
// event (a level started) with CountEvent and, at a good moment (a level won), asks ShowIfDue; the prompt
// decides by its own counters whether `panel` is shown:
//   - not before `eventsBeforeFirstPrompt` events were counted,
//   - then at most once per `eventsBetweenPrompts` events,
//   - never again once the player rated or answered "never", or answered "later" `laterAnswersAllowed`
//     times,
//   - not while the internet is unreachable (the store page could not open).
// The counters live in the settings store, so they carry over between runs.
//
// Put the prompt on an object that stays active (the panel's canvas, say); `panel` is the object it
// shows and hides, and the three buttons on it answer: rate opens the game's store page.

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace rt {

class Button;

class RatePrompt : public Component {
    COMPONENT_TYPE(RatePrompt)

    Ref<SceneObject> panel;
    Ref<Button> rateButton;
    Ref<Button> laterButton;
    Ref<Button> neverButton;
    int eventsBeforeFirstPrompt = 3;
    int eventsBetweenPrompts = 5;
    int laterAnswersAllowed = 2;

    // Counts one event toward the next showing.
    void CountEvent();
    // Shows the panel when the counters say it is due; answers whether it was shown.
    bool ShowIfDue();
    bool IsDue() const;
    bool IsShown() const;

    // The answers, as the buttons give them; each hides the panel.
    // Opens "market://details?id=" + the application identifier; the prompt never shows again.
    void Rate();
    // It may show again `eventsBetweenPrompts` events after this showing, unless that was the last "later"
    // allowed.
    void Later();
    // The prompt never shows again.
    void Never();

    void OnCreated() override;
    void OnActivated() override;
    void ListFields(FieldList& fields) const override;

private:
    void Hide();
};

}  // namespace rt
