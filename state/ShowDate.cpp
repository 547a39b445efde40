/*
 * Works out the day and clock text once, on the first frame, from the saved day and minutes, and
 * does not write the result to the settings itself.
 */
#include "state/ShowDate.h"

#include <string>

#include "runtime/core/NumberText.h"
#include "runtime/core/Time.h"

void ShowDate::OnFirstFrame() {
    // The day count is clamped first because both the stored index and the wrap below depend on
    // it.
    numberOfDays = TimeManager::ClampDays(numberOfDays, daysOfWeek);
    totalInGameMinutes = (endHour - startHour) * 60;
    currentDayIndex = TimeManager::StoredDayIndex(currentDayIndex, numberOfDays);
    currentTime = kCurrentTime.Get();
    // Hours 8 to 20 make 720 minutes: a saved 721 is reported, exactly 720 is not, and both start
    // the next day at 0.
    if (currentTime > static_cast<float>(totalInGameMinutes)) {
        SavedValueCheck::Report(kCurrentTime.name,
                                "holds " + rt::FloatText(currentTime) + ", past the day's " +
                                    std::to_string(totalInGameMinutes) + " minutes; the next day shows");
    }

    if (realSecondsPerInGameMinute > 0) currentTime += rt::Time::Delta() / realSecondsPerInGameMinute;
    if (currentTime >= static_cast<float>(totalInGameMinutes)) {
        currentTime = 0;
        currentDayIndex = TimeManager::WrapDay(currentDayIndex + 1, numberOfDays);
    }
    if (dayText) dayText->text = TimeManager::DayName(daysOfWeek, currentDayIndex);
    if (timeText) timeText->text = TimeManager::ClockText(startHour, currentTime);
}
