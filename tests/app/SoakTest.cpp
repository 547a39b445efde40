#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/SoakReport.h"
#include "content/FreeModeScene.h"
#include "content/GameScenes.h"
#include "flow/DayReport.h"
#include "runtime/audio/AudioService.h"
#include "runtime/storage/SettingsStore.h"
#include "state/TimeManager.h"
#include "tests/support/RuntimeFixture.h"

namespace app {
namespace {

class SoakTest : public rt::testing::RuntimeFixture {
protected:
    SoakTest() {
        rt::SettingsStore::SetCurrent(rt::SettingsStore::OpenInMemory());
        runtime.AddService<rt::AudioService>(runtime, rt::AudioOutput::Silent);
        EXPECT_TRUE(content::RegisterGameScenes(runtime.scenes()));
        TimeManager::dayEnd = false;
        TimeManager::canCloseStore = false;
    }
    ~SoakTest() override {
        TimeManager::dayEnd = false;
        rt::SettingsStore::SetCurrent(nullptr);
    }
};

TEST_F(SoakTest, AMorningIsTheFirstFrameAndEachFrameTheDayClockRunsAgain) {
    std::ostringstream out;
    SoakReport report(runtime, &out);
    // Frame by frame: whether the day is over at its end.
    for (const bool dayOver : {false, false, true, true, false, false, true, false}) {
        TimeManager::dayEnd = dayOver;
        Frames(1);
        report.AfterFrame();
    }
    ASSERT_EQ(report.samples().size(), 3u);
    EXPECT_EQ(report.samples()[2].day, 3);
    EXPECT_EQ(out.str(), SoakReport::Header() + "\n" + SoakReport::Line(report.samples()[0]) + "\n" +
                             SoakReport::Line(report.samples()[1]) + "\n" +
                             SoakReport::Line(report.samples()[2]) + "\n");
}

TEST_F(SoakTest, TheBotsDaysLeaveTheSameLiveCountsEveryMorning) {
    constexpr int kDays = 4;
    ASSERT_TRUE(runtime.LoadSceneNow(content::FreeModeScene::kName));
    {
        rt::Runtime::Construction build(runtime);
        runtime.CreateObject("Autoplay").Add<AutoplayBot>().days = kDays;
    }
    SoakReport report(runtime, nullptr);
    // Flat counts only mean something while the bot really plays: every day serves customers.
    std::vector<std::string> served;
    const auto reports =
        DayReport::dayClosed.Subscribe([&](const DayReport& day) { served.push_back(day.Lines()[0]); });
    // A day of 12 in-game hours is 720 s, and the bot ends each one soon after closing time.
    for (int frame = 0; frame < 60 * 900 * kDays && !runtime.quitRequested(); ++frame) {
        Frames(1);
        report.AfterFrame();
    }
    DayReport::dayClosed.Unsubscribe(reports);
    ASSERT_TRUE(runtime.quitRequested()) << "the days were played to their end";
    ASSERT_EQ(served.size(), static_cast<std::size_t>(kDays));
    for (const std::string& line : served) EXPECT_NE(line, "Customers Served: 0");
    const auto& mornings = report.samples();
    ASSERT_EQ(mornings.size(), kDays + 1u) << "the first frame and the morning after each day";
    // The first morning is before the store was bought; on the second the laptop's first-time guidance
    // (its arrow and minimap marker) is still up. From the third on, the level stays.
    const SoakSample& level = mornings[2];
    for (std::size_t day = 3; day < mornings.size(); ++day) {
        EXPECT_TRUE(mornings[day].SameLevelAs(level)) << SoakReport::Header() << "\n"
                                                      << SoakReport::Line(level) << "\n"
                                                      << SoakReport::Line(mornings[day]);
    }
}

}  // namespace
}  // namespace app
