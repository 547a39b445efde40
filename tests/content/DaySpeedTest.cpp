/*
 * Checks the button and key that make the shop's day run at 1x, 2x or 4x. Each test starts in a
 * bought but closed store, opens it through its status sign and changes the speed. The result is
 * then read in up to three places that must agree: the button's label, the day clock's scale and
 * the game's time scale. Pausing and closing time are the two events that override the chosen
 * speed.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerActions.h"
#include "content/FreeModeScene.h"
#include "runtime/core/Time.h"
#include "runtime/ui/Text.h"
#include "saved/Data.h"
#include "state/TimeManager.h"
#include "store/SaleStore.h"
#include "tests/content/ContentFixture.h"

namespace rt::testing {
namespace {

constexpr const char* kSpeedButton = "HUD/DaySpeed";

// The bought store's day clock and its speed button.
class DaySpeedTest : public ContentFixture {
protected:
    void SetUp() override {
        SaleStore::kStorePurchased.Set(1);
        Data::SetIsTutorial(2);
        Load(content::FreeModeScene::kName, 2);
        clock = At("DayClock").Get<TimeManager>();
    }
    void OpenTheStore() {
        // A failed assertion here leaves only this helper; the calling test goes on and fails at
        // its own checks.
        ASSERT_TRUE(app::AimAt(runtime, At("Store/ElectronicStore/StoreStatus")).ok());
        Frames(2);
        input.KeyTap("I");
        Frames(3);
    }
    std::string SpeedShown() { return At(std::string(kSpeedButton) + "/Label").Get<Text>()->text; }
    // In-game minutes that pass in `seconds` of real time.
    float MinutesIn(float seconds) {
        // Valid only within one day, since the clock starts over when the next day begins.
        const float before = clock->currentTime;
        RunFor(seconds);
        return clock->currentTime - before;
    }

    // Set once per test in SetUp and good for as long as that scene stays loaded.
    TimeManager* clock = nullptr;
};

TEST_F(DaySpeedTest, TheButtonShowsOnlyWhileTheStoreIsOpen) {
    EXPECT_FALSE(At(kSpeedButton).activeSelf());
    input.KeyTap("F");
    Frames(2);
    EXPECT_EQ(clock->timeScale, 1.0f) << "the key does nothing while the store is closed";
    OpenTheStore();
    EXPECT_TRUE(At(kSpeedButton).activeSelf());
    EXPECT_EQ(SpeedShown(), "1x");
}

TEST_F(DaySpeedTest, EachClickOrKeyMovesToTheNextSpeedAndTheDayRunsAtIt) {
    OpenTheStore();
    struct Step {
        bool byKey;
        const char* shown;
        float speed;
    };
    // Clicks and key presses alternate to show that both step through the same cycle: 1x, 2x, 4x
    // and back to 1x.
    const Step steps[] = {{false, "2x", 2}, {true, "4x", 4}, {false, "1x", 1}, {true, "2x", 2}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown);
        if (step.byKey) {
            input.KeyTap("F");
            Frames(2);
        } else {
            Click(kSpeedButton);
        }
        EXPECT_EQ(SpeedShown(), step.shown);
        EXPECT_EQ(clock->timeScale, step.speed);
        EXPECT_EQ(Time::Scale(), step.speed);
        EXPECT_NEAR(MinutesIn(1.0f), step.speed, 0.05f) << "in-game minutes a second";
    }
}

TEST_F(DaySpeedTest, ThePauseStopsAFastDayAndResumingReturnsToItsSpeed) {
    OpenTheStore();
    Click(kSpeedButton);
    Click(kSpeedButton);
    ASSERT_EQ(SpeedShown(), "4x");
    Click("HUD/Pause");
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_EQ(MinutesIn(1.0f), 0.0f);
    // The key moves the choice from 4x on to 1x, but time stays stopped until Resume applies it.
    // The next press then gives 2x, which shows that the cycle continues from 1x.
    input.KeyTap("F");
    Frames(2);
    EXPECT_EQ(Time::Scale(), 0.0f) << "a speed chosen while paused waits";
    Click("Popups/PausePanel/Dialog/Resume");
    EXPECT_EQ(SpeedShown(), "1x");
    EXPECT_EQ(Time::Scale(), 1.0f) << "the speed chosen last";
    input.KeyTap("F");
    Frames(2);
    EXPECT_EQ(Time::Scale(), 2.0f);
}

TEST_F(DaySpeedTest, ClosingTimeBringsTheDayBackToOneX) {
    OpenTheStore();
    Click(kSpeedButton);
    Click(kSpeedButton);
    // At 4x the last in-game minute takes about a quarter of a second, so one second is ample to
    // reach closing time.
    clock->currentTime = static_cast<float>(clock->totalInGameMinutes) - 1.0f;
    RunFor(1.0f);
    ASSERT_TRUE(TimeManager::dayEnd);
    Frames(2);
    EXPECT_FALSE(At(kSpeedButton).activeSelf());
    EXPECT_EQ(clock->timeScale, 1.0f);
    EXPECT_EQ(Time::Scale(), 1.0f);
    Click("HUD/EndDay");
    // Waits for the cover to clear and the new day to start before its speed is measured.
    RunFor(3.0f);
    EXPECT_NEAR(MinutesIn(1.0f), 1.0f, 0.05f) << "the next day starts at 1x";
    OpenTheStore();
    EXPECT_EQ(SpeedShown(), "1x");
}

}  // namespace
}  // namespace rt::testing
