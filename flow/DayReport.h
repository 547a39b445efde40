#pragma once
// The summary of a store day. Sales and sold items are recorded as they happen (the counter's scans, the
// payments taken); when the day ends the report opens its panel beside the end-day button (the figures,
// the best-selling product and a bar of takings per in-game hour of the clock) and keeps it up to date
// while the last customers pay. When the next day starts it raises `dayClosed` with the day's final
// figures and starts afresh, closed.

#include <map>
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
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
    // The figures, one a line.
    rt::Ref<rt::Text> summaryText;
    // One bar per hour of the day, filled from the bottom; the highest hour fills `chartHeight`.
    std::vector<rt::Ref<rt::UiRect>> bars;
    float chartHeight = 240.0f;

    int customersServed = 0;
    int itemsSold = 0;
    float cashTakings = 0;
    float cardTakings = 0;
    float changeGiven = 0;
    // Units sold by product name.
    std::map<std::string, int> soldByProduct;
    // Takings by hour since opening.
    std::vector<float> takingsByHour;

    void ListFields(rt::FieldList& fields) const override;

    void OnActivated() override;
    // Shows the report once when the day ends.
    void OnFrame() override;

    void RecordItem(const std::string& product);
    // A finished sale of `total`, paid by cash (with `change` given back) or by card.
    void RecordSale(float total, bool isCash, float change);
    // "Runner Sneakers (4)": the product sold most (the first by name on a tie), or "None".
    std::string BestSeller() const;
    // The figures as the panel and the log show them.
    std::vector<std::string> Lines() const;
    // Fills the panel and opens it.
    void Show();
    // Forgets the day and closes the panel.
    void Clear();

private:
    void Fill();
    int HourOfDay() const;
    int HoursOpen() const;
    void DrawChart();

    bool shown_ = false;
    bool dayWasOver_ = false;
};
