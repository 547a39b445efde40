#pragma once
// The result of one store day, in coins to the cent: what the sales took, what was spent on stock and fast
// deliveries, and the profit (takings less spending). Saved in the list of past days under "DayHistory":
// {"target":[{"takings":120.5,"spending":75,"profit":45.5}]}, the keys in this order.

struct DayResult {
    float takings = 0;
    float spending = 0;
    float profit = 0;

    template <class V>
    void Fields(V& v) {
        v("takings", takings);
        v("spending", spending);
        v("profit", profit);
    }
    bool operator==(const DayResult&) const = default;
};
