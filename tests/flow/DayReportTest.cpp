/*
 * Runs a day report through sales, the day's end and the change to the next day, and checks its
 * counters, texts, bars and stored history. Sales reach the report by direct calls or through the
 * static events of the counter, the payments, the stock orders and the deliveries. The static
 * dayEnd flag opens the panel on the next frame; startNextDay passes the figures on, adds the day
 * to the history and clears the counters. The history also lives in the current settings store,
 * which the fixture replaces for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customers/CheckOutCounter.h"
#include "customers/PaymentManager.h"
#include "flow/DayHistory.h"
#include "flow/DayReport.h"
#include "runtime/storage/SettingsStore.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiRect.h"
#include "saved/Serialization.h"
#include "state/TimeManager.h"
#include "store/ManageDelivery.h"
#include "store/OnlineStoreManager.h"
#include "tests/support/GameFixture.h"

namespace rt::testing {
namespace {

// A report with its panel, texts, one bar per hour of a 10 to 22 clock that is not running, and a history
// chart of four days 100 pixels tall, over a fresh settings store.
class DayReportTest : public GameFixture {
protected:
    DayReportTest() {
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Runtime::Construction build(runtime);
        clock = &runtime.CreateObject("Clock").Add<TimeManager>();
        // With the clock switched off, currentTime stays at the minute a test sets, so the test
        // decides which hour a sale falls in.
        clock->SetEnabled(false);
        SceneObject& holder = runtime.CreateObject("Report");
        report = &holder.Add<DayReport>();
        report->clock = *clock;
        report->panel = runtime.CreateObject("Panel", &holder);
        report->panel->SetActive(false);
        report->summaryText = report->panel->Add<Text>();
        report->resultText = runtime.CreateObject("Result", &*report->panel).Add<Text>();
        for (int hour = 0; hour < 12; ++hour) {
            report->bars.emplace_back(
                runtime.CreateObject("Bar" + std::to_string(hour), &*report->panel).Add<UiRect>());
        }
        for (int day = 0; day < 4; ++day) {
            SceneObject& bar = runtime.CreateObject("Day" + std::to_string(day), &*report->panel);
            // The history chart test reads the gain or loss colour back from this Image, through
            // the object that the bar's UiRect sits on.
            bar.Add<Image>();
            report->historyBars.emplace_back(bar.Add<UiRect>());
        }
        report->historyBaseline = runtime.CreateObject("Baseline", &*report->panel).Add<UiRect>();
        report->historyHeight = 100.0f;
    }
    // The current store is shared by the whole process, so it is dropped here and not left for the
    // next test.
    ~DayReportTest() override { SettingsStore::SetCurrent(nullptr); }
    // Ends the day: the report opens.
    void CloseTheDay() {
        TimeManager::dayEnd = true;
        Frames(1);
    }
    // The clock is set before the sale is recorded, because the sale's hour comes from it: minute
    // 70 falls in the second hour, bar 1. Items and payment are recorded separately, so one call
    // counts as one customer however many names it lists.
    void SellAt(float minute, float total, bool isCash, float change, const std::vector<std::string>& items) {
        clock->currentTime = minute;
        for (const std::string& item : items) report->RecordItem(item);
        report->RecordSale(total, isCash, change);
    }

    TimeManager* clock = nullptr;
    DayReport* report = nullptr;
};

TEST_F(DayReportTest, TheDaysSalesAddUpIntoTheFiguresTheBestSellerAndTheHourlyBars) {
    // Cash is 37.50 + 40 = 77.50, card 20 and change 12.50 + 10 = 22.50. The tote is sold once in
    // each sale, three in all, against two pairs of sneakers. Minutes 70 and 75 share the second
    // hour, whose 20 + 40 = 60 is the largest sum and so the scale for the other bars: the first
    // hour reaches 37.5 / 60 of the chart's height.
    SellAt(5, 37.5f, true, 12.5f, {"Runner Sneakers", "Runner Sneakers", "Canvas Tote"});
    SellAt(70, 20, false, 0, {"Canvas Tote"});
    SellAt(75, 40, true, 10, {"Canvas Tote", "Work Laptop"});
    Frames(1);
    EXPECT_FALSE(report->panel->activeSelf()) << "closed while the day runs";

    TimeManager::dayEnd = true;
    Frames(1);
    ASSERT_TRUE(report->panel->activeSelf());
    EXPECT_EQ(report->summaryText->text,
              "Customers Served: 3\nItems Sold: 6\nCash Takings: $77.50\nCard Takings: $20.00\n"
              "Change Given: $22.50\nBest Seller: Canvas Tote (3)");
    EXPECT_FLOAT_EQ(report->bars[0]->size.y, report->chartHeight * 37.5f / 60.0f);
    EXPECT_FLOAT_EQ(report->bars[1]->size.y, report->chartHeight) << "the busiest hour fills the chart";
    EXPECT_FLOAT_EQ(report->bars[2]->size.y, 0.0f);

    // The last customer pays after closing: the open report follows, in the last hour.
    SellAt(0, 9, false, 0, {"Cotton Shirts"});
    EXPECT_NE(report->summaryText->text.find("Customers Served: 4"), std::string::npos);
    // Minute 0 would belong to the first hour, yet once the day has ended the 9.00 goes into the
    // last entry. The size check makes sure it did so without adding a thirteenth hour.
    EXPECT_FLOAT_EQ(report->takingsByHour.back(), 9.0f);
    EXPECT_EQ(report->takingsByHour.size(), 12u);
}

TEST_F(DayReportTest, TheCountersScansAndThePaymentsTakenAreRecorded) {
    // The report gets a frame to start up before the first event is raised; the tests that call
    // its methods directly can do without.
    Frames(1);
    CheckOutCounter::itemScanned.Raise("Home TV", 600.0f);
    PaymentManager::paymentTaken.Raise(600.0f, false, 0.0f);
    CheckOutCounter::itemScanned.Raise("Canvas Tote", 20.0f);
    PaymentManager::paymentTaken.Raise(20.0f, true, 30.0f);
    EXPECT_EQ(report->customersServed, 2);
    EXPECT_EQ(report->itemsSold, 2);
    EXPECT_FLOAT_EQ(report->cardTakings, 600.0f);
    EXPECT_FLOAT_EQ(report->cashTakings, 20.0f);
    EXPECT_FLOAT_EQ(report->changeGiven, 30.0f);
}

// The dump and the inspector show the units sold of each product, by name.
TEST_F(DayReportTest, ItsFieldsListTheUnitsSoldByProduct) {
    SellAt(5, 37.5f, true, 12.5f, {"Runner Sneakers", "Canvas Tote", "Runner Sneakers"});
    FieldList fields;
    report->ListFields(fields);
    // The comparison is of exact text, so order matters: the tote is listed first although
    // sneakers were sold before it.
    EXPECT_EQ(fields.json().at("soldByProduct").dump(), R"({"Canvas Tote":1,"Runner Sneakers":2})");
}

TEST_F(DayReportTest, TheNextDayHandsOnTheFinalFiguresAndStartsAfresh) {
    EXPECT_EQ(report->BestSeller(), "None");
    SellAt(30, 12.5f, true, 0, {"Runner Sneakers"});
    TimeManager::dayEnd = true;
    Frames(1);
    std::vector<std::string> handed;
    // The lines are copied inside the callback because the report clears its figures for the new
    // day. The callback holds a reference to a local and the event is static, so it is
    // unsubscribed before the test ends.
    const auto id = DayReport::dayClosed.Subscribe([&](const DayReport& day) { handed = day.Lines(); });
    TimeManager::startNextDay.Raise();
    DayReport::dayClosed.Unsubscribe(id);
    // Entries 0 to 5 are the summary lines and 6 to 8 the result lines, which puts the best seller
    // at 5 and the net profit at 8.
    ASSERT_EQ(handed.size(), 9u);
    EXPECT_EQ(handed[0], "Customers Served: 1");
    EXPECT_EQ(handed[5], "Best Seller: Runner Sneakers (1)");
    EXPECT_EQ(handed[8], "Net Profit: $12.50");
    // dayEnd is still true during these two frames. The report must not take that for a new day's
    // end and open again.
    Frames(2);
    EXPECT_FALSE(report->panel->activeSelf()) << "closed while the cover of the night is still up";
    EXPECT_EQ(report->customersServed, 0);
    EXPECT_TRUE(report->soldByProduct.empty());

    // The flag has to be seen false for a frame before its next rise counts as another day's end.
    TimeManager::dayEnd = false;
    Frames(1);
    TimeManager::dayEnd = true;
    Frames(1);
    EXPECT_TRUE(report->panel->activeSelf()) << "the next day's end opens it again";
}

// What the day spent comes off its takings: the result lines follow the six summary lines.
TEST_F(DayReportTest, TheDaysSpendingComesOffTheTakingsInTheResultLines) {
    // The loss is 12.50 - (75 + 66) - 10 = -138.50, written with the minus before the dollar sign.
    // The gain is 150.10 + 30 - 72 - 20 = 88.10.
    const struct {
        const char* name;
        float cash;
        float card;
        std::vector<float> stock;
        std::vector<float> deliveries;
        const char* result;
    } cases[] = {
        {"nothing spent", 40, 20, {}, {}, "Stock Ordered: $0.00\nFast Deliveries: $0.00\nNet Profit: $60.00"},
        {"a loss",
         12.5f,
         0,
         {75, 66},
         {10},
         "Stock Ordered: $141.00\nFast Deliveries: $10.00\nNet Profit: -$138.50"},
        {"takings above the stock",
         150.1f,
         30,
         {72},
         {10, 10},
         "Stock Ordered: $72.00\nFast Deliveries: $20.00\nNet Profit: $88.10"},
        {"an even day", 10, 0, {}, {10}, "Stock Ordered: $0.00\nFast Deliveries: $10.00\nNet Profit: $0.00"},
    };
    Frames(1);
    for (const auto& c : cases) {
        // One report serves all the cases, so without this the takings and spending of earlier
        // cases would add up.
        report->Clear();
        SellAt(30, c.cash, true, 0, {"Canvas Tote"});
        if (c.card > 0) SellAt(40, c.card, false, 0, {"Canvas Tote"});
        for (float cost : c.stock) OnlineStoreManager::stockOrdered.Raise(cost);
        for (float charge : c.deliveries) ManageDelivery::fastDeliveryPaid.Raise(charge);
        report->Show();
        EXPECT_EQ(report->resultText->text, c.result) << c.name;
        EXPECT_EQ(report->summaryText->text.find("Net Profit"), std::string::npos) << c.name;
        EXPECT_EQ(report->Lines().size(), 9u) << c.name;
    }
}

// Each finished day joins the stored history, which a report of a later run reads back.
TEST_F(DayReportTest, EachDayJoinsTheStoredHistoryAYearAtMost) {
    Frames(1);
    SellAt(30, 40, true, 0, {"Canvas Tote"});
    OnlineStoreManager::stockOrdered.Raise(15.5f);
    TimeManager::startNextDay.Raise();
    // Profit is 40 - 15.5 = 24.5, and the store must hold the same three figures as the list in
    // memory.
    EXPECT_EQ(report->history, (std::vector<DayResult>{{40, 15.5f, 24.5f}}));
    EXPECT_EQ(SettingsStore::Current().GetString(DayHistory::kKey, ""),
              R"({"target":[{"takings":40.0,"spending":15.5,"profit":24.5}]})");

    // A year of days stored: the next one drops the oldest.
    std::vector<DayResult> year(DayHistory::kMostDays, DayResult{1, 0, 1});
    // The oldest day gets figures of its own, so that its removal can be told from that of any
    // other day.
    year.front() = {5, 0, 5};
    Serialization<DayResult>(year).SaveTo(DayHistory::kKey);
    EXPECT_EQ(DayHistory::Load().size(), DayHistory::kMostDays);
    // The report adds to its own list in memory and saves that, so the seeded year has to be
    // loaded into it first.
    report->history = DayHistory::Load();
    // The first change of day cleared the sales and the order above, which is why this one adds a
    // day of zeros.
    TimeManager::startNextDay.Raise();
    const std::vector<DayResult> stored = DayHistory::Load();
    ASSERT_EQ(stored.size(), DayHistory::kMostDays);
    EXPECT_EQ(stored.front(), (DayResult{1, 0, 1})) << "the oldest went";
    EXPECT_EQ(stored.back(), (DayResult{0, 0, 0})) << "a day with no sales counts too";
}

// Bars of profit per day: the days before and this one, gains above the baseline and losses below it.
TEST_F(DayReportTest, TheHistoryChartShowsTheProfitOfTheLastDays) {
    Frames(1);
    SellAt(30, 20, false, 0, {"Canvas Tote"});
    CloseTheDay();
    // With a single gain of 20 the chart runs from 20 down to 0, so that bar takes all 100 pixels.
    EXPECT_FLOAT_EQ(report->historyBars[3]->size.y, 100.0f) << "the first day alone fills the chart, last";
    EXPECT_FLOAT_EQ(report->historyBars[0]->size.y, 0.0f) << "no days before it";

    report->history = {{5, 0, 5}, {8, 0, 8}, {60, 30, 30}, {0, 10, -10}};
    report->Show();
    // Charted: 8, 30, -10 and this day's 20, the oldest left out; from 30 down to -10 in 100 pixels.
    const struct {
        float top;
        float height;
        bool gain;
    } expected[] = {{55, 20, true}, {0, 75, true}, {75, 25, false}, {25, 50, true}};
    // The range of 40 over 100 pixels makes 2.5 pixels a unit, so zero lies 30 * 2.5 = 75 below
    // the top. A gain ends on that line: 8 is 20 high and starts at 55. A loss hangs from it: -10
    // starts at 75 and is 25 high.
    EXPECT_FLOAT_EQ(report->historyBaseline->anchoredPosition.y, 75.0f);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const UiRect& bar = *report->historyBars[i];
        EXPECT_FLOAT_EQ(bar.anchoredPosition.y, expected[i].top) << "day " << i;
        EXPECT_FLOAT_EQ(bar.size.y, expected[i].height) << "day " << i;
        EXPECT_EQ(bar.object().Get<Image>()->color, expected[i].gain ? report->gainColor : report->lossColor)
            << "day " << i;
    }
}

}  // namespace
}  // namespace rt::testing
