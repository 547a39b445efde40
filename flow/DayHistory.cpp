/*
 * Reads, trims and writes the list of past day results. Load and Append share one trim, so the
 * list each of them leaves stays within the limit. Loading is all or nothing: one unusable day
 * empties the result.
 */
#include "flow/DayHistory.h"

#include <cmath>
#include <optional>
#include <string>

#include "runtime/core/NumberText.h"
#include "saved/SavedValueCheck.h"
#include "saved/Serialization.h"

namespace {

void KeepNewestDays(std::vector<DayResult>& days) {
    if (days.size() <= DayHistory::kMostDays) return;
    // With 366 days, end minus 365 is the second day, so only the oldest goes. The return above
    // keeps this iterator from landing before the start of a shorter list.
    days.erase(days.begin(), days.end() - static_cast<std::ptrdiff_t>(DayHistory::kMostDays));
}

bool UsableFigure(float coins) {
    return std::isfinite(coins) && coins >= 0;
}

// What is wrong with a stored day, or nothing.
std::optional<std::string> DayProblem(const DayResult& day) {
    if (!UsableFigure(day.takings)) return "takings of " + rt::FloatText(day.takings);
    if (!UsableFigure(day.spending)) return "spending of " + rt::FloatText(day.spending);
    if (!std::isfinite(day.profit)) return "a profit of " + rt::FloatText(day.profit);
    return std::nullopt;
}

}  // namespace

std::vector<DayResult> DayHistory::Load() {
    std::optional<std::vector<DayResult>> days = Serialization<DayResult>::LoadFrom(kKey);
    if (!days) return {};
    // The check runs before the trim, so a bad day among those about to be dropped still rejects
    // the list.
    for (std::size_t i = 0; i < days->size(); ++i) {
        if (const std::optional<std::string> problem = DayProblem((*days)[i])) {
            SavedValueCheck::Report(
                kKey, "holds day " + std::to_string(i + 1) + " with " + *problem + "; no history read");
            return {};
        }
    }
    KeepNewestDays(*days);
    return std::move(*days);
}

void DayHistory::Append(std::vector<DayResult>& days, const DayResult& day) {
    days.push_back(day);
    KeepNewestDays(days);
    Serialization<DayResult>(days).SaveTo(kKey);
}

DayResult DayHistory::ResultOf(float takings, float spending) {
    const float takingsToTheCent = rt::WholeCents(takings);
    const float spendingToTheCent = rt::WholeCents(spending);
    // Rounded again, because the difference of two rounded floats can lie slightly off a whole
    // cent.
    return {takingsToTheCent, spendingToTheCent, rt::WholeCents(takingsToTheCent - spendingToTheCent)};
}
