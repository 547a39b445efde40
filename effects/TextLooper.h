#pragma once
// A text that cycles through its lines, `displayDuration` seconds of game time each, from the first line
// on, for as long as its object is active: a deactivation stops the cycle and the next activation starts
// it again from the first line. Without lines or a text widget before the first frame it writes one error
// line and never cycles.

#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Sequence.h"
#include "runtime/ui/Text.h"

class TextLooper : public rt::Component {
    COMPONENT_TYPE(TextLooper)

    static constexpr const char* kNothingToLoop = "Texts array is empty or UI Text is not assigned.";

    std::vector<std::string> texts;
    rt::Ref<rt::Text> uiText;
    // Seconds per line.
    float displayDuration = 2;

    void ListFields(rt::FieldList& fields) const override {
        fields("texts", texts);
        fields("uiText", uiText);
        fields("displayDuration", displayDuration);
    }

    // Starts the cycle again after a deactivation.
    void OnActivated() override;
    // Checks the lines and the widget and starts the cycle.
    void OnFirstFrame() override;

    rt::Sequence LoopTexts();

private:
    bool looping_ = false;
};
