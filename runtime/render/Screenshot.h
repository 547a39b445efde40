#pragma once
// PNG screenshots of the frame being drawn.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/Result.h"

namespace rt {

class Screenshot {
public:
    // Reads the `width` x `height` frame drawn so far (before it is presented) and writes it as a PNG.
    static Status Capture(const std::string& path, int width, int height);
    // Writes RGBA pixels whose rows run bottom to top, as GL reads them, as an RGB PNG top to bottom.
    static Status WritePng(const std::string& path, int width, int height,
                           const std::vector<std::uint8_t>& rgbaBottomUp);
    // "screenshot-20250131-142501-123.png": the local date, time and milliseconds.
    static std::string TimestampedName();
};

}  // namespace rt
