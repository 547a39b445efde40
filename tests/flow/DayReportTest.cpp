#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customers/CheckOutCounter.h"
#include "customers/PaymentManager.h"
#include "flow/DayReport.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiRect.h"
#include "state/TimeManager.h"
#include "tests/support/GameFixture.h"

namespace rt::testing {
namespace {

// A report with its panel, text and one bar per hour of a 10 to 22 clock that is not running.
class DayReportTest : public GameFixture {
protected:
    DayReportTest() {
        Runtime::Construction build(runtime);
        clock = &runtime.CreateObject("Clock").Add<TimeManager>();
        clock->SetEnabled(false);
        SceneObject& holder = runtime.CreateObject("Report");
        report = &holder.Add<DayReport>();
        report->clock = *clock;
        report->panel = runtime.CreateObject("Panel", &holder);
        report->panel->SetActive(false);
        report->summaryText = report->panel->Add<Text>();
        for (int hour = 0; hour < 12; ++hour) {
            report->bars.emplace_back(
                runtime.CreateObject("Bar" + std::to_string(hour), &*report->panel).Add<UiRect>());
        }
    }
    void SellAt(float minute, float total, bool isCash, float change, const std::vector<std::string>& items) {
        clock->currentTime = minute;
        for (const std::string& item : items) report->RecordItem(item);
        report->RecordSale(total, isCash, change);
    }

    TimeManager* clock = nullptr;
    DayReport* report = nullptr;
};

TEST_F(DayReportTest, TheDaysSalesAddUpIntoTheFiguresTheBestSellerAndTheHourlyBars) {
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
    EXPECT_FLOAT_EQ(report->takingsByHour.back(), 9.0f);
    EXPECT_EQ(report->takingsByHour.size(), 12u);
}

TEST_F(DayReportTest, TheCountersScansAndThePaymentsTakenAreRecorded) {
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
    EXPECT_EQ(fields.json().at("soldByProduct").dump(), R"({"Canvas Tote":1,"Runner Sneakers":2})");
}

TEST_F(DayReportTest, TheNextDayHandsOnTheFinalFiguresAndStartsAfresh) {
    EXPECT_EQ(report->BestSeller(), "None");
    SellAt(30, 12.5f, true, 0, {"Runner Sneakers"});
    TimeManager::dayEnd = true;
    Frames(1);
    std::vector<std::string> handed;
    const auto id = DayReport::dayClosed.Subscribe([&](const DayReport& day) { handed = day.Lines(); });
    TimeManager::startNextDay.Raise();
    DayReport::dayClosed.Unsubscribe(id);
    ASSERT_EQ(handed.size(), 6u);
    EXPECT_EQ(handed[0], "Customers Served: 1");
    EXPECT_EQ(handed[5], "Best Seller: Runner Sneakers (1)");
    Frames(2);
    EXPECT_FALSE(report->panel->activeSelf()) << "closed while the cover of the night is still up";
    EXPECT_EQ(report->customersServed, 0);
    EXPECT_TRUE(report->soldByProduct.empty());

    TimeManager::dayEnd = false;
    Frames(1);
    TimeManager::dayEnd = true;
    Frames(1);
    EXPECT_TRUE(report->panel->activeSelf()) << "the next day's end opens it again";
}

}  // namespace
}  // namespace rt::testing
