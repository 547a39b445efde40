/*
 * Gathers a day's figures from events and turns them into text and two bar charts. The Record
 * methods add to the running totals, and once the report is open each of them also redraws it
 * through Fill. OnFrame opens the report when the day-end flag rises. The start of the next day
 * stores the result, announces it and only then clears the totals, an order that the listeners of
 * the closing event depend on. Net profit is worked out from the totals whenever it is needed.
 */
#include "flow/DayReport.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "customers/CheckOutCounter.h"
#include "customers/PaymentManager.h"
#include "flow/DayHistory.h"
#include "runtime/core/NumberText.h"
#include "runtime/ui/Image.h"
#include "state/TimeManager.h"
#include "store/ManageDelivery.h"
#include "store/OnlineStoreManager.h"

namespace {

std::string Money(float amount) {
    return "$" + rt::F2Text(amount);
}

// "-$12.50" for a loss.
std::string SignedMoney(float amount) {
    // The minus goes before the dollar sign, so the amount is negated first. A loss that comes to
    // 0 cents gets no minus here.
    return amount < 0 && rt::Cents(amount) != 0 ? "-" + Money(-amount) : Money(amount);
}

std::string JoinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

void DayReport::ListFields(rt::FieldList& fields) const {
    fields("clock", clock);
    fields("panel", panel);
    fields("summaryText", summaryText);
    fields("resultText", resultText);
    fields("bars", bars);
    fields("chartHeight", chartHeight);
    fields("historyBars", historyBars);
    fields("historyBaseline", historyBaseline);
    fields("historyHeight", historyHeight);
    fields("gainColor", gainColor);
    fields("lossColor", lossColor);
    fields("customersServed", customersServed);
    fields("itemsSold", itemsSold);
    fields("cashTakings", cashTakings);
    fields("cardTakings", cardTakings);
    fields("changeGiven", changeGiven);
    fields("stockSpending", stockSpending);
    fields("deliverySpending", deliverySpending);
    fields("soldByProduct", soldByProduct);
    fields("takingsByHour", takingsByHour);
    fields("history", history);
}

void DayReport::OnActivated() {
    Listen(CheckOutCounter::itemScanned, [this](const std::string& product, float) { RecordItem(product); });
    Listen(PaymentManager::paymentTaken,
           [this](float total, bool isCash, float change) { RecordSale(total, isCash, change); });
    Listen(OnlineStoreManager::stockOrdered, [this](float cost) { RecordSpending(stockSpending, cost); });
    Listen(ManageDelivery::fastDeliveryPaid,
           [this](float charge) { RecordSpending(deliverySpending, charge); });
    Listen(TimeManager::startNextDay, [this] {
        // Result reads the running totals, so Clear has to come last. Listeners of dayClosed
        // receive this object itself, with its totals intact and the closed day already at the end
        // of history.
        DayHistory::Append(history, Result());
        dayClosed.Raise(*this);
        Clear();
    });
}

void DayReport::OnFirstFrame() {
    history = DayHistory::Load();
}

void DayReport::OnFrame() {
    // Opened as the day ends; the next day starts while the flag is still up, behind the cover.
    if (TimeManager::dayEnd && !dayWasOver_) Show();
    // Remembering the flag makes Show run only on the frame it rises. Without this the report
    // would reopen right after Clear, while the flag is still up.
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
    // The list grows only as far as the latest hour with a sale. A first sale in hour 3 makes four
    // entries, the first three 0.
    if (takingsByHour.size() <= hour) takingsByHour.resize(hour + 1, 0.0f);
    takingsByHour[hour] += total;
    if (shown_) Fill();
}

void DayReport::RecordSpending(float& spending, float coins) {
    spending += coins;
    if (shown_) Fill();
}

DayResult DayReport::Result() const {
    // Change given is a figure for the summary only and takes no part in the profit.
    return DayHistory::ResultOf(cashTakings + cardTakings, stockSpending + deliverySpending);
}

std::string DayReport::BestSeller() const {
    // The map is ordered by name and max_element keeps the first of equal counts, which settles a
    // tie by name. An empty map gives end, checked before it is read.
    const auto best = std::ranges::max_element(
        soldByProduct, [](const auto& a, const auto& b) { return a.second < b.second; });
    if (best == soldByProduct.end()) return "None";
    return best->first + " (" + std::to_string(best->second) + ")";
}

std::vector<std::string> DayReport::Lines() const {
    std::vector<std::string> lines = SummaryLines();
    // The temporary list lives until the loop ends, so its strings can be moved out.
    for (std::string& line : ResultLines()) lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> DayReport::SummaryLines() const {
    return {"Customers Served: " + std::to_string(customersServed),
            "Items Sold: " + std::to_string(itemsSold),
            "Cash Takings: " + Money(cashTakings),
            "Card Takings: " + Money(cardTakings),
            "Change Given: " + Money(changeGiven),
            "Best Seller: " + BestSeller()};
}

std::vector<std::string> DayReport::ResultLines() const {
    return {"Stock Ordered: " + Money(stockSpending), "Fast Deliveries: " + Money(deliverySpending),
            "Net Profit: " + SignedMoney(Result().profit)};
}

void DayReport::Show() {
    // From here on each recorded sale, item or expense refills the open panel, until Clear lowers
    // the flag.
    shown_ = true;
    Fill();
    if (panel) panel->SetActive(true);
}

void DayReport::Fill() {
    if (summaryText) summaryText->text = JoinedLines(SummaryLines());
    if (resultText) resultText->text = JoinedLines(ResultLines());
    DrawChart();
    DrawHistory();
}

// Resets only the day's own figures. The history stays, and so does dayWasOver_, which OnFrame
// still needs while the day-end flag is up.
void DayReport::Clear() {
    shown_ = false;
    customersServed = itemsSold = 0;
    cashTakings = cardTakings = changeGiven = 0;
    stockSpending = deliverySpending = 0;
    soldByProduct.clear();
    takingsByHour.clear();
    if (panel) panel->SetActive(false);
}

int DayReport::HourOfDay() const {
    if (!clock) return 0;
    // After closing time the last customers pay in the last hour.
    if (TimeManager::dayEnd) return HoursOpen() - 1;
    // A currentTime of 150 gives hour 2. The clamp keeps the result a valid index that RecordSale
    // can cast to an unsigned type.
    const int hour = static_cast<int>(clock->currentTime / 60.0f);
    return std::clamp(hour, 0, HoursOpen() - 1);
}

int DayReport::HoursOpen() const {
    // At least 1, so that the last hour is never below 0 and the clamp in HourOfDay has valid
    // bounds.
    return clock ? std::max(1, clock->endHour - clock->startHour) : 1;
}

void DayReport::DrawChart() {
    const float highest = takingsByHour.empty() ? 0.0f : *std::ranges::max_element(takingsByHour);
    for (std::size_t hour = 0; hour < bars.size(); ++hour) {
        if (!bars[hour]) continue;
        const float takings = hour < takingsByHour.size() ? takingsByHour[hour] : 0.0f;
        // With a highest hour of 200 and a chart 240 tall, takings of 50 give a bar of 60. A day
        // without takings skips the division and flattens the bars.
        bars[hour]->size.y = highest > 0.0f ? chartHeight * takings / highest : 0.0f;
    }
}

std::vector<DayResult> DayReport::ChartedDays() const {
    std::vector<DayResult> days;
    // One bar is kept for this day: seven bars and ten stored days take the newest six. The test
    // for no bars keeps the unsigned size minus 1 from wrapping round to a huge number.
    const std::size_t past = historyBars.empty() ? 0 : std::min(history.size(), historyBars.size() - 1);
    days.assign(history.end() - static_cast<std::ptrdiff_t>(past), history.end());
    days.push_back(Result());
    return days;
}

void DayReport::DrawHistory() {
    const std::vector<DayResult> days = ChartedDays();
    // Both extremes start at 0, so the baseline stays within the chart even when all days gain or
    // all lose.
    float most = 0.0f;
    float least = 0.0f;
    for (const DayResult& day : days) {
        most = std::max(most, day.profit);
        least = std::min(least, day.profit);
    }
    // Without a gain or a loss the baseline lies at the bottom and every bar is flat.
    const float span = most - least;
    // With a best day of 60, a worst of -20 and a height of 120, the span is 80 and the baseline
    // lies 90 below the top. The gain then fills the 90 above it and the loss the 30 below.
    const float baseline = span > 0.0f ? historyHeight * most / span : historyHeight;
    const float coinsPerPixel = span > 0.0f ? span / historyHeight : 1.0f;
    if (historyBaseline) historyBaseline->anchoredPosition.y = baseline;
    // This day takes the last bar; bars before the first day stay flat.
    const std::size_t firstDay = historyBars.size() - std::min(days.size(), historyBars.size());
    for (std::size_t i = 0; i < historyBars.size(); ++i) {
        if (!historyBars[i]) continue;
        const float profit = i >= firstDay ? days[i - firstDay].profit : 0.0f;
        DrawHistoryBar(*historyBars[i], profit, baseline, coinsPerPixel);
    }
}

// Positions count downwards from the chart's top. A gain therefore starts its own height above the
// baseline, while a loss starts at the baseline and hangs down. A profit of 0 counts as a gain.
void DayReport::DrawHistoryBar(rt::UiRect& bar, float profit, float baseline, float coinsPerPixel) {
    const float height = std::abs(profit) / coinsPerPixel;
    bar.size.y = height;
    bar.anchoredPosition.y = profit >= 0.0f ? baseline - height : baseline;
    if (auto* picture = bar.object().Get<rt::Image>())
        picture->color = profit >= 0.0f ? gainColor : lossColor;
}
