#pragma once
// The store's day clock. In-game minutes run with game time from the opening hour (`startHour`) to the
// closing hour (`endHour`), `realSecondsPerInGameMinute` game seconds each, shown as "10:00 AM" with the
// weekday's name. At closing time the day ends: the store closes, new customers stop, the end-day button
// shows and the weekday moves on. EndDay runs the next-day transition behind the fade cover: customers
// and checkout panels reset, the player and the car back at their start poses, startNextDay raised, and
// the clock runs again from the opening hour.
//
// States: running (dayEnd false) and day end (dayEnd true), left only through the transition.
//
// `timeScale` is the day's speed (1, or 2 and 4 from the fast-forward control): the clock applies it as
// its part of the game time scale (state/GameTimeScale.h) when it starts and whenever it changes, so the
// pause and the dealer's slow motion hold on top of it.
//
// Only the weekday is stored ("CurrentDayIndex", flushed to disk): at the day change, and when the clock
// is deactivated, the application pauses or quits. Every scene starts its day at the opening hour, or at
// `startClockMinutes` when the run sets one (a day begun past closing time is over at once).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/character/FirstPersonController.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Sequence.h"
#include "runtime/ui/Text.h"
#include "saved/SavedKey.h"
#include "state/DayChange.h"
#include "state/SharedState.h"

// Raised during the next-day transition, once the player is back at the start.
using StartNextday = rt::Event<void()>;

class TimeManager : public rt::Component {
    COMPONENT_TYPE(TimeManager)

    // The weekday index; read only when present.
    static constexpr SavedKey<int> kCurrentDayIndex{"CurrentDayIndex", 0};
    static constexpr float kFadeSeconds = 1.0f;

    static inline StartNextday startNextDay;
    // The day is over and the next has not begun (state/SharedState.h).
    static inline bool& dayEnd = sharedState.dayEnd;
    // The player may close the open store: set by the first cash sale of the scene.
    static inline bool& canCloseStore = sharedState.canCloseStore;
    // The time of day a scene's first day starts at, in minutes after midnight; -1: the opening hour.
    static inline int& startClockMinutes = sharedState.startClockMinutes;

    rt::Ref<rt::Text> timeText;
    rt::Ref<rt::Text> dayText;
    int startHour = 10;
    int endHour = 22;
    // Days of the week cycle; clamped at start to 1 ... daysOfWeek.size().
    int numberOfDays = 7;
    std::vector<std::string> daysOfWeek = DefaultDaysOfWeek();
    float realSecondsPerInGameMinute = 1;
    float timeScale = 1;
    // In-game minutes since opening.
    float currentTime = 0;
    int totalInGameMinutes = 0;
    int currentDayIndex = 0;
    rt::Ref<rt::SceneObject> dayEndButton;
    rt::Ref<rt::SceneObject> cardTerminal;
    rt::Ref<rt::SceneObject> giveChangePanel;
    // Full-screen cover over the transition.
    rt::Ref<rt::SceneObject> fadeImage;
    rt::Ref<rt::SceneObject> player;
    // May be absent.
    rt::Ref<rt::SceneObject> playerCar;
    rt::Ref<rt::FirstPersonController> playerController;
    // The player's pose at scene start, given back at the day change: position, the body's angles and the
    // eye's pitch, so the morning view is the one the first day began with.
    rt::Vec3 fpsPlayerStartPos{0.0f};
    rt::Vec3 fpsPlayerStartRotation{0.0f};
    float fpsPlayerStartPitch = 0;
    rt::Vec3 playerCarStartPos{0.0f};
    rt::Vec3 playerCarStartRotation{0.0f};
    // The store's side of closing time and of the transition; without it the clock only keeps time.
    rt::Ref<DayChange> dayChange;

    void ListFields(rt::FieldList& fields) const override {
        fields("timeText", timeText);
        fields("dayText", dayText);
        fields("startHour", startHour);
        fields("endHour", endHour);
        fields("numberOfDays", numberOfDays);
        fields("daysOfWeek", daysOfWeek);
        fields("realSecondsPerInGameMinute", realSecondsPerInGameMinute);
        fields("timeScale", timeScale);
        fields("currentTime", currentTime);
        fields("totalInGameMinutes", totalInGameMinutes);
        fields("currentDayIndex", currentDayIndex);
        fields("dayEndButton", dayEndButton);
        fields("cardTerminal", cardTerminal);
        fields("giveChangePanel", giveChangePanel);
        fields("fadeImage", fadeImage);
        fields("player", player);
        fields("playerCar", playerCar);
        fields("playerController", playerController);
        fields("fpsPlayerStartPos", fpsPlayerStartPos);
        fields("fpsPlayerStartRotation", fpsPlayerStartRotation);
        fields("fpsPlayerStartPitch", fpsPlayerStartPitch);
        fields("playerCarStartPos", playerCarStartPos);
        fields("playerCarStartRotation", playerCarStartRotation);
        fields("dayChange", dayChange);
    }

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDeactivated() override;
    void OnAppPaused(bool paused) override;
    void OnAppQuit() override;

    // The end-day button: starts the next-day transition (ignored while one runs).
    void EndDay();
    // The transition: 1 s of fade, the reset, 1 s more, then the day runs.
    rt::Sequence StartNextDay();
    // The stored weekday, when there is one; the time goes to the start of the scene's day.
    void LoadTimeAndDay();
    // The time of day on the clock in minutes after midnight; after closing, the time the day ended.
    float ClockMinutes() const;
    // Stores the weekday and flushes the settings to disk.
    void SaveTimeAndDay();

    // The weekday names Monday to Sunday.
    static std::vector<std::string> DefaultDaysOfWeek();
    // "hh:mm AM" on the 12-hour dial for `minutes` in-game minutes after `openingHour` (before it when
    // negative).
    static std::string ClockText(int openingHour, float minutes);
    // "HH:MM" on the 24-hour dial, 00:00 to 23:59 (the hour may have one digit), as minutes after midnight;
    // nothing for any other text.
    static std::optional<int> ParseTimeOfDay(std::string_view text);
    // The closing time as the clock shows it once the day is over: "10:00 pm" for hour 22.
    static std::string DayEndText(int closingHour);
    // `days` clamped to 1 ... the number of names (1 when there are none).
    static int ClampDays(int days, const std::vector<std::string>& names);
    // A stored index brought into 0 ... days - 1.
    static int WrapDay(int index, int days);
    // The stored weekday in a week of `days`: a stored index beyond the week is wrapped into it and reported
    // once. `current`, wrapped, when none is stored.
    static int StoredDayIndex(int current, int days);
    // The name at `index`, or an empty text when there is none.
    static std::string DayName(const std::vector<std::string>& names, int index);

private:
    // Ends the day at closing time.
    void FinishDay();
    void KeepStartPose();
    void PutPlayerAtStart();
    void ShowClock();
    void ApplyTimeScale();

    // Before its start the clock has nothing of its own to save.
    bool started_ = false;
    rt::SequenceId transition_ = 0;
    // The time of day the last day ended at, in minutes after midnight.
    float endedAtMinutes_ = 0;
    float appliedTimeScale_ = 1;
};
