#pragma once
// An ad countdown that only resets itself at start: the counter back to `adTime`, its text cleared.

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Text.h"

class TimeAdHandler : public rt::Component {
    COMPONENT_TYPE(TimeAdHandler)

    float adTime = 60;
    rt::Ref<rt::Text> CountText;
    float timeCounter = 30;
    bool showAd = false;
    bool textBool = false;

    void ListFields(rt::FieldList& fields) const override {
        fields("adTime", adTime);
        fields("CountText", CountText);
        fields("timeCounter", timeCounter);
        fields("showAd", showAd);
        fields("textBool", textBool);
    }

    void OnFirstFrame() override;
};
