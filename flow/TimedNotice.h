#pragma once
// A notice that closes itself `seconds` of game time after each time it opens (the delivery notice).

#include "runtime/core/Component.h"

class TimedNotice : public rt::Component {
    COMPONENT_TYPE(TimedNotice)

    float seconds = 4.0f;

    void ListFields(rt::FieldList& fields) const override { fields("seconds", seconds); }

    void OnActivated() override;
};
