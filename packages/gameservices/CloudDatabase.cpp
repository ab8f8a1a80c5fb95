#include "packages/gameservices/CloudDatabase.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace gameservices {
namespace {

constexpr int kSchemaVersion = 1;

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS scores (
    player TEXT NOT NULL, leaderboard TEXT NOT NULL, score INTEGER NOT NULL, updated_ms INTEGER NOT NULL,
    PRIMARY KEY (player, leaderboard));
CREATE TABLE IF NOT EXISTS achievements (
    player TEXT NOT NULL, achievement TEXT NOT NULL, progress REAL NOT NULL,
    unlocked INTEGER NOT NULL CHECK (unlocked IN (0, 1)), updated_ms INTEGER NOT NULL,
    PRIMARY KEY (player, achievement));
CREATE TABLE IF NOT EXISTS saved_games (
    player TEXT NOT NULL, name TEXT NOT NULL, data BLOB NOT NULL, description TEXT NOT NULL,
    cover BLOB, played_ms INTEGER NOT NULL, modified_ms INTEGER NOT NULL, version INTEGER NOT NULL,
    PRIMARY KEY (player, name));
)sql";

// One prepared statement; finalised when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            engine::Log::PlatformError(std::string("cloud: cannot prepare a statement: ") +
                                       sqlite3_errmsg(db));
            stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return stmt != nullptr; }
    Statement& Bind(int index, const std::string& text) {
        Check(sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(stmt, index, value));
        return *this;
    }
    Statement& Bind(int index, double value) {
        Check(sqlite3_bind_double(stmt, index, value));
        return *this;
    }
    Statement& Bind(int index, const std::vector<std::uint8_t>& bytes) {
        // A zero-length blob must still be a blob, not NULL: data is NOT NULL.
        Check(sqlite3_bind_blob(stmt, index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                                static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& BindNull(int index) {
        Check(sqlite3_bind_null(stmt, index));
        return *this;
    }
    // True while a row is ready; Done() tells a finished statement from a failed one.
    bool Step() {
        if (!stmt || !bound) return false;
        result = sqlite3_step(stmt);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            engine::Log::PlatformError(std::string("cloud: statement failed: ") + sqlite3_errmsg(db));
        return result == SQLITE_ROW;
    }
    bool Run() {
        Step();
        return result == SQLITE_DONE;
    }
    bool Done() const { return result == SQLITE_DONE; }

    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(stmt, column);
        return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, column))
                    : "";
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt, column); }
    double Real(int column) const { return sqlite3_column_double(stmt, column); }
    std::vector<std::uint8_t> Blob(int column) const {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, column));
        return bytes ? std::vector<std::uint8_t>(bytes, bytes + sqlite3_column_bytes(stmt, column))
                     : std::vector<std::uint8_t>{};
    }

private:
    void Check(int rc) { bound = bound && rc == SQLITE_OK; }

    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
    bool bound = true;
    int result = SQLITE_ERROR;
};

// BEGIN IMMEDIATE takes the write lock at once, so two devices committing together wait for each other
// (busy timeout) instead of failing halfway.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : db(db) {
        open = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Transaction() {
        if (open) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    bool IsOpen() const { return open; }
    // On failure the transaction stays open and is rolled back when it goes out of scope.
    bool Commit() {
        if (!open || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        open = false;
        return true;
    }

private:
    sqlite3* db;
    bool open = false;
};

std::string FilePath(const std::string& cloudDir) {
    return (std::filesystem::path(cloudDir) / CloudDatabase::kFileName).string();
}

StoredGame ReadGame(const Statement& row) {
    return StoredGame{row.Text(0), row.Blob(1), row.Text(2), row.Int(3), row.Int(4), row.Int(5)};
}

}  // namespace

