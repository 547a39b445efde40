#pragma once
// Info and error lines of the game: written to stderr and kept in a capture that tests and the state dump
// read. Main thread only.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);

    // Lines written since the last Clear(), oldest first. The capture keeps at most kCaptureLimit lines and
    // drops the oldest beyond that, so a long run cannot grow it without bound.
    static const std::vector<LogLine>& Captured();
    static void Clear();
    // Whether any captured line contains `fragment` (at the given level).
    static bool Contains(std::string_view fragment, LogLevel level = LogLevel::Error);

    // A text as a log line quotes it: at most kExcerptLength characters, a longer one cut with its length
    // given, and control characters shown as '?' so that the excerpt stays on its line.
    static std::string Excerpt(std::string_view text);

    // Quiet mode keeps the capture but stops the echo to stderr (tests that provoke errors on purpose).
    static void SetEchoToStderr(bool echo);

    static constexpr std::size_t kCaptureLimit = 10000;
    static constexpr std::size_t kExcerptLength = 40;
};

const char* ToString(LogLevel level);

}  // namespace rt
