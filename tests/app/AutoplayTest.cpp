#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "content/FreeModeScene.h"
#include "content/GameScenes.h"
#include "content/StoreInterior.h"
#include "flow/DayReport.h"
#include "runtime/audio/AudioService.h"
#include "runtime/storage/SettingsStore.h"
#include "state/SavedPrefs.h"
#include "state/TimeManager.h"
#include "store/SaleStore.h"
#include "tests/support/RuntimeFixture.h"

namespace app {
namespace {

// The bot on a fresh save: it buys the store, stocks, serves and ends the day, and the day report it
// leaves shows the customers served.
class AutoplayTest : public rt::testing::RuntimeFixture {
protected:
    AutoplayTest() {
        rt::SettingsStore::SetCurrent(rt::SettingsStore::OpenInMemory());
        runtime.AddService<rt::AudioService>(runtime, rt::AudioOutput::Silent);
        EXPECT_TRUE(content::RegisterGameScenes(runtime.scenes()));
        TimeManager::dayEnd = false;
        TimeManager::canCloseStore = false;
    }
    ~AutoplayTest() override { rt::SettingsStore::SetCurrent(nullptr); }
};

TEST_F(AutoplayTest, PlaysADayFromAFreshSaveAtAProfit) {
    std::vector<std::vector<std::string>> reports;
    const auto subscription =
        DayReport::dayClosed.Subscribe([&](const DayReport& day) { reports.push_back(day.Lines()); });
    ASSERT_TRUE(runtime.LoadSceneNow(content::FreeModeScene::kName));
    {
        rt::Runtime::Construction build(runtime);
        runtime.CreateObject("Autoplay").Add<AutoplayBot>().days = 1;
    }
    const float startCoins = SavedPrefs::GetCoins();
    // A day of 12 in-game hours is 720 s; the bot quits after it.
    for (int frame = 0; frame < 60 * 900 && !runtime.quitRequested(); ++frame) Frames(1);
    DayReport::dayClosed.Unsubscribe(subscription);

    EXPECT_TRUE(runtime.quitRequested()) << "the day was played to its end";
    EXPECT_EQ(SaleStore::kStorePurchased.Get(), 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0][0], "Customers Served: 0");
    EXPECT_EQ(reports[0][5].rfind("Best Seller: ", 0), 0u);
    EXPECT_NE(reports[0][5], "Best Seller: None");
    // After the store's price, the day's sales cover the stock bought and more.
    EXPECT_GT(SavedPrefs::GetCoins(), startCoins - static_cast<float>(content::StoreInterior::kStorePrice));
    EXPECT_EQ(TimeManager::kCurrentDayIndex.Get(), 1) << "the next weekday";
}

}  // namespace
}  // namespace app
