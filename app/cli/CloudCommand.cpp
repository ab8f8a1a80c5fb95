/*
 * Reads the emulated cloud once and prints it as three tables in a fixed order, then, given a data
 * folder, compares the saved games with the profile on this device. Show drives both halves and
 * turns a failed read or a failed write into exit code 1. Print needs nothing but the contents,
 * while PrintDevice opens the profile for reading and asks DecideCloudSave how it relates to each
 * saved game that parses as a record.
 */
#include "app/cli/CloudCommand.h"

#include "app/cli/DataSession.h"
#include "app/cli/TextTable.h"
#include "engine/prefs/PrefStore.h"
#include "game/flow/CloudSaveMerge.h"
#include "game/flow/CloudSaveRecord.h"
#include "game/flow/CloudSaveSync.h"
#include "game/flow/GeneralManager.h"
#include "packages/gameservices/CloudDatabase.h"

#include <cstdio>
#include <memory>
#include <string>

namespace game {
namespace {

using gameservices::CloudContents;

constexpr std::string_view kIndent = "  ";

// The title and count come out even for an empty table, where "(none)" stands in for the column
// headings as well as the rows.
void PrintSection(std::ostream& out, const char* title, std::size_t count, const TextTable& table) {
    out << title << " (" << count << ")\n";
    if (table.IsEmpty()) {
        out << kIndent << "(none)\n";
        return;
    }
    table.Print(out, kIndent);
}

// %g drops trailing zeros and keeps six significant digits: 50.0 gives "50%" and 33.3333333 gives
// "33.3333%".
std::string Percent(double progress) {
    char text[32];
    std::snprintf(text, sizeof text, "%g%%", progress);
    return text;
}

// Played time as h:mm:ss.
std::string Duration(std::int64_t ms) {
    // The part below a second is dropped and hours do not wrap at a day: 3,725,900 ms is 3725 s,
    // so 1 hour, 62 % 60 = 2 minutes and 5 seconds, printed "1:02:05".
    const std::int64_t seconds = ms / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// The bytes carry no terminating zero, so the view takes its length from the vector. One
// unprintable byte is enough to replace the whole text with a note.
std::string SavedText(const std::vector<std::uint8_t>& data) {
    if (data.empty()) return "(empty)";
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    if (!TextTable::IsPrintable(text)) return "(not text)";
    return std::string(text);
}

// An empty cell reads as "-", so that the columns stay visible.
std::string Cell(const std::string& text) {
    return text.empty() ? "-" : TextTable::Printable(text);
}

}  // namespace

int CloudCommand::Show(const std::filesystem::path& cloudDir, const std::filesystem::path& dataFolder,
                       std::ostream& out, std::ostream& err) {
    const std::optional<CloudContents> contents =
        gameservices::CloudDatabase::ReadContents(cloudDir.string());
    if (!contents) {
        err << "safar: cannot read the cloud in " << cloudDir.string() << '\n';
        return 1;
    }
    Print(*contents, out);
    if (!dataFolder.empty()) PrintDevice(*contents, dataFolder, out);
    // Flushing first makes a write error still waiting in the buffer, such as a full disk, show in
    // the stream's state before the exit code is taken from it.
    out.flush();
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
        // A modification time of 0 means none was recorded, and would otherwise print as a date in
        // 1970.
        games.AddRow({Cell(row.player), Cell(row.name), std::to_string(row.sizeBytes), Duration(row.playedMs),
                      row.modifiedMs == 0 ? "never" : TextTable::UtcTime(row.modifiedMs),
                      Cell(row.description), SavedText(row.data)});
    }
    PrintSection(out, "Saved games", contents.savedGames.size(), games);
}

void CloudCommand::PrintDevice(const CloudContents& contents, const std::filesystem::path& dataFolder,
                               std::ostream& out) {
    std::error_code code;
    // With an error code, exists returns false instead of throwing, so a folder that cannot be
    // examined leaves the section out just as one without a profile does.
    if (!std::filesystem::exists(dataFolder / engine::SqlitePrefStore::kFileName, code)) return;
    std::string error;
    const std::unique_ptr<DataSession> session = DataSession::OpenForReading(dataFolder, error);
    // The title goes out before the session is checked, so that a failure to open reads as an
    // indented line under it.
    out << "This device (" << dataFolder.string() << ")\n";
    if (!session) {
        out << kIndent << TextTable::Printable(error) << '\n';
        return;
    }
    const engine::PrefStore& store = engine::PrefStore::Current();
    const auto stored = [&store](std::string_view key) {
        const std::string text = store.GetString(key);
        return text.empty() ? std::string("never") : TextTable::Printable(text);
    };
    out << kIndent << "last decision on a fetched copy: " << stored(CloudSaveSync::kLastDecisionKey) << '\n';
    out << kIndent << "last cloud write: " << stored(CloudSaveSync::kLastWriteKey) << '\n';
    const CloudSaveRecord local = GeneralManager::ProfileRecord();
    // Saved games of all players are compared with the one local profile, which is why the verdict
    // names the player.
    for (const auto& game : contents.savedGames) {
        const std::string text(game.data.begin(), game.data.end());
        const std::optional<CloudSaveRecord> copy = ParseCloudSaveRecord(text);
        if (!copy) continue;
        // Asked this way, Replace means the copy is ahead and Merge means each side is. Any other
        // answer leaves open whether the local profile is ahead or equal, so the question is put
        // again with the sides swapped: Replace then means the local profile is ahead.
        const CloudSaveOutcome outcome = DecideCloudSave(local, *copy);
        const CloudSaveOutcome reverse = DecideCloudSave(*copy, local);
        const char* verdict = outcome.decision == CloudSaveDecision::Replace ? "older than"
                              : outcome.decision == CloudSaveDecision::Merge ? "each ahead on something against"
                              : reverse.decision == CloudSaveDecision::Replace ? "newer than"
                                                                               : "the same progress as";
        // The reason printed is that of the first question, with the local profile as the local
        // side, even where the verdict came from the swapped one.
        out << kIndent << "the local profile is " << verdict << " the cloud copy of " << Cell(game.player) << " ("
            << outcome.reason << ")\n";
    }
}

}  // namespace game
