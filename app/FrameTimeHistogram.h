#pragma once
// Frame times counted in fixed bins, so that a run of any length keeps the same small memory: bins of
// kBinMilliseconds up to kRangeMilliseconds, and one more for the frames beyond. Percentiles come out to
// the middle of their bin (the longest frame itself for the last one).

#include <cstdint>
#include <vector>

namespace app {

class FrameTimeHistogram {
public:
    static constexpr double kBinMilliseconds = 0.01;
    static constexpr double kRangeMilliseconds = 250.0;

    void Add(double milliseconds);
    long count() const { return count_; }
    // The frame time at `fraction` (0 to 1) of the frames in order, as the frame at index
    // fraction x (count - 1) of the sorted times; 0 without frames.
    double Percentile(double fraction) const;

private:
    static constexpr std::size_t kBins = static_cast<std::size_t>(kRangeMilliseconds / kBinMilliseconds) + 1;

    std::vector<std::uint32_t> bins_ = std::vector<std::uint32_t>(kBins, 0);
    long count_ = 0;
    double longest_ = 0.0;
};

}  // namespace app
