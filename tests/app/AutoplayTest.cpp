#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "content/FreeModeScene.h"
#include "content/StoreInterior.h"
#include "flow/DayReport.h"
#include "flow/HintMoments.h"
#include "flow/ShowTutorial.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/core/Screen.h"
#include "saved/SavedPrefs.h"
#include "state/TimeManager.h"
#include "store/SaleStore.h"
#include "tests/content/PhoneScreens.h"
#include "tests/support/GameScenesFixture.h"

namespace app {
namespace {

using rt::testing::Resolution;

// The bot on a fresh save: it buys the store, stocks, serves and ends the day, and the day report it
// leaves shows the customers served and takings above what the stock cost.
class AutoplayTest : public rt::testing::GameScenesFixture {
protected:
    ~AutoplayTest() override { rt::Screen::SetSize(1280, 720); }

    // Plays the first day to its report; answers the report's lines.
    std::vector<std::string> PlayFirstDay(bool touch) {
        std::vector<std::vector<std::string>> reports;
        const auto subscription =
            DayReport::dayClosed.Subscribe([&](const DayReport& day) { reports.push_back(day.Lines()); });
        EXPECT_TRUE(runtime.LoadSceneNow(content::FreeModeScene::kName));
        {
            rt::Runtime::Construction build(runtime);
            auto& bot = runtime.CreateObject("Autoplay").Add<AutoplayBot>();
            bot.days = 1;
            bot.touch = touch;
        }
        startCoins = SavedPrefs::GetCoins();
        // A day of 12 in-game hours is 720 s; the bot quits after it.
        for (int frame = 0; frame < 60 * 900 && !runtime.quitRequested(); ++frame) Frames(1);
        DayReport::dayClosed.Unsubscribe(subscription);
        EXPECT_TRUE(runtime.quitRequested()) << "the day was played to its end";
        EXPECT_EQ(reports.size(), 1u);
        return reports.empty() ? std::vector<std::string>() : reports[0];
    }

    void ExpectADayAtAProfit(const std::vector<std::string>& report) const {
        EXPECT_EQ(SaleStore::kStorePurchased.Get(), 1);
        ASSERT_EQ(report.size(), 9u);
        EXPECT_NE(report[0], "Customers Served: 0");
        EXPECT_NE(report[2], "Cash Takings: $0.00");
        EXPECT_NE(report[3], "Card Takings: $0.00");
        EXPECT_EQ(report[5].rfind("Best Seller: ", 0), 0u);
        EXPECT_NE(report[5], "Best Seller: None");
        EXPECT_NE(report[6], "Stock Ordered: $0.00") << "the bot stocked the store";
        EXPECT_EQ(report[8].rfind("Net Profit: ", 0), 0u);
        // After the store's price, the day's sales cover the stock bought and more.
        EXPECT_GT(SavedPrefs::GetCoins(),
                  startCoins - static_cast<float>(content::StoreInterior::kStorePrice));
        EXPECT_EQ(TimeManager::kCurrentDayIndex.Get(), 1) << "the next weekday";
        for (const auto& hint : {HintMoments::kPriceHint, HintMoments::kDustBinHint, HintMoments::kSpeedHint})
            EXPECT_EQ(hint.Get(), ShowTutorial::kDismissed) << hint.name << " was shown and closed";
        EXPECT_TRUE(rt::Log::Contains("autoplay: sold out: the day runs at 4x", rt::LogLevel::Info))
            << "the bot ran the rest of a sold-out day at the fastest speed";
    }

    float startCoins = 0;
};

TEST_F(AutoplayTest, PlaysADayFromAFreshSaveAtAProfit) {
    // Whether a customer pays cash or by card follows the random numbers, and so does the number of
    // customers the day's stock serves: a seed whose first day brings payers of both kinds.
    rt::Random::Seed(3);
    ExpectADayAtAProfit(PlayFirstDay(false));
}

// By touch alone, on each phone screen: the stick, the look area, the buttons where they are drawn and
// taps on the world.
class TouchAutoplayTest : public AutoplayTest, public ::testing::WithParamInterface<Resolution> {};

TEST_P(TouchAutoplayTest, PlaysAFirstDayByTapsAndDragsAlone) {
    rt::Screen::SetSize(GetParam().width, GetParam().height);
    ExpectADayAtAProfit(PlayFirstDay(true));
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchAutoplayTest, ::testing::ValuesIn(rt::testing::kScreens),
                         [](const auto& info) { return rt::testing::ScreenName(info.param); });

}  // namespace
}  // namespace app