std::unique_ptr<CloudDatabase> CloudDatabase::Open(const std::string& cloudDir) {
    std::error_code ec;
    if (!std::filesystem::exists(cloudDir, ec)) {
        std::filesystem::create_directories(cloudDir, ec);
        if (!ec) std::filesystem::permissions(cloudDir, std::filesystem::perms::owner_all, ec);
        if (ec) {
            engine::Log::PlatformError("cloud: cannot create the folder " + cloudDir + ": " + ec.message());
            return nullptr;
        }
    }
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(FilePath(cloudDir).c_str(), &handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<CloudDatabase> cloud(new CloudDatabase(handle));
    if (rc != SQLITE_OK || !cloud->CreateSchema()) {
        engine::Log::PlatformError("cloud: cannot open " + FilePath(cloudDir) + ": " +
                                   (handle ? sqlite3_errmsg(handle) : "out of memory"));
        return nullptr;
    }
    return cloud;
}

std::optional<CloudContents> CloudDatabase::ReadContents(const std::string& cloudDir) {
    std::error_code ec;
    if (!std::filesystem::exists(FilePath(cloudDir), ec)) return CloudContents{};
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(FilePath(cloudDir).c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<CloudDatabase> cloud(new CloudDatabase(handle));
    if (rc != SQLITE_OK) return std::nullopt;
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    return cloud->Contents();
}

CloudDatabase::~CloudDatabase() {
    sqlite3_close(db);
}

bool CloudDatabase::Execute(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    engine::Log::PlatformError(std::string("cloud: ") + sqlite3_errmsg(db));
    return false;
}

bool CloudDatabase::CreateSchema() {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (!Execute("PRAGMA journal_mode=WAL") || !Execute("PRAGMA synchronous=NORMAL")) return false;
    Transaction transaction(db);
    if (!transaction.IsOpen() || !Execute(kSchema)) return false;
    Statement version(db, "PRAGMA user_version");
    if (!version.Step()) return false;
    if (version.Int(0) > kSchemaVersion) {
        engine::Log::PlatformError("cloud: the cloud file is from a newer version of the game");
        return false;
    }
    // PRAGMA takes no bound value; the number is our own constant.
    if (!Execute(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str())) return false;
    return transaction.Commit();
}

bool CloudDatabase::SubmitScore(const std::string& player, const std::string& leaderboard, std::int64_t score,
                                std::int64_t nowMs) {
    Statement upsert(db,
                     "INSERT INTO scores (player, leaderboard, score, updated_ms) VALUES (?1, ?2, ?3, ?4) "
                     "ON CONFLICT (player, leaderboard) DO UPDATE SET score = excluded.score, "
                     "updated_ms = excluded.updated_ms WHERE excluded.score > scores.score");
    return upsert.Bind(1, player).Bind(2, leaderboard).Bind(3, score).Bind(4, nowMs).Run();
}

bool CloudDatabase::ReportProgress(const std::string& player, const std::string& achievement, double progress,
                                   bool unlocked, std::int64_t nowMs) {
    Statement upsert(
        db,
        "INSERT INTO achievements (player, achievement, progress, unlocked, updated_ms) "
        "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (player, achievement) DO UPDATE SET "
        "progress = max(progress, excluded.progress), unlocked = max(unlocked, excluded.unlocked), "
        "updated_ms = excluded.updated_ms");
    return upsert.Bind(1, player)
        .Bind(2, achievement)
        .Bind(3, progress)
        .Bind(4, std::int64_t{unlocked ? 1 : 0})
        .Bind(5, nowMs)
        .Run();
}

std::optional<StoredGame> CloudDatabase::LoadGame(const std::string& player, const std::string& name) {
    Statement select(db,
                     "SELECT name, data, description, played_ms, modified_ms, version FROM saved_games "
                     "WHERE player = ?1 AND name = ?2");
    select.Bind(1, player).Bind(2, name);
    if (select.Step()) return ReadGame(select);
    return std::nullopt;
}

std::optional<StoredGame> CloudDatabase::OpenSavedGame(const std::string& player, const std::string& name) {
    Transaction transaction(db);
    if (!transaction.IsOpen()) return std::nullopt;
    Statement create(db,
                     "INSERT OR IGNORE INTO saved_games (player, name, data, description, cover, played_ms, "
                     "modified_ms, version) VALUES (?1, ?2, ?3, '', NULL, 0, 0, 0)");
    if (!create.Bind(1, player).Bind(2, name).Bind(3, std::vector<std::uint8_t>{}).Run()) return std::nullopt;
    auto game = LoadGame(player, name);
    if (!game || !transaction.Commit()) return std::nullopt;
    return game;
}

std::optional<StoredGame> CloudDatabase::CommitSavedGame(const SavedGameCommit& commit) {
    Transaction transaction(db);
    if (!transaction.IsOpen()) return std::nullopt;
    const auto current = LoadGame(commit.player, commit.name);
    const std::int64_t played =
        commit.update.playedTime ? commit.update.playedTime->count() : commit.basePlayedMs;
    // No current row: another device cannot delete one, so only a damaged cloud gets here; the commit
    // then simply writes the game anew.
    bool incomingWins = !current || current->version == commit.baseVersion;
    if (!incomingWins) {
        incomingWins = commit.strategy == ConflictResolutionStrategy::UseMostRecentlySaved ||
                       played >= current->playedMs;
        engine::Log::Info("cloud: conflict on saved game " + commit.name + ", kept the " +
                          (incomingWins ? "incoming" : "stored") + " version");
    }
    if (incomingWins) {
        Statement write(
            db,
            "INSERT INTO saved_games (player, name, data, description, cover, played_ms, modified_ms, "
            "version) VALUES (?1, ?2, ?3, coalesce(?4, ''), ?5, ?6, ?7, ?8) "
            "ON CONFLICT (player, name) DO UPDATE SET data = excluded.data, "
            "description = coalesce(?4, description), cover = coalesce(?5, cover), "
            "played_ms = excluded.played_ms, modified_ms = excluded.modified_ms, "
            "version = excluded.version");
        write.Bind(1, commit.player).Bind(2, commit.name).Bind(3, commit.data);
        if (commit.update.description) {
            write.Bind(4, *commit.update.description);
        } else {
            write.BindNull(4);
        }
        if (commit.update.coverImage) {
            write.Bind(5, *commit.update.coverImage);
        } else {
            write.BindNull(5);
        }
        write.Bind(6, played).Bind(7, commit.nowMs).Bind(8, (current ? current->version : 0) + 1);
        if (!write.Run()) return std::nullopt;
    }
    auto stored = LoadGame(commit.player, commit.name);
    if (!stored || !transaction.Commit()) return std::nullopt;
    return stored;
}

std::optional<CloudContents> CloudDatabase::Contents() {
    CloudContents contents;
    Statement scores(
        db, "SELECT player, leaderboard, score, updated_ms FROM scores ORDER BY player, leaderboard");
    while (scores.Step())
        contents.scores.push_back({scores.Text(0), scores.Text(1), scores.Int(2), scores.Int(3)});
    Statement achievements(db,
                           "SELECT player, achievement, progress, unlocked, updated_ms FROM achievements "
                           "ORDER BY player, achievement");
    while (achievements.Step()) {
        contents.achievements.push_back({achievements.Text(0), achievements.Text(1), achievements.Real(2),
                                         achievements.Int(3) != 0, achievements.Int(4)});
    }
    Statement games(db,
                    "SELECT player, name, description, length(data), played_ms, modified_ms, data "
                    "FROM saved_games ORDER BY player, name");
    while (games.Step()) {
        contents.savedGames.push_back({games.Text(0), games.Text(1), games.Text(2), games.Int(3),
                                       games.Int(4), games.Int(5), games.Blob(6)});
    }
    if (!scores.Done() || !achievements.Done() || !games.Done()) return std::nullopt;
    return contents;
}

}  // namespace gameservices
