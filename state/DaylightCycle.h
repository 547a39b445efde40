#pragma once
// Makes the scene's light follow the day clock: each frame the sun's direction, colour and intensity and
// the sky's gradient, ambient light, fog and exposure take the timeline's look at the clock's time of
// day, and every live NightLight its level (lit all day, or by the lamps' hours). Without a clock it
// holds the look of `minutesWithoutClock`.

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/render/Light.h"
#include "runtime/render/Sky.h"
#include "state/DaylightTimeline.h"
#include "state/TimeManager.h"

class DaylightCycle : public rt::Component {
    COMPONENT_TYPE(DaylightCycle)

    rt::Ref<TimeManager> clock;
    rt::Ref<rt::Light> sun;
    rt::Ref<rt::Sky> sky;
    DaylightTimeline timeline;
    float minutesWithoutClock = 10 * 60;

    void ListFields(rt::FieldList& fields) const override {
        fields("clock", clock);
        fields("sun", sun);
        fields("sky", sky);
        fields("timeline", timeline);
        fields("minutesWithoutClock", minutesWithoutClock);
    }

    void OnFrame() override;
    // Shows the look and the lamps of `minutes` after midnight.
    void ShowTimeOfDay(float minutes);
};
