#pragma once
// The stored weekday and time of day, shown once for screens where the day clock does not run. Before its
// first frame it reads "CurrentDayIndex" and "CurrentTime" (each only when stored), moves the time on by
// that frame as the clock would (past closing time it wraps to the next weekday, without storing it) and
// writes both texts in the clock's running form. It never updates again. A stored time past the day's
// length is reported once; it wraps like the others.

#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Text.h"
#include "saved/SavedKey.h"
#include "state/TimeManager.h"

class ShowDate : public rt::Component {
    COMPONENT_TYPE(ShowDate)

    // The time of day, in in-game minutes; nothing in the game writes it. A negative one reads as 0.
    static constexpr SavedKey<float> kCurrentTime{"CurrentTime", 0, 0};

    rt::Ref<rt::Text> timeText;
    rt::Ref<rt::Text> dayText;
    int startHour = 10;
    int endHour = 22;
    int numberOfDays = 7;
    float realSecondsPerInGameMinute = 1;
    float currentTime = 0;
    int totalInGameMinutes = 0;
    int currentDayIndex = 0;
    std::vector<std::string> daysOfWeek = TimeManager::DefaultDaysOfWeek();

    void ListFields(rt::FieldList& fields) const override {
        fields("timeText", timeText);
        fields("dayText", dayText);
        fields("startHour", startHour);
        fields("endHour", endHour);
        fields("numberOfDays", numberOfDays);
        fields("realSecondsPerInGameMinute", realSecondsPerInGameMinute);
        fields("currentTime", currentTime);
        fields("totalInGameMinutes", totalInGameMinutes);
        fields("currentDayIndex", currentDayIndex);
        fields("daysOfWeek", daysOfWeek);
    }

    void OnFirstFrame() override;
};
