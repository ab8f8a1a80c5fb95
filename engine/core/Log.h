#pragma once
// The debug log. Game lines go through Info/Warning/Error and stop for the rest of the run once the
// log is switched off; the engine's own reports of platform failures use PlatformError and are
// always written. Every written line is kept in memory (the last kKeptLines) so tests can read it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// "Info", "Warning" or "Error", as the lines of safar.log begin.
const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static constexpr std::size_t kKeptLines = 10000;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // Written even while the log is switched off: a damaged store moved aside, a failed device.
    static void PlatformError(std::string_view text);
    // An information line written even while the log is switched off: what became of the player's
    // saved progress (a cloud copy kept, merged or applied; a backup written).
    static void Notice(std::string_view text);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Also append every written line to this file (the data folder's safar.log); empty closes it.
    static bool OpenFile(const std::string& path);
    // Echo lines to stderr; by default only when stderr is a terminal.
    static void SetEchoToStderr(bool echo);

    static const std::vector<LogLine>& Lines();
    static bool Contains(std::string_view text);  // a kept line equal to text
    // Forgets the kept lines and switches the log back on; for a fresh engine or test.
    static void Reset();

private:
    static void Write(LogLevel level, std::string_view text, bool always);
};

}  // namespace engine
