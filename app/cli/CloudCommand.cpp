/*
 * Reads the cloud's contents in one call and writes them to a stream as three text tables. Show
 * does the reading and turns the outcome into an exit code, while Print formats contents that are
 * already in memory and does not touch the disk. Each table is filled row by row in the order the
 * rows come, and PrintSection then puts the title and the row count above it. The small helpers
 * each turn one field into the text of one cell.
 */
#include "app/cli/CloudCommand.h"

#include "app/cli/TextTable.h"
#include "packages/gameservices/CloudDatabase.h"

#include <cstdio>
#include <string>

namespace game {
namespace {

using gameservices::CloudContents;

constexpr std::string_view kIndent = "  ";

void PrintSection(std::ostream& out, const char* title, std::size_t count, const TextTable& table) {
    out << title << " (" << count << ")\n";
    if (table.IsEmpty()) {
        out << kIndent << "(none)\n";
        return;
    }
    table.Print(out, kIndent);
}

// %g keeps six significant digits and drops trailing zeros: 50.0 gives "50%", 12.5 gives "12.5%"
// and 33.33333333 gives "33.3333%".
std::string Percent(double progress) {
    char text[32];
    std::snprintf(text, sizeof text, "%g%%", progress);
    return text;
}

// Played time as h:mm:ss.
std::string Duration(std::int64_t ms) {
    // Integer division drops the part below a second, and hours do not wrap into days: 3,725,999
    // ms is 3725 s and prints as 1:02:05, while 100 hours print as 100:00:00.
    const std::int64_t seconds = ms / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::string SavedText(const std::vector<std::uint8_t>& data) {
    if (data.empty()) return "(empty)";
    // The view borrows the bytes without a copy and takes its length from the vector, so a zero
    // byte does not cut the text short before the check.
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    if (!TextTable::IsPrintable(text)) return "(not text)";
    return std::string(text);
}

// An empty cell reads as "-", so that the columns stay visible.
std::string Cell(const std::string& text) {
    return text.empty() ? "-" : TextTable::Printable(text);
}

}  // namespace

int CloudCommand::Show(const std::filesystem::path& cloudDir, std::ostream& out, std::ostream& err) {
    const std::optional<CloudContents> contents =
        gameservices::CloudDatabase::ReadContents(cloudDir.string());
    if (!contents) {
        err << "safar: cannot read the cloud in " << cloudDir.string() << '\n';
        return 1;
    }
    Print(*contents, out);
    out.flush();
    // The stream is tested after the flush, so a write that fails only when the buffer is emptied
    // also gives exit code 1.
    return out ? 0 : 1;
}

void CloudCommand::Print(const CloudContents& contents, std::ostream& out) {
    TextTable scores({"PLAYER", "LEADERBOARD", "SCORE", "UPDATED"});
    for (const auto& row : contents.scores) {
        scores.AddRow({Cell(row.player), Cell(row.leaderboard), std::to_string(row.score),
                       TextTable::UtcTime(row.updatedMs)});
    }
    PrintSection(out, "Leaderboard scores", contents.scores.size(), scores);

    TextTable achievements({"PLAYER", "ACHIEVEMENT", "PROGRESS", "UNLOCKED", "UPDATED"});
    for (const auto& row : contents.achievements) {
        achievements.AddRow({Cell(row.player), Cell(row.achievement), Percent(row.progress),
                             row.unlocked ? "yes" : "no", TextTable::UtcTime(row.updatedMs)});
    }
    PrintSection(out, "Achievements", contents.achievements.size(), achievements);

    TextTable games({"PLAYER", "NAME", "BYTES", "PLAYED", "MODIFIED", "DESCRIPTION", "TEXT"});
    for (const auto& row : contents.savedGames) {
        // A modified time of 0 is shown as "never" and not formatted as a date. BYTES comes from
        // the row's sizeBytes, not from the length of its data.
        games.AddRow({Cell(row.player), Cell(row.name), std::to_string(row.sizeBytes), Duration(row.playedMs),
                      row.modifiedMs == 0 ? "never" : TextTable::UtcTime(row.modifiedMs),
                      Cell(row.description), SavedText(row.data)});
    }
    PrintSection(out, "Saved games", contents.savedGames.size(), games);
}

}  // namespace game
