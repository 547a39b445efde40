#include "flow/DayReport.h"

#include <algorithm>

#include "customers/CheckOutCounter.h"
#include "customers/PaymentManager.h"
#include "runtime/core/NumberText.h"
#include "state/TimeManager.h"

namespace {

std::string Money(float amount) {
    return "$" + rt::F2Text(amount);
}

}  // namespace

void DayReport::ListFields(rt::FieldList& fields) const {
    fields("clock", clock);
    fields("panel", panel);
    fields("summaryText", summaryText);
    fields("bars", bars);
    fields("chartHeight", chartHeight);
    fields("customersServed", customersServed);
    fields("itemsSold", itemsSold);
    fields("cashTakings", cashTakings);
    fields("cardTakings", cardTakings);
    fields("changeGiven", changeGiven);
    fields("soldByProduct", soldByProduct);
    fields("takingsByHour", takingsByHour);
}

void DayReport::OnActivated() {
    Listen(CheckOutCounter::itemScanned, [this](const std::string& product, float) { RecordItem(product); });
    Listen(PaymentManager::paymentTaken,
           [this](float total, bool isCash, float change) { RecordSale(total, isCash, change); });
    Listen(TimeManager::startNextDay, [this] {
        dayClosed.Raise(*this);
        Clear();
    });
}

void DayReport::OnFrame() {
    // Opened as the day ends; the next day starts while the flag is still up, behind the cover.
    if (TimeManager::dayEnd && !dayWasOver_) Show();
    dayWasOver_ = TimeManager::dayEnd;
}

void DayReport::RecordItem(const std::string& product) {
    ++itemsSold;
    ++soldByProduct[product];
    if (shown_) Fill();
}

void DayReport::RecordSale(float total, bool isCash, float change) {
    ++customersServed;
    (isCash ? cashTakings : cardTakings) += total;
    if (isCash) changeGiven += change;
    const auto hour = static_cast<std::size_t>(HourOfDay());
    if (takingsByHour.size() <= hour) takingsByHour.resize(hour + 1, 0.0f);
    takingsByHour[hour] += total;
    if (shown_) Fill();
}

std::string DayReport::BestSeller() const {
    const auto best = std::ranges::max_element(
        soldByProduct, [](const auto& a, const auto& b) { return a.second < b.second; });
    if (best == soldByProduct.end()) return "None";
    return best->first + " (" + std::to_string(best->second) + ")";
}

std::vector<std::string> DayReport::Lines() const {
    return {"Customers Served: " + std::to_string(customersServed),
            "Items Sold: " + std::to_string(itemsSold),
            "Cash Takings: " + Money(cashTakings),
            "Card Takings: " + Money(cardTakings),
            "Change Given: " + Money(changeGiven),
            "Best Seller: " + BestSeller()};
}

void DayReport::Show() {
    shown_ = true;
    Fill();
    if (panel) panel->SetActive(true);
}

void DayReport::Fill() {
    if (summaryText) {
        std::string text;
        for (const std::string& line : Lines()) text += (text.empty() ? "" : "\n") + line;
        summaryText->text = text;
    }
    DrawChart();
}

void DayReport::Clear() {
    shown_ = false;
    customersServed = itemsSold = 0;
    cashTakings = cardTakings = changeGiven = 0;
    soldByProduct.clear();
    takingsByHour.clear();
    if (panel) panel->SetActive(false);
}

int DayReport::HourOfDay() const {
    if (!clock) return 0;
    // After closing time the last customers pay in the last hour.
    if (TimeManager::dayEnd) return HoursOpen() - 1;
    const int hour = static_cast<int>(clock->currentTime / 60.0f);
    return std::clamp(hour, 0, HoursOpen() - 1);
}

int DayReport::HoursOpen() const {
    return clock ? std::max(1, clock->endHour - clock->startHour) : 1;
}

void DayReport::DrawChart() {
    const float highest = takingsByHour.empty() ? 0.0f : *std::ranges::max_element(takingsByHour);
    for (std::size_t hour = 0; hour < bars.size(); ++hour) {
        if (!bars[hour]) continue;
        const float takings = hour < takingsByHour.size() ? takingsByHour[hour] : 0.0f;
        bars[hour]->size.y = highest > 0.0f ? chartHeight * takings / highest : 0.0f;
    }
}
