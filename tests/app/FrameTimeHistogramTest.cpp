/*
 * Checks that percentiles read from binned frame times stay within one bin of the sorted times,
 * and what out-of-range and absent frames give.
 */
#include <gtest/gtest.h>

#include "app/FrameTimeHistogram.h"

namespace app {
namespace {

constexpr double kBin = FrameTimeHistogram::kBinMilliseconds;

TEST(FrameTimeHistogramTest, ReadsPercentilesToTheBinAsTheSortedTimesWould) {
    // 1 ms to 100 ms, shuffled: the frame at index fraction x 99 of the sorted times.
    FrameTimeHistogram histogram;
    // 37 shares no factor with 100, so each whole time comes once: i = 1 adds 38, i = 2 adds 75.
    for (int i = 0; i < 100; ++i) histogram.Add(static_cast<double>((i * 37) % 100 + 1));
    struct Case {
        double fraction;
        double expected;
    };
    for (const Case& c : {Case{0.0, 1.0}, Case{0.5, 50.0}, Case{0.99, 99.0}, Case{1.0, 100.0}}) {
        EXPECT_NEAR(histogram.Percentile(c.fraction), c.expected, kBin) << "at " << c.fraction;
    }
    EXPECT_EQ(histogram.count(), 100);
}

TEST(FrameTimeHistogramTest, FramesBeyondTheRangeReadAsTheLongestAndNoFramesAsZero) {
    FrameTimeHistogram histogram;
    EXPECT_EQ(histogram.Percentile(0.5), 0.0);
    histogram.Add(-1.0);
    histogram.Add(2.0);
    histogram.Add(900.0);
    histogram.Add(4000.0);
    EXPECT_NEAR(histogram.Percentile(0.0), 0.0, kBin) << "a negative time counts as none";
    EXPECT_EQ(histogram.Percentile(1.0), 4000.0);
    // 0.67 x 3 gives index 2.01, the 900 ms frame, which reads as the longest time.
    EXPECT_EQ(histogram.Percentile(0.67), 4000.0) << "both long frames share the last bin";
}

}  // namespace
}  // namespace app
