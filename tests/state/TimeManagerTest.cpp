/*
 * Drives the in-game clock through whole days in a scene built in code and checks the texts,
 * panels, static flags and stored weekday it leaves behind. ClockScene builds the objects the
 * clock refers to, SettingsFixture puts a settings store in memory beneath them, and ClockFixture
 * joins the two and plays frames of a fixed length. Stored values and startClockMinutes must be
 * set before a scene's first frame, because the clock reads them as it starts. Restart tests build
 * further runtimes over the same store. The ShowDate screen and the time-of-day parser are checked
 * apart from the running clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/MobAdsNetwork.h"
#include "customers/CustomerManger.h"
#include "flow/StoreDayChange.h"
#include "interaction/Instruction.h"
#include "interaction/PromptTextUI.h"
#include "runtime/character/CharacterMotor.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"
#include "runtime/storage/SettingsStore.h"
#include "state/ShowDate.h"
#include "state/TimeManager.h"
#include "store/Doors.h"
#include "store/Store.h"
#include "store/StoreStatus.h"
#include "tests/support/GameFixture.h"
#include "tests/support/InteractionFixture.h"

namespace rt::testing {
namespace {

// Frames of a quarter second: sums of them are exact in a float, so the clock lands on whole minutes.
constexpr float kTick = 0.25f;

// Counts the requests for an ad in place of showing one, so a test can tell one ad per day change
// from none or two.
class CountingAds : public MobAdsNetwork {
    COMPONENT_TYPE(CountingAds)
    int interstitials = 0;
    void ShowInterstitial() override { ++interstitials; }
};

// A store scene as the clock sees it: the guidance display, the HUD with the clock's texts and panels,
// the open sign, the open doors, the customer spawner, an ad manager, the player on a capsule and the car.
struct ClockScene {
    // The player's look as the scene starts.
    static constexpr float kStartYaw = 30.0f;
    static constexpr float kStartPitch = -10.0f;

    // Builds the scene but runs no frame, so a test can still change the clock's fields and the
    // stored day before the clock starts. With withCar false, playerCar is left null.
    explicit ClockScene(Runtime& runtime, bool withCar = true) {
        Runtime::Construction build(runtime);
        SceneObject& ui = runtime.CreateObject("UI");
        auto& display = ui.Add<PromptTextUI>();
        display.textParent = runtime.CreateObject("Prompt", &ui);
        guidancePanel = &runtime.CreateObject("Guidance", &ui);
        display.instText = runtime.CreateObject("InstText", guidancePanel).Add<Text>();
        guidance = display.instText.get();

        SceneObject& sign = runtime.CreateObject("Sign");
        auto& status = sign.Add<StoreStatus>();
        status.openTag = runtime.CreateObject("Open", &sign);
        status.closeTag = runtime.CreateObject("Closed", &sign);
        // The scene begins with the sign on open and, below, the doors open, so the closing at the
        // day's end and the shutting of the doors in EndDay show up as changes.
        status.ChangeTag(true);
        doors = &runtime.CreateObject("Doors").Add<Doors>();
        doors->isDoorOpen = true;
        runtime.CreateObject("Customers").Add<CustomerManger>();
        ads = &runtime.CreateObject("Ads").Add<CountingAds>();

        player = &runtime.CreateObject("Player");
        player->SetPosition({3, 0, 4});
        player->Add<CharacterMotor>();
        auto& controller = player->Add<FirstPersonController>();
        controller.camera = runtime.CreateObject("Eye", player);
        controller.SetLook(kStartYaw, kStartPitch);
        SceneObject* car = nullptr;
        if (withCar) {
            car = &runtime.CreateObject("Car");
            car->SetPosition({20, 0, 0});
        }

        SceneObject& hud = runtime.CreateObject("Hud");
        clock = &hud.Add<TimeManager>();
        clock->dayChange = hud.Add<StoreDayChange>();
        clock->timeText = runtime.CreateObject("Time", &hud).Add<Text>();
        clock->dayText = runtime.CreateObject("Day", &hud).Add<Text>();
        // Each panel starts in the state opposite to the one the day change gives it: the button
        // and the fade are hidden until they are needed, while the terminal and the change panel
        // are open so that the transition has something to close.
        clock->dayEndButton = Panel(runtime, "EndDay", hud, false);
        clock->fadeImage = Panel(runtime, "Fade", hud, false);
        clock->cardTerminal = Panel(runtime, "CardTerminal", hud, true);
        clock->giveChangePanel = Panel(runtime, "GiveChange", hud, true);
        clock->player = *player;
        clock->playerController = controller;
        clock->playerCar = car;
        // Differs from where the car stands, (20, 0, 0), so a transition that failed to move it
        // would be noticed.
        clock->playerCarStartPos = {-8, 0, 2};
        clock->playerCarStartRotation = {0, 180, 0};
    }
    static SceneObject& Panel(Runtime& runtime, const char* name, SceneObject& parent, bool active) {
        SceneObject& panel = runtime.CreateObject(name, &parent);
        panel.SetActive(active);
        return panel;
    }

    const std::string& TimeShown() const { return clock->timeText->text; }
    const std::string& DayShown() const { return clock->dayText->text; }

    TimeManager* clock = nullptr;
    SceneObject* player = nullptr;
    Doors* doors = nullptr;
    CountingAds* ads = nullptr;
    SceneObject* guidancePanel = nullptr;
    Text* guidance = nullptr;
};

class SettingsFixture : public GameFixture {
protected:
    // As a base class this is constructed before ClockFixture's members, so the empty store is
    // already current when the scene is built.
    SettingsFixture() {
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Log::SetEchoToStderr(false);
    }
    // Both settings are static and outlive the fixture, so they are undone here rather than
    // carried into the next test.
    ~SettingsFixture() override {
        Log::SetEchoToStderr(true);
        SettingsStore::SetCurrent(nullptr);
    }

    // Asks for the key first, so that a day that was never written comes back as nullopt and can't
    // be mistaken for a stored Monday, index 0. The key text has to match the one kCurrentDayIndex
    // writes under.
    static std::optional<int> StoredDay() {
        if (!SettingsStore::Current().HasKey("CurrentDayIndex")) return std::nullopt;
        return TimeManager::kCurrentDayIndex.Get();
    }
};

class ClockFixture : public SettingsFixture {
protected:
    void Play(float seconds) { RunFor(seconds, kTick); }
    // Plays on until `seconds` of game time have gone by since the runtime started.
    void PlayUntil(double seconds) { Play(static_cast<float>(seconds - runtime.clock().gameTime)); }
    // Plays a whole day of `minutes` in-game minutes from the clock's start.
    void PlayDay(int minutes) { PlayUntil(minutes); }

    // Has to stay above the clock reference: members are initialized in the order of their
    // declaration, and the reference is taken from the scene.
    ClockScene scene{runtime};
    TimeManager& clock = *scene.clock;
};

using TimeManagerTest = ClockFixture;

TEST_F(TimeManagerTest, RunsFromTheOpeningHourToTheClosingHour) {
    // One game second is one in-game minute here, counted from 10:00 AM, so 180 s reads 01:00 PM
    // and 719.75 s still reads 09:59 PM. The times must ascend, since PlayUntil can only play
    // forward.
    const struct {
        double at;  // game seconds since the start
        const char* shown;
    } times[] = {
        {kTick, "10:00 AM"}, {119.75, "11:59 AM"}, {120, "12:00 PM"}, {180, "01:00 PM"}, {719.75, "09:59 PM"},
    };
    for (const auto& t : times) {
        PlayUntil(t.at);
        EXPECT_EQ(scene.TimeShown(), t.shown) << t.at << " s";
        EXPECT_EQ(scene.DayShown(), "Monday") << t.at << " s";
        EXPECT_FALSE(TimeManager::dayEnd) << t.at << " s";
    }

    // Twelve hours of 60 minutes make 720 s. The closing text has a lower-case "pm", unlike the
    // running clock's "PM", which shows that it comes from the day-end text.
    PlayUntil(720);
    EXPECT_EQ(scene.TimeShown(), "10:00 pm");
    EXPECT_TRUE(TimeManager::dayEnd);
    EXPECT_FALSE(Store::GetStoreStatus()) << "the store closes";
    EXPECT_TRUE(clock.dayEndButton->activeSelf());
    EXPECT_EQ(scene.guidance->text, Instruction::kDealCustomersAndEndDay);
    EXPECT_EQ(scene.DayShown(), "Monday") << "the weekday shows the next day only once it runs";
    // The index moves on at closing, not at the button press, so someone who quits during the
    // break comes back to the next day.
    EXPECT_EQ(clock.currentDayIndex, 1);
    EXPECT_EQ(StoredDay(), 1) << "stored at the day change";

    // The break holds until the end-day button is pressed.
    Play(60);
    EXPECT_EQ(scene.TimeShown(), "10:00 pm");
    EXPECT_TRUE(TimeManager::dayEnd);
}

TEST_F(TimeManagerTest, TheDayEndTimeIsTheClosingHourOnTheTwelveHourDial) {
    const struct {
        int closingHour;
        const char* shown;
    } cases[] = {{22, "10:00 pm"}, {13, "01:00 pm"}, {12, "12:00 pm"}, {11, "11:00 am"}, {24, "12:00 am"}};
    // Hours above 12 lose 12, so 22 gives 10 and 13 gives 1. Noon stays 12 and is pm, while 24
    // also reads 12 but is am, being midnight.
    for (const auto& c : cases) EXPECT_EQ(TimeManager::DayEndText(c.closingHour), c.shown) << c.closingHour;
}

TEST_F(TimeManagerTest, TheTransitionResetsTheSceneAndStartsTheNextDayAtTheOpeningHour) {
    int raised = 0;
    Vec3 playerWhenRaised{0.0f};
    // Takes the player's position inside the callback, because checking it after the transition
    // couldn't tell whether the player was moved before or after the event was raised.
    const SubscriptionId id = TimeManager::startNextDay.Subscribe([&] {
        ++raised;
        playerWhenRaised = scene.player->position();
    });
    // Shortens the day to the hour from 10:00 to 11:00, which is 60 in-game minutes and so 60 s of
    // play.
    clock.endHour = 11;
    // One frame lets the clock record where the player stands. The move and turn further down must
    // come after it, or they would be taken for the start.
    Play(kTick);
    ExpectNear(clock.fpsPlayerStartPos, {3, 0, 4}, 1e-4f, "start position");
    PlayDay(60);
    ASSERT_TRUE(TimeManager::dayEnd);
    scene.player->SetPosition({-5, 0, -9});
    clock.playerController->SetLook(170, 40);

    clock.EndDay();
    clock.EndDay();  // a second press while the transition runs changes nothing
    EXPECT_FALSE(clock.playerController->enabled());
    EXPECT_TRUE(clock.fadeImage->activeSelf());
    EXPECT_FALSE(clock.dayEndButton->activeSelf());
    EXPECT_FALSE(scene.doors->isDoorOpen);
    EXPECT_EQ(raised, 0);

    // One second in, the scene is reset behind the fade: the ad, the panels, the player, the car
    // and the event are all done, yet dayEnd still holds and the fade still covers the view.
    Play(1.0f);
    EXPECT_EQ(scene.ads->interstitials, 1);
    EXPECT_TRUE(Log::Contains("Custoners Reset", LogLevel::Info));
    EXPECT_FALSE(clock.cardTerminal->activeSelf());
    EXPECT_FALSE(clock.giveChangePanel->activeSelf());
    EXPECT_FALSE(scene.guidancePanel->activeSelf());
    EXPECT_EQ(raised, 1);
    ExpectNear(playerWhenRaised, {3, 0, 4}, 1e-4f, "the player is back before startNextDay");
    EXPECT_NEAR(clock.playerController->yaw(), ClockScene::kStartYaw, 1e-3f) << "facing as the scene began";
    EXPECT_NEAR(clock.playerController->pitch(), ClockScene::kStartPitch, 1e-3f) << "the eye's tilt too";
    SceneObject* car = clock.playerCar.get();
    ExpectNear(car->position(), {-8, 0, 2}, 1e-4f, "car position");
    ExpectRotation(car->rotation(), {0, 180, 0}, "car rotation");
    EXPECT_TRUE(TimeManager::dayEnd);
    EXPECT_TRUE(clock.fadeImage->activeSelf());

    Play(1.0f);
    EXPECT_FALSE(clock.fadeImage->activeSelf());
    EXPECT_FALSE(TimeManager::dayEnd);
    EXPECT_TRUE(clock.playerController->enabled());
    // The new day's texts are read after one more frame, once the clock has run again with dayEnd
    // cleared.
    Play(kTick);
    EXPECT_EQ(scene.DayShown(), "Tuesday");
    EXPECT_EQ(scene.TimeShown(), "10:00 AM");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(scene.ads->interstitials, 1);
    // The event is static and the callback holds references to this test's locals, so it must be
    // gone before they are.
    TimeManager::startNextDay.Unsubscribe(id);
}

TEST_F(TimeManagerTest, WithoutACarTheTransitionLogsItAndCompletes) {
    clock.playerCar.Reset();
    clock.endHour = 11;
    PlayDay(60);
    clock.EndDay();
    // The transition takes 2 s, so 2.5 s leaves a few frames for the new day to show.
    Play(2.5f);
    EXPECT_TRUE(Log::Contains("Player Car is Null", LogLevel::Info));
    EXPECT_FALSE(TimeManager::dayEnd);
    EXPECT_EQ(scene.DayShown(), "Tuesday");
}

// A case of the weekday's step. An empty stored means that no day was ever written, and
// storedAfter is the index expected in the store at closing, before the end-day button is pressed.
struct WeekCase {
    const char* name;
    int numberOfDays;
    std::optional<int> stored;
    const char* firstDay;
    const char* nextDay;
    int storedAfter;
};

class TheWeek : public ClockFixture, public ::testing::WithParamInterface<WeekCase> {};

TEST_P(TheWeek, MovesOnOneDayAtEachDayEnd) {
    const WeekCase& c = GetParam();
    // The scene exists by now but has run no frame, so the clock still finds this value when it
    // starts.
    if (c.stored) TimeManager::kCurrentDayIndex.Set(*c.stored);
    clock.numberOfDays = c.numberOfDays;
    clock.endHour = 11;
    Play(kTick);
    EXPECT_EQ(scene.DayShown(), c.firstDay);
    PlayDay(60);
    EXPECT_EQ(StoredDay(), c.storedAfter);
    clock.EndDay();
    Play(2.5f);
    EXPECT_EQ(scene.DayShown(), c.nextDay);
}

// The step is one day on, wrapping at the length of the week: 6 goes to 0 in a week of seven. A
// length of 0 acts as 1, so Monday follows Monday. With nine days the seven names still set the
// limit, so 6 goes to 0 and not to 7. In a three-day week a stored 5 shows as Wednesday, index 2,
// the last day, and Monday follows.
INSTANTIATE_TEST_SUITE_P(
    DayEnd, TheWeek,
    ::testing::Values(WeekCase{"first_run", 7, std::nullopt, "Monday", "Tuesday", 1},
                      WeekCase{"sunday_to_monday", 7, 6, "Sunday", "Monday", 0},
                      WeekCase{"no_days_count_as_one", 0, std::nullopt, "Monday", "Monday", 0},
                      WeekCase{"more_days_than_names", 9, 6, "Sunday", "Monday", 0},
                      WeekCase{"stored_day_beyond_a_shorter_week", 3, 5, "Wednesday", "Monday", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeManagerTest, TheClockSetsTheTimeScaleOnlyAtItsStartAndWhenItsOwnChanges) {
    Time::SetScale(0.5f);
    Play(kTick);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f) << "applied at the start";

    // The dealer's slow motion, then the pause: both hold.
    Time::SetScale(0.35f);
    // If the clock wrote its scale on every frame, it would end the slow motion here and the pause
    // below.
    Play(1);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.35f);
    Time::SetScale(0);
    const float minutes = clock.currentTime;
    Play(1);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.0f);
    EXPECT_FLOAT_EQ(clock.currentTime, minutes) << "the clock stands still while game time does";

    // A change of the clock's own field is the one thing after the start that makes it write the
    // global scale, here on the next frame.
    clock.timeScale = 2;
    Play(kTick);
    EXPECT_FLOAT_EQ(Time::Scale(), 2.0f);
}

TEST_F(TimeManagerTest, AClockWithoutAMinuteLengthStandsStill) {
    // A minute of zero length can't be divided by, so the time has to stay at 0. At the usual
    // length, 30 s would have brought the clock to 10:30 AM.
    clock.realSecondsPerInGameMinute = 0;
    Play(30);
    EXPECT_FLOAT_EQ(clock.currentTime, 0);
    EXPECT_EQ(scene.TimeShown(), "10:00 AM");
    EXPECT_FALSE(TimeManager::dayEnd);
}

TEST_F(TimeManagerTest, TheWeekdayIsStoredWhenTheClockStopsOrTheApplicationPausesOrQuits) {
    Play(kTick);
    // The rows build on one another: each sets a new index, so a value in the store can be traced
    // to its trigger. Resuming writes nothing, which leaves the 2 from the pause. Deactivation
    // comes last because it stops the clock.
    const struct {
        const char* when;
        int day;
        std::function<void()> trigger;
        int stored;
    } cases[] = {
        {"pause", 2, [&] { runtime.NotifyAppPaused(true); }, 2},
        {"resume", 3, [&] { runtime.NotifyAppPaused(false); }, 2},
        {"quit", 4, [&] { runtime.NotifyAppQuit(); }, 4},
        {"deactivation", 5, [&] { clock.object().SetActive(false); }, 5},
    };
    for (const auto& c : cases) {
        clock.currentDayIndex = c.day;
        c.trigger();
        EXPECT_EQ(StoredDay(), c.stored) << c.when;
    }
}

TEST_F(TimeManagerTest, AClockStoppedBeforeItsStartKeepsTheStoredWeekday) {
    TimeManager::kCurrentDayIndex.Set(4);
    Runtime restart;
    ClockScene again(restart);
    // No frame has run, so this clock hasn't read the stored day yet. Writing its index now would
    // replace the 4 with a value that was never loaded.
    again.clock->object().SetActive(false);
    restart.RunFrame(kTick);
    EXPECT_EQ(StoredDay(), 4);
}

TEST_F(TimeManagerTest, ARestartStartsTheStoredWeekdayAtTheOpeningHour) {
    const struct {
        const char* when;
        float played;  // seconds of the first run
        const char* day;
    } cases[] = {
        {"during a day", 300, "Monday"},
        {"during the day-end break", 730, "Tuesday"},
    };
    for (const auto& c : cases) {
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        {
            // The inner scope destroys the first runtime before the second is built, so all that
            // passes between them is the settings store.
            Runtime first;
            ClockScene run(first);
            // Play drives only the fixture's runtime, so this one is stepped by hand. The 730 s
            // case ends 10 s after closing at 720 s, when the index has already moved to 1.
            for (float t = 0; t < c.played; t += kTick) first.RunFrame(kTick);
        }
        Runtime restart;
        ClockScene again(restart);
        restart.RunFrame(kTick);
        EXPECT_EQ(again.DayShown(), c.day) << c.when;
        // The time of day isn't resumed: 300 s into the first run the clock stood at 3:00 PM, yet
        // the restart opens at 10:00 AM.
        EXPECT_EQ(again.TimeShown(), "10:00 AM") << c.when;
    }
}

using ShowDateTest = SettingsFixture;

TEST_F(ShowDateTest, ShowsTheStoredDayAndTimeOnce) {
    // Minutes count from 10:00 AM, so 125.5 gives 12:05 PM with the half dropped. A stored 719.9,
    // a tenth short of closing at 720, already counts as the day's end and moves day 3 on to
    // Friday. Day 9 wraps by seven to 2, Wednesday.
    const struct {
        const char* name;
        std::optional<int> day;
        std::optional<float> minutes;
        const char* dayShown;
        const char* timeShown;
    } cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, "Monday", "10:00 AM"},
        {"midday", 2, 125.5f, "Wednesday", "12:05 PM"},
        {"closing time wraps to the next day", 3, 719.9f, "Friday", "10:00 AM"},
        {"sunday's end wraps to monday", 6, 719.9f, "Monday", "10:00 AM"},
        {"a day beyond the week", 9, 0.0f, "Wednesday", "10:00 AM"},
    };
    for (const auto& c : cases) {
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        if (c.day) TimeManager::kCurrentDayIndex.Set(*c.day);
        if (c.minutes) ShowDate::kCurrentTime.Set(*c.minutes);
        ShowDate* date = nullptr;
        {
            Runtime::Construction build(runtime);
            SceneObject& screen = runtime.CreateObject("DateScreen");
            date = &screen.Add<ShowDate>();
            date->timeText = runtime.CreateObject("Time", &screen).Add<Text>();
            date->dayText = runtime.CreateObject("Day", &screen).Add<Text>();
        }
        Frames(1, kTick);
        EXPECT_EQ(date->dayText->text, c.dayShown) << c.name;
        EXPECT_EQ(date->timeText->text, c.timeShown) << c.name;
        // The wrap to the next day is for display alone, so the store must still hold what the
        // case put there, or nothing at all.
        EXPECT_EQ(StoredDay(), c.day) << c.name << ": nothing is stored";

        // Overwriting the text shows up any later write, since eight more frames would otherwise
        // bring back the same words unnoticed.
        date->timeText->text = "unchanged";
        Frames(8, kTick);
        EXPECT_EQ(date->timeText->text, "unchanged") << c.name << ": shown once";
        runtime.Destroy(date->object());
    }
}

TEST(TimeOfDayTextTest, ReadsHoursAndMinutesOfTheTwentyFourHourDialAndNothingElse) {
    // An hour has one or two digits and stays below 24, and minutes have exactly two digits and
    // stay below 60: 7:05 is 7 * 60 + 5 = 425, and 23:59 is the highest at 1439. One stray
    // character, even a trailing space, turns the whole text down.
    const struct {
        const char* text;
        std::optional<int> minutes;
    } cases[] = {
        {"10:00", 600},           {"7:05", 425},
        {"07:05", 425},           {"00:00", 0},
        {"23:59", 1439},          {"24:00", std::nullopt},
        {"25:00", std::nullopt},  {"12:60", std::nullopt},
        {"12:5", std::nullopt},   {"1230", std::nullopt},
        {"", std::nullopt},       {":30", std::nullopt},
        {"-1:00", std::nullopt},  {"123:00", std::nullopt},
        {"12:00 ", std::nullopt}, {"1:2:3", std::nullopt},
        {"ab:cd", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeManager::ParseTimeOfDay(c.text), c.minutes) << '"' << c.text << '"';
}

TEST_F(TimeManagerTest, ADayStartedInTheEveningStillClosesAtTheClosingHour) {
    TimeManager::startClockMinutes = 19 * 60 + 30;
    Play(kTick);
    EXPECT_EQ(scene.TimeShown(), "07:30 PM");
    EXPECT_NEAR(clock.ClockMinutes(), 19 * 60 + 30, 0.5f);
    // From 19:30 to 22:00 is 150 minutes, so the day ends at 150 s, not after a full 720 s.
    // Closing depends on the hour of the clock and not on the length of play.
    PlayUntil(149.75);
    EXPECT_EQ(scene.TimeShown(), "09:59 PM");
    EXPECT_FALSE(TimeManager::dayEnd);

    PlayUntil(150);
    EXPECT_TRUE(TimeManager::dayEnd);
    EXPECT_FALSE(Store::GetStoreStatus()) << "the store closes";
    EXPECT_EQ(StoredDay(), 1) << "the weekday moves on as at every closing";
    EXPECT_NEAR(clock.ClockMinutes(), 22 * 60, 0.5f) << "the night holds the closing time";

    clock.EndDay();
    // Two seconds of transition and one frame of the new day. The start time given to the run
    // applies to its first day alone.
    Play(2.25f);
    EXPECT_EQ(scene.TimeShown(), "10:00 AM") << "the next day starts at the opening hour";
    EXPECT_EQ(scene.DayShown(), "Tuesday");
}

using ClockStartTest = SettingsFixture;

TEST_F(ClockStartTest, ADayStartsAtTheTimeOfDayTheRunGives) {
    // A start of -1 means none was given and falls back to the opening hour, while 0 is a real
    // time, midnight. The late start, 22 * 60 + 30 = 1350, shows the closing text although
    // ClockMinutes keeps 1350.
    const struct {
        int start;
        const char* shown;
        bool over;
        float clockMinutes;
    } cases[] = {
        {-1, "10:00 AM", false, 600},
        {8 * 60 + 15, "08:15 AM", false, 495},
        {0, "12:00 AM", false, 0},
        // Past closing the day is over at once, and the clock holds the time it ended at.
        {22 * 60 + 30, "10:00 pm", true, 1350},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        TimeManager::startClockMinutes = c.start;
        Runtime scene;
        const ClockScene store(scene);
        scene.RunFrame(kTick);
        EXPECT_EQ(store.TimeShown(), c.shown);
        EXPECT_EQ(TimeManager::dayEnd, c.over);
        // The half minute of tolerance covers the single frame, which can add a quarter of a
        // minute.
        EXPECT_NEAR(store.clock->ClockMinutes(), c.clockMinutes, 0.5f);
    }
}

}  // namespace
}  // namespace rt::testing
