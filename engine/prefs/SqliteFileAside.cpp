/*
 * Renames a SQLite file and its companions to one shared timestamped name, so the set still opens
 * together. The main file goes first, and its chosen name becomes the stem for the rest.
 */
#include "engine/prefs/SqliteFileAside.h"

#include <array>
#include <chrono>
#include <ctime>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &utc);
    return std::string(text.data(), length);
}

// Appends with += because / would add a directory separator: prefs.db and -wal give prefs.db-wal.
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

}  // namespace

std::optional<fs::path> MoveSqliteFileAside(const fs::path& file, std::string& why) {
    static constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};
    const std::string stamp = ".broken-" + UtcStamp();
    fs::path target = WithSuffix(file, stamp);
    std::error_code error;
    // A rename can silently replace an existing target, so a second move within the same second
    // tries "-2", then "-3". symlink_status also counts a dangling link as taken.
    for (int n = 2; fs::exists(fs::symlink_status(target, error)); ++n) {
        target = WithSuffix(file, stamp + "-" + std::to_string(n));
    }
    fs::rename(file, target, error);
    if (error) {
        why = "cannot move " + file.string() + " aside: " + error.message();
        return std::nullopt;
    }
    for (std::string_view companion : kCompanions) {
        const fs::path from = WithSuffix(file, companion);
        // Companions exist only in some journal modes, so a missing one is no failure.
        if (!fs::exists(fs::symlink_status(from, error))) continue;
        // A log left beside the fresh file would be replayed into it.
        fs::rename(from, WithSuffix(target, companion), error);
        if (error) {
            why = "cannot move " + from.string() + " aside: " + error.message();
            return std::nullopt;
        }
    }
    return target;
}


}  // namespace engine
