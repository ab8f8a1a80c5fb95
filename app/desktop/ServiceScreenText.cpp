/*
 * Turns the cloud's contents, as read, into a title and plain text rows for one of two screens.
 * For picks the row builder by the screen asked for; both builders walk the catalog in its order
 * and match cloud rows to it by id, so a cloud row whose id the catalog lacks is not shown.
 * Nothing is kept between calls.
 */
#include "app/desktop/ServiceScreenText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/NumberText.h"

namespace game {
namespace {

using gameservices::CatalogEntry;

std::vector<std::string> LeaderboardRows(const gameservices::CloudContents& contents,
                                         const gameservices::ServiceCatalog& catalog, const std::string& player) {
    std::vector<std::string> rows;
    for (const CatalogEntry& board : catalog.leaderboards) {
        rows.push_back(board.name);
        std::vector<gameservices::ScoreRow> scores;
        for (const auto& row : contents.scores) {
            if (row.leaderboard == board.id) scores.push_back(row);
        }
        // Highest first, and stable, so equal scores keep the cloud's order and still get
        // successive ranks: 50, 80, 80 comes out as 1. 80, 2. 80, 3. 50.
        std::stable_sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
        int rank = 0;
        for (const auto& row : scores) {
            rows.push_back("  " + std::to_string(++rank) + ".  " + row.player + (row.player == player ? " (you)" : "") +
                           "   " + engine::GroupDigits(row.score));
        }
        if (scores.empty()) rows.push_back("  No scores yet.");
    }
    return rows;
}

std::vector<std::string> AchievementRows(const gameservices::CloudContents& contents,
                                         const gameservices::ServiceCatalog& catalog, const std::string& player) {
    std::vector<std::string> rows;
    for (const CatalogEntry& achievement : catalog.achievements) {
        double progress = 0.0;
        bool unlocked = false;
        // The loop runs to the end: if the player has two rows for one achievement the later one
        // wins, and with none it shows as locked at 0 %.
        for (const auto& row : contents.achievements) {
            if (row.player != player || row.achievement != achievement.id) continue;
            progress = row.progress;
            unlocked = row.unlocked;
        }
        // Clamped before rounding, so 130 shows as 100 % and 49.5 as 50 %.
        const long percent = std::lround(std::clamp(progress, 0.0, 100.0));
        rows.push_back(std::string(unlocked ? "\u2713 " : "   ") + achievement.name + "   " +
                       (unlocked ? "unlocked" : std::to_string(percent) + " %"));
        if (!achievement.description.empty()) rows.push_back("      " + achievement.description);
    }
    return rows;
}

}  // namespace

ServiceScreenText ServiceScreenText::For(gameservices::ServiceScreen screen,
                                         const std::optional<gameservices::CloudContents>& contents,
                                         const gameservices::ServiceCatalog& catalog, const std::string& player) {
    const bool leaderboards = screen == gameservices::ServiceScreen::Leaderboards;
    ServiceScreenText text{leaderboards ? "Leaderboards" : "Achievements", {}};
    if (!contents) {
        text.rows.push_back("The service cannot be reached.");
        return text;
    }
    text.rows = leaderboards ? LeaderboardRows(*contents, catalog, player) : AchievementRows(*contents, catalog, player);
    // Empty only when the catalog lists nothing for this screen, as each entry adds at least its
    // name.
    if (text.rows.empty()) text.rows.push_back("Nothing here yet.");
    return text;
}

}  // namespace game
