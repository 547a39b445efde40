/*
 * Both levels funnel through Write, which echoes a line to stderr while the echo is on and then
 * appends it to one in-memory list. Captured, Contains and Clear work on that same list, so they
 * see lines whether or not they were echoed.
 */
#include "runtime/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace rt {
namespace {

std::vector<LogLine>& Capture() {
    static std::vector<LogLine> lines;
    return lines;
}

bool& Echo() {
    static bool echo = true;
    return echo;
}

void Write(LogLevel level, std::string_view text) {
    if (Echo()) {
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
    }
    auto& lines = Capture();
    // At 10000 lines the oldest 5000 go at once, so the rest are shifted once per 5000 writes and
    // not on every write.
    if (lines.size() >= Log::kCaptureLimit) lines.erase(lines.begin(), lines.begin() + lines.size() / 2);
    lines.push_back({level, std::string(text)});
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
const std::vector<LogLine>& Log::Captured() {
    return Capture();
}
void Log::Clear() {
    Capture().clear();
}
void Log::SetEchoToStderr(bool echo) {
    Echo() = echo;
}

bool Log::Contains(std::string_view fragment, LogLevel level) {
    for (const auto& line : Capture()) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

const char* ToString(LogLevel level) {
    return level == LogLevel::Info ? "info" : "error";
}

std::string Log::Excerpt(std::string_view text) {
    std::string excerpt(text.substr(0, kExcerptLength));
    // Taking unsigned char keeps UTF-8 bytes of 0x80 and up from comparing as negative and turning
    // into '?'.
    std::replace_if(
        excerpt.begin(), excerpt.end(), [](unsigned char c) { return c < ' ' || c == 0x7f; }, '?');
    if (text.size() > kExcerptLength) excerpt += "... (" + std::to_string(text.size()) + " characters)";
    return excerpt;
}

}  // namespace rt
