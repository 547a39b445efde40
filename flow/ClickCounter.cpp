/*
 * Activation redraws the label from the current count, and each click adds one and redraws it.
 */
#include "flow/ClickCounter.h"

#include <string>

void ClickCounter::OnActivated() {
    if (button) Listen(button->onClick, [this] { Count(); });
    Show();
}

void ClickCounter::Count() {
    ++clicks;
    Show();
}

void ClickCounter::Show() {
    if (label) label->text = "Clicks: " + std::to_string(clicks);
}
