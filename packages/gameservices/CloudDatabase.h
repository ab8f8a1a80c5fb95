#pragma once
// The emulated games-service cloud: one SQLite file, <cloud folder>/cloud.db, holding every player's
// best leaderboard scores, achievements and saved games. Several processes (devices) may share it:
// WAL mode and a busy timeout let them take turns. Every statement is prepared and bound.
//
// One connection belongs to one thread; the client opens its own on its worker thread.

#include "engine/prefs/SqliteDatabase.h"
#include "packages/gameservices/CloudContents.h"
#include "packages/gameservices/SavedGameMetadata.h"
#include "packages/gameservices/ServiceTypes.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gameservices {

struct StoredGame {
    std::string name;
    std::vector<std::uint8_t> data;
    std::string description;
    std::int64_t playedMs = 0;
    std::int64_t modifiedMs = 0;
    std::int64_t version = 0;  // grows by one with every commit; tells a stale commit from a fresh one
};

struct SavedGameCommit {
    std::string player;
    std::string name;
    std::int64_t baseVersion = 0;  // the version the device opened
    std::int64_t basePlayedMs = 0;
    ConflictResolutionStrategy strategy = ConflictResolutionStrategy::UseLongestPlaytime;
    std::vector<std::uint8_t> data;
    SavedGameMetadataUpdate update;
    std::int64_t nowMs = 0;
};

class CloudDatabase {
public:
    static constexpr const char* kFileName = "cloud.db";
    static constexpr int kBusyTimeoutMs = 5000;

    // Creates the folder (mode 0700) and the file when missing. Null, with a log line, when it cannot.
    static std::unique_ptr<CloudDatabase> Open(const std::string& cloudDir);
    // Read-only, for reports. A cloud folder without a file reads as empty; nullopt when the file
    // exists but cannot be read.
    static std::optional<CloudContents> ReadContents(const std::string& cloudDir);

    ~CloudDatabase();
    CloudDatabase(const CloudDatabase&) = delete;
    CloudDatabase& operator=(const CloudDatabase&) = delete;

    // Keeps the higher of the stored and the posted score.
    bool SubmitScore(const std::string& player, const std::string& leaderboard, std::int64_t score,
                     std::int64_t nowMs);
    // Keeps the highest progress; once unlocked, stays unlocked.
    bool ReportProgress(const std::string& player, const std::string& achievement, double progress,
                        bool unlocked, std::int64_t nowMs);
    // Opening a name that does not exist yet creates an empty saved game, as the service does. Only the
    // first readLimit bytes of the data are read.
    std::optional<StoredGame> OpenSavedGame(const std::string& player, const std::string& name,
                                            std::size_t readLimit = std::numeric_limits<std::size_t>::max());
    // Writes the commit, or, when another device committed since baseVersion, keeps whichever version
    // the strategy picks. Returns what the cloud holds afterwards.
    std::optional<StoredGame> CommitSavedGame(const SavedGameCommit& commit);

    std::optional<CloudContents> Contents();

private:
    CloudDatabase() = default;
    bool Execute(const char* sql);
    bool CreateSchema();
    // The row with at most the first readLimit bytes of its data, read from the file piece by piece
    // (a select would bring the whole value into memory).
    std::optional<StoredGame> LoadGame(const std::string& player, const std::string& name,
                                       std::size_t readLimit);

    engine::SqliteDatabase db;
};

}  // namespace gameservices
