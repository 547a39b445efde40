#include "state/ShowDate.h"

#include "runtime/core/Time.h"
#include "runtime/storage/SettingsStore.h"

void ShowDate::OnFirstFrame() {
    numberOfDays = TimeManager::ClampDays(numberOfDays, daysOfWeek);
    totalInGameMinutes = (endHour - startHour) * 60;
    const rt::SettingsStore& store = rt::SettingsStore::Current();
    if (store.HasKey(TimeManager::kCurrentDayIndex.name))
        currentDayIndex = TimeManager::kCurrentDayIndex.Get();
    currentDayIndex = TimeManager::WrapDay(currentDayIndex, numberOfDays);
    currentTime = store.HasKey(kCurrentTime.name) ? kCurrentTime.Get() : 0.0f;

    if (realSecondsPerInGameMinute > 0) currentTime += rt::Time::Delta() / realSecondsPerInGameMinute;
    if (currentTime >= static_cast<float>(totalInGameMinutes)) {
        currentTime = 0;
        currentDayIndex = TimeManager::WrapDay(currentDayIndex + 1, numberOfDays);
    }
    if (dayText) dayText->text = TimeManager::DayName(daysOfWeek, currentDayIndex);
    if (timeText) timeText->text = TimeManager::ClockText(startHour, currentTime);
}
