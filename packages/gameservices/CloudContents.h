#pragma once
// Everything the emulated cloud holds, as read by `safar cloud show` and the desktop's service screens.

#include <cstdint>
#include <string>
#include <vector>

namespace gameservices {

struct ScoreRow {
    std::string player;
    std::string leaderboard;
    std::int64_t score = 0;  // the best one posted
    std::int64_t updatedMs = 0;
};

struct AchievementRow {
    std::string player;
    std::string achievement;
    double progress = 0.0;  // the highest reported, 0 to 100
    bool unlocked = false;
    std::int64_t updatedMs = 0;
};

struct SavedGameRow {
    std::string player;
    std::string name;
    std::string description;
    std::int64_t sizeBytes = 0;
    std::int64_t playedMs = 0;
    std::int64_t modifiedMs = 0;     // 0: opened but never committed
    std::vector<std::uint8_t> data;  // as committed; a report shows it when it is text
};

// Rows sorted by player, then by id or name.
struct CloudContents {
    std::vector<ScoreRow> scores;
    std::vector<AchievementRow> achievements;
    std::vector<SavedGameRow> savedGames;
};

}  // namespace gameservices
