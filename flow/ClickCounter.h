#pragma once
// Counts the clicks of a button and shows "Clicks: N" on a text widget (the test room's button).

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

class ClickCounter : public rt::Component {
    COMPONENT_TYPE(ClickCounter)

    rt::Ref<rt::Button> button;
    rt::Ref<rt::Text> label;
    int clicks = 0;

    void ListFields(rt::FieldList& fields) const override {
        fields("button", button);
        fields("label", label);
        fields("clicks", clicks);
    }

    // Listens to the button and shows the count so far.
    void OnActivated() override;
    void Count();

private:
    void Show();
};
