/*
 * Counts in-game minutes up from opening and moves between a running day and a finished one
 * through the shared dayEnd flag. OnFirstFrame prepares the week and loads the weekday before the
 * first tick; OnFrame then adds time until FinishDay sets the flag, after which the clock stands
 * still. EndDay starts the StartNextDay sequence, which clears the flag as one of its last steps.
 * The static helpers do the dial and weekday arithmetic without touching the clock's state.
 */
#include "state/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "ads/MobAdsNetwork.h"
#include "runtime/core/Log.h"
#include "runtime/core/NumberText.h"
#include "runtime/core/Time.h"
#include "runtime/storage/SettingsStore.h"
#include "state/GameTimeScale.h"

namespace {

constexpr int kDialMinutesADay = 24 * 60;

std::string PositionText(const rt::Vec3& position) {
    return "(" + rt::F2Text(position.x) + ", " + rt::F2Text(position.y) + ", " + rt::F2Text(position.z) + ")";
}

// "hh:mm suffix" with the hour of the 24-hour dial shown on the 12-hour dial.
std::string DialText(int hour, int minute, const char* am, const char* pm) {
    // Hours 0, 12 and 24 leave no remainder and show as 12, while 22 shows as 10. Hour 24 counts
    // as "am" because the suffix is chosen from hour % 24.
    const int dial = hour % 12 == 0 ? 12 : hour % 12;
    return rt::PaddedText(dial, 2) + ":" + rt::PaddedText(minute, 2) + " " + (hour % 24 > 11 ? pm : am);
}

}  // namespace

