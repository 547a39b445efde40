#pragma once
// The results of past store days, oldest first, kept in the settings under "DayHistory" as a list
// (Serialization<DayResult>). At most a year of days is kept: past 365 the oldest are dropped.
//
// A stored value the game cannot use (not such a list, a figure that is no finite number, takings or
// spending below 0) reads as no history, with one error line naming the key; a list longer than a year
// reads as its newest 365 days.

#include <cstddef>
#include <vector>

#include "flow/DayResult.h"

class DayHistory {
public:
    DayHistory() = delete;

    static constexpr const char* kKey = "DayHistory";
    static constexpr std::size_t kMostDays = 365;

    // The stored days, oldest first; empty when nothing usable is stored.
    static std::vector<DayResult> Load();
    // Appends `day` to `days`, drops the oldest past kMostDays, and stores the list.
    static void Append(std::vector<DayResult>& days, const DayResult& day);
    // The day's result from its takings and spending, each to the cent.
    static DayResult ResultOf(float takings, float spending);
};
