/*
 * Counts frame times in bins and adds the counts up to find a percentile.
 */
#include "app/FrameTimeHistogram.h"

#include <algorithm>

namespace app {

void FrameTimeHistogram::Add(double milliseconds) {
    // Negative times land in the first bin, times past the range in the last.
    const double clamped = std::clamp(milliseconds / kBinMilliseconds, 0.0, static_cast<double>(kBins - 1));
    ++bins_[static_cast<std::size_t>(clamped)];
    ++count_;
    longest_ = std::max(longest_, milliseconds);
}

double FrameTimeHistogram::Percentile(double fraction) const {
    if (count_ == 0) return 0.0;
    // Rounded down: 0.99 of 100 frames is 98.01, so rank 98.
    const auto rank = static_cast<long>(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(count_ - 1));
    long seen = 0;
    for (std::size_t bin = 0; bin + 1 < kBins; ++bin) {
        seen += bins_[bin];
        if (seen > rank) return (static_cast<double>(bin) + 0.5) * kBinMilliseconds;
    }
    return longest_;
}

}  // namespace app