std::vector<std::string> TimeManager::DefaultDaysOfWeek() {
    return {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
}

std::string TimeManager::ClockText(int openingHour, float minutes) {
    // Rounding down, not toward zero, keeps times before opening right: with opening hour 10, -0.5
    // becomes minute 599 and reads 09:59 AM.
    const int ofDay = openingHour * 60 + static_cast<int>(std::floor(minutes));
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again: -30 becomes 1410, or 11:30 PM.
    const int wrapped = (ofDay % kDialMinutesADay + kDialMinutesADay) % kDialMinutesADay;
    return DialText(wrapped / 60, wrapped % 60, "AM", "PM");
}

std::optional<int> TimeManager::ParseTimeOfDay(std::string_view text) {
    const std::size_t colon = text.find(':');
    // One or two characters before the colon and exactly two after it: "9:05" and "09:05" pass,
    // "9:5" does not.
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() != colon + 3)
        return std::nullopt;
    if (text.find_first_not_of("0123456789:") != std::string_view::npos) return std::nullopt;
    const auto digits = [&](std::size_t at, std::size_t count) {
        int value = 0;
        for (const char c : text.substr(at, count)) {
            // A second colon gets through the character test above, so "1:2:" is refused here by
            // way of a minute of -1.
            if (c == ':') return -1;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const int hour = digits(0, colon);
    const int minute = digits(colon + 1, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    return hour * 60 + minute;
}

std::string TimeManager::DayEndText(int closingHour) {
    return DialText(closingHour, 0, "am", "pm");
}

int TimeManager::ClampDays(int days, const std::vector<std::string>& names) {
    // The lower bound is applied last, so an empty name list still gives 1 and never a zero-day
    // week.
    return std::max(1, std::min(days, static_cast<int>(names.size())));
}

int TimeManager::WrapDay(int index, int days) {
    if (days <= 0) return 0;
    // In a week of 7, index 7 becomes 0, 9 becomes 2 and -1 becomes 6.
    return (index % days + days) % days;
}

int TimeManager::StoredDayIndex(int current, int days) {
    if (!rt::SettingsStore::Current().HasKey(kCurrentDayIndex.name)) return WrapDay(current, days);
    const int stored = kCurrentDayIndex.Get();
    const int day = WrapDay(stored, days);
    // A shorter week, or an edited store, leaves an index that names no day.
    if (day != stored) {
        SavedValueCheck::Report(kCurrentDayIndex.name, "holds " + std::to_string(stored) +
                                                           ", beyond the week of " + std::to_string(days) +
                                                           " days; using " + std::to_string(day));
    }
    return day;
}

std::string TimeManager::DayName(const std::vector<std::string>& names, int index) {
    if (index < 0 || index >= static_cast<int>(names.size())) return {};
    return names[index];
}

void TimeManager::OnFirstFrame() {
    // Both flags live in the shared state, not in this component, so each start has to reset them.
    dayEnd = false;
    canCloseStore = false;
    numberOfDays = ClampDays(numberOfDays, daysOfWeek);
    totalInGameMinutes = (endHour - startHour) * 60;
    LoadTimeAndDay();
    KeepStartPose();
    // Set only after the load: a save made earlier would put the scene's index over the stored
    // weekday.
    started_ = true;
    ApplyTimeScale();
}

void TimeManager::OnFrame() {
    // Checked before the day-end return, so a speed change also takes effect during the break.
    if (timeScale != appliedTimeScale_) ApplyTimeScale();
    if (dayEnd) return;
    // A clock without a minute length stands still rather than running to infinity.
    if (realSecondsPerInGameMinute > 0) currentTime += rt::Time::Delta() / realSecondsPerInGameMinute;
    // Tested before the texts are written, so the closing minute appears in DayEndText's form and
    // not in the running clock's.
    if (currentTime >= static_cast<float>(totalInGameMinutes)) {
        FinishDay();
        return;
    }
    ShowClock();
}

void TimeManager::ApplyTimeScale() {
    GameTimeScale::SetDaySpeed(timeScale);
    appliedTimeScale_ = timeScale;
}

void TimeManager::ShowClock() {
    if (dayText) dayText->text = DayName(daysOfWeek, currentDayIndex);
    if (timeText) timeText->text = ClockText(startHour, currentTime);
}

void TimeManager::FinishDay() {
    // Must come first: ClockMinutes needs currentTime before it is zeroed and dayEnd while it is
    // still false. Opening at 10 with 720 minutes run gives 1320.
    endedAtMinutes_ = ClockMinutes();
    currentTime = 0;
    // The index already names the next day during the break, but dayText keeps the old name until
    // ShowClock runs again.
    currentDayIndex = WrapDay(currentDayIndex + 1, numberOfDays);
    dayEnd = true;
    // Stored at once: a run that ends during the break starts the next weekday.
    SaveTimeAndDay();
    if (dayChange) {
        dayChange->CloseStore();
        dayChange->ShowDayEndGuidance();
    }
    if (timeText) timeText->text = DayEndText(endHour);
    rt::SetActive(dayEndButton, true);
}

void TimeManager::KeepStartPose() {
    if (!player) return;
    fpsPlayerStartPos = player->position();
    fpsPlayerStartRotation = player->eulerAngles();
    if (playerController) fpsPlayerStartPitch = playerController->pitch();
    rt::Log::Info("Player Start Position: " + PositionText(fpsPlayerStartPos));
}

void TimeManager::PutPlayerAtStart() {
    if (!player) return;
    player->SetPositionAndRotation(fpsPlayerStartPos, rt::EulerToQuat(fpsPlayerStartRotation));
    // The controller keeps the eye's pitch apart from the body: it goes back to the start's too.
    if (playerController) playerController->SetLook(playerController->yaw(), fpsPlayerStartPitch);
    rt::Log::Info("Player Reset Position: " + PositionText(fpsPlayerStartPos));
}

void TimeManager::EndDay() {
    if (!IsLive() || IsSequenceRunning(transition_)) return;
    // Control stays off across both waits; the end of StartNextDay gives it back.
    if (playerController) playerController->SetEnabled(false);
    transition_ = StartSequence(StartNextDay());
}

rt::Sequence TimeManager::StartNextDay() {
    rt::SetActive(fadeImage, true);
    rt::SetActive(dayEndButton, false);
    if (dayChange) dayChange->CloseDoors();
    co_await rt::WaitSeconds(kFadeSeconds);

    if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
    if (dayChange) dayChange->ResetCustomers();
    rt::SetActive(cardTerminal, false);
    rt::SetActive(giveChangePanel, false);
    if (dayChange) dayChange->HideGuidance();
    PutPlayerAtStart();
    // Listeners run with the player already moved, but with dayEnd still true and the car not yet
    // moved.
    startNextDay.Raise();
    if (playerCar) {
        playerCar->SetPositionAndRotation(playerCarStartPos, rt::EulerToQuat(playerCarStartRotation));
    } else {
        rt::Log::Info("Player Car is Null");
    }
    co_await rt::WaitSeconds(kFadeSeconds);

    rt::SetActive(fadeImage, false);
    // Until this point OnFrame returns early, so the new day's time stays at 0 throughout the
    // transition.
    dayEnd = false;
    if (playerController) playerController->SetEnabled(true);
}

void TimeManager::LoadTimeAndDay() {
    currentDayIndex = StoredDayIndex(currentDayIndex, ClampDays(numberOfDays, daysOfWeek));
    // With opening hour 10, a start at 630 gives 30 minutes; a start at 540 gives -60, which the
    // clock shows as 09:00 AM.
    currentTime = startClockMinutes < 0 ? 0.0f : static_cast<float>(startClockMinutes - startHour * 60);
}

float TimeManager::ClockMinutes() const {
    // FinishDay has zeroed currentTime by now, so the sum below would give the opening hour.
    if (dayEnd) return endedAtMinutes_;
    return static_cast<float>(startHour * 60) + currentTime;
}

void TimeManager::SaveTimeAndDay() {
    kCurrentDayIndex.Set(currentDayIndex);
    // A failed flush is only logged, and play goes on with the index in memory.
    if (const rt::Status saved = rt::SettingsStore::Current().Save(); !saved) {
        rt::Log::Error("the weekday could not be saved to disk: " + saved.error());
    }
}

void TimeManager::OnDeactivated() {
    if (started_) SaveTimeAndDay();
}

void TimeManager::OnAppPaused(bool paused) {
    if (paused && started_) SaveTimeAndDay();
}

void TimeManager::OnAppQuit() {
    if (started_) SaveTimeAndDay();
}
