/*
 * Sends log lines to memory, stderr and an optional file, all from one shared LogState. The public
 * writing calls differ only in the level and the always flag they pass to Write, which filters,
 * stores and prints under a single lock. Lines dropped by the switch reach none of the three
 * outputs.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;  // PlatformError may come from a worker thread
    bool enabled = true;
    bool echo = isatty(STDERR_FILENO) != 0;
    std::FILE* file = nullptr;
    std::vector<LogLine> lines;
};

LogState& State() {
    // Built on the first call, so logging works even during static initialisation elsewhere.
    static LogState state;
    return state;
}


}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "Info";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text, false);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text, false);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text, false);
}
void Log::PlatformError(std::string_view text) {
    Write(LogLevel::Error, text, true);
}

void Log::Notice(std::string_view text) {
    Write(LogLevel::Info, text, true);
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool Log::IsEnabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // Cleared before the new open, so an empty path leaves file output off and returns true, while
    // a failed open leaves it off and returns false.
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

const std::vector<LogLine>& Log::Lines() {
    return State().lines;
}

bool Log::Contains(std::string_view text) {
    const auto& lines = State().lines;
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; });
}

// The echo setting and the open file stay as they were.
void Log::Reset() {
    std::lock_guard lock(State().mutex);
    State().lines.clear();
    State().enabled = true;
}

void Log::Write(LogLevel level, std::string_view text, bool always) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.enabled && !always) return;
    // Drops the older half at once, so the costly shift at the front is rare: at 10000 lines the
    // first 5000 go, and this line becomes number 5001.
    if (s.lines.size() >= kKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kKeptLines / 2);
    s.lines.push_back({level, std::string(text)});
    // The explicit length is needed because a string_view need not end in a null character.
    if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(text.size()), text.data());
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", LogLevelName(level), int(text.size()), text.data());
        // Flushed after each line, so lines already written survive a crash of the program.
        std::fflush(s.file);
    }
}

}  // namespace engine
