/*
 * Reads the current frame back from GL, turns it upright and saves it as a PNG. Capture checks the
 * size, reads RGBA bytes and hands them to WritePng, which flips the rows, drops alpha and
 * encodes. Failures come back as a Status that carries the path. No state is kept between calls,
 * and only Capture touches GL.
 */
#include "runtime/render/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace rt {

Status Screenshot::Capture(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return Status::Failure("screenshot " + path + ": the window has no area");
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows must be packed without padding: an alignment of 8 set by other code would pad rows of
    // odd width past the end of the buffer sized above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        return Status::Failure("screenshot " + path + ": reading the frame raised GL error " +
                               std::to_string(error));
    }
    return WritePng(path, width, height, pixels);
}

Status Screenshot::WritePng(const std::string& path, int width, int height,
                            const std::vector<std::uint8_t>& rgbaBottomUp) {
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    // The sign tests come before the product, so a negative size, huge once cast, is refused
    // without being multiplied.
    if (width <= 0 || height <= 0 || rgbaBottomUp.size() != w * h * 4) {
        return Status::Failure("screenshot " + path + ": the pixels do not match " + std::to_string(width) +
                               "x" + std::to_string(height));
    }
    std::vector<std::uint8_t> rgb(w * h * 3);
    for (std::size_t row = 0; row < h; ++row) {
        // GL's first row is the bottom one and the PNG's is the top: with h = 3, output row 0
        // reads input row 2.
        const std::uint8_t* from = rgbaBottomUp.data() + (h - 1 - row) * w * 4;
        std::uint8_t* to = rgb.data() + row * w * 3;
        for (std::size_t x = 0; x < w; ++x) {
            to[x * 3] = from[x * 4];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 2];
        }
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        return Status::Failure("screenshot " + path + ": the file cannot be written");
    }
    return Status::Ok();
}

std::string Screenshot::TimestampedName() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder within the second, 0 to 999, tells apart shots taken in the same second.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "screenshot-%04d%02d%02d-%02d%02d%02d-%03d.png", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    return text;
}

}  // namespace rt
