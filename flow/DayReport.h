#pragma once
// The summary of a store day. Sales and sold items are recorded as they happen (the counter's scans, the
// payments taken), and so is what the day spent (stock ordered on the laptop, fast deliveries); when the
// day ends the report opens its panel beside the end-day button (the figures, the best-selling product,
// the spending and the net profit, a bar of takings per in-game hour of the clock, and a bar of profit per
// day for the days before and this one) and keeps it up to date while the last customers pay. When the
// next day starts it adds the day's result to the stored history (DayHistory), raises `dayClosed` with
// the day's final figures and starts afresh, closed.

#include <map>
#include <string>
#include <vector>

#include "flow/DayResult.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiRect.h"

class TimeManager;

class DayReport : public rt::Component {
    COMPONENT_TYPE(DayReport)

    // The final report of the day that just ended.
    static inline rt::Event<void(const DayReport&)> dayClosed;

    // The clock whose hours the chart shows; without one every sale counts in the first hour.
    rt::Ref<TimeManager> clock;
    rt::Ref<rt::SceneObject> panel;
    // The figures, one a line: the first six lines.
    rt::Ref<rt::Text> summaryText;
    // The day's result, one a line: the lines after those.
    rt::Ref<rt::Text> resultText;
    // One bar per hour of the day, filled from the bottom; the highest hour fills `chartHeight`.
    std::vector<rt::Ref<rt::UiRect>> bars;
    float chartHeight = 240.0f;
    // One bar per day, this day on the last bar and the days before it to its left, pinned by their top
    // edge to the top of a chart `historyHeight` tall: a profit rises from the baseline, a loss hangs below
    // it, and together they span the chart's height with the baseline between.
    std::vector<rt::Ref<rt::UiRect>> historyBars;
    rt::Ref<rt::UiRect> historyBaseline;
    float historyHeight = 120.0f;
    rt::Vec4 gainColor{0.3f, 0.6f, 0.4f, 1.0f};
    rt::Vec4 lossColor{0.8f, 0.3f, 0.2f, 1.0f};

    int customersServed = 0;
    int itemsSold = 0;
    float cashTakings = 0;
    float cardTakings = 0;
    float changeGiven = 0;
    // Coins spent on stock ordered and on fast deliveries.
    float stockSpending = 0;
    float deliverySpending = 0;
    // Units sold by product name.
    std::map<std::string, int> soldByProduct;
    // Takings by hour since opening.
    std::vector<float> takingsByHour;
    // The days before this one, oldest first, as stored; read before the first frame.
    std::vector<DayResult> history;

    void ListFields(rt::FieldList& fields) const override;

    void OnActivated() override;
    void OnFirstFrame() override;
    // Shows the report once when the day ends.
    void OnFrame() override;

    void RecordItem(const std::string& product);
    // A finished sale of `total`, paid by cash (with `change` given back) or by card.
    void RecordSale(float total, bool isCash, float change);
    // "Runner Sneakers (4)": the product sold most (the first by name on a tie), or "None".
    std::string BestSeller() const;
    // This day's takings, spending and profit so far, to the cent.
    DayResult Result() const;
    // The figures as the panel and the log show them: the six summary lines, then the result lines
    // ("Stock Ordered", "Fast Deliveries", "Net Profit").
    std::vector<std::string> Lines() const;
    // Fills the panel and opens it.
    void Show();
    // Forgets the day and closes the panel.
    void Clear();

private:
    // Coins spent on stock or on a fast delivery, added to `spending` (one of the two spending fields).
    void RecordSpending(float& spending, float coins);
    std::vector<std::string> SummaryLines() const;
    std::vector<std::string> ResultLines() const;
    void Fill();
    int HourOfDay() const;
    int HoursOpen() const;
    void DrawChart();
    // The days the history chart shows: the latest stored ones, then this one.
    std::vector<DayResult> ChartedDays() const;
    void DrawHistory();
    void DrawHistoryBar(rt::UiRect& bar, float profit, float baseline, float coinsPerPixel);

    bool shown_ = false;
    bool dayWasOver_ = false;
};
