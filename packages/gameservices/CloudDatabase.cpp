/*
 * Stores scores, achievements and saved games in one SQLite file that several devices may write
 * to. Open prepares the folder, the file and the schema; after that each method prepares a
 * statement, binds its values and steps it through the helpers, which log the error while the
 * method reports false or nullopt. Scores and achievements merge inside a single upsert that keeps
 * the better value. Saved games need a read, a comparison and a write, so these run in one
 * transaction, and the version stored with each game shows whether another commit came in between.
 */
#include "packages/gameservices/CloudDatabase.h"

#include "engine/core/Log.h"
#include "engine/prefs/SqliteFileAside.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <system_error>

namespace gameservices {
namespace {

// Stored in the file's user_version. A new file reads 0 there, and CreateSchema refuses a number
// above this one.
constexpr int kSchemaVersion = 1;

// Run at every open, hence IF NOT EXISTS. The composite primary keys are the conflict targets of
// the upserts below, so changing one means changing both. saved_games has to stay an ordinary
// rowid table, because LoadGame opens its blob by rowid.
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

using engine::SqliteDatabase;
using engine::SqliteStatement;

// Prepares one of our statements; an empty one (logged) when the file's schema cannot serve it.
SqliteStatement Prepare(SqliteDatabase& db, const char* sql) {
    SqliteStatement statement = db.Prepare(sql);
    if (!statement)
        engine::Log::PlatformError("cloud: cannot prepare a statement: " + db.LastError().message);
    return statement;
}

// One step; false (logged) when it failed rather than gave a row or finished.
SqliteStatement::Step StepLogged(SqliteDatabase& db, SqliteStatement& statement) {
    const SqliteStatement::Step step = statement.StepOnce();
    if (step == SqliteStatement::Step::Error)
        engine::Log::PlatformError("cloud: statement failed: " + db.LastError().message);
    return step;
}

// Runs a statement whose values were all bound (bound is false when one was refused) to its end.
bool Run(SqliteDatabase& db, SqliteStatement& statement, bool bound) {
    // A refused bind stops here without stepping, since SQLite would treat the unbound parameter
    // as NULL. Only Done counts as success, so this does not suit statements that return rows.
    return bound && StepLogged(db, statement) == SqliteStatement::Step::Done;
}

// Steps through the rows of a query; Finished() then tells a completed one from a failed one.
class Rows {
public:
    Rows(SqliteDatabase& db, const char* sql) : db(&db), statement(Prepare(db, sql)) {}
    SqliteStatement& Statement() { return statement; }
    bool Next() {
        // A statement that could not be prepared ends the loop at once, and last stays Error, so
        // Finished() reports the failure.
        if (!statement) return false;
        last = StepLogged(*db, statement);
        return last == SqliteStatement::Step::Row;
    }
    bool Finished() const { return last == SqliteStatement::Step::Done; }

private:
    SqliteDatabase* db;
    SqliteStatement statement;
    // Starts as Error so that a query never stepped does not count as finished.
    SqliteStatement::Step last = SqliteStatement::Step::Error;
};

// Copies the text, because SQLite's column memory is valid only until the statement is stepped
// again or finalised.
std::string Text(const SqliteStatement& row, int column) {
    return std::string(row.ColumnText(column));
}

// BEGIN IMMEDIATE takes the write lock at once, so two devices committing together wait for each other
// (busy timeout) instead of failing halfway.
class Transaction {
public:
    // If BEGIN fails, open stays false and the destructor has nothing to roll back. Callers check
    // IsOpen() before they write.
    explicit Transaction(SqliteDatabase& db) : db(&db) { open = db.Execute("BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (open) db->Execute("ROLLBACK");
    }
    bool IsOpen() const { return open; }
    // On failure the transaction stays open and is rolled back when it goes out of scope.
    bool Commit() {
        if (!open || !db->Execute("COMMIT")) return false;
        // Cleared only after COMMIT succeeds, which is what keeps the destructor from sending a
        // ROLLBACK.
        open = false;
        return true;
    }

private:
    SqliteDatabase* db;
    bool open = false;
};

std::string FilePath(const std::string& cloudDir) {
    return (std::filesystem::path(cloudDir) / CloudDatabase::kFileName).string();
}

}  // namespace

std::unique_ptr<CloudDatabase> CloudDatabase::Open(const std::string& cloudDir) {
    // The error_code overloads report filesystem failures here instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(cloudDir, ec)) {
        std::filesystem::create_directories(cloudDir, ec);
        // Replaces the permissions of a folder just created, leaving access to its owner alone; a
        // folder that already existed keeps the ones it has.
        if (!ec) std::filesystem::permissions(cloudDir, std::filesystem::perms::owner_all, ec);
        if (ec) {
            engine::Log::PlatformError("cloud: cannot create the folder " + cloudDir + ": " + ec.message());
            return nullptr;
        }
    }
    std::unique_ptr<CloudDatabase> cloud(new CloudDatabase());
    if (cloud->db.Open(FilePath(cloudDir)) && cloud->CreateSchema()) return cloud;
    // Copied now because the connection is destroyed below, before the message is logged.
    const engine::SqliteError error = cloud->db.LastError();
    // A file that is no database, or a damaged one, is moved aside as the profile's is, and the cloud
    // starts afresh: else every later sign-in, score and save would fail on it for good.
    if (error.code == SQLITE_NOTADB || error.code == SQLITE_CORRUPT) {
        // Closes the connection before its file is moved.
        cloud.reset();
        std::string why;
        if (const auto aside = engine::MoveSqliteFileAside(FilePath(cloudDir), why)) {
            engine::Log::PlatformError("cloud: " + FilePath(cloudDir) + " could not be read (" +
                                       error.message + "); moved aside to " + aside->string() +
                                       " and started afresh");
            // One retry on a new file. If that fails too, control falls through to the log at the
            // end, which reads the error from this new connection.
            cloud.reset(new CloudDatabase());
            if (cloud->db.Open(FilePath(cloudDir)) && cloud->CreateSchema()) return cloud;
        } else {
            engine::Log::PlatformError("cloud: " + why);
            // Returns here because cloud is null at this point and the log below would dereference
            // it.
            return nullptr;
        }
    }
    engine::Log::PlatformError("cloud: cannot open " + FilePath(cloudDir) + ": " +
                               cloud->db.LastError().message);
    return nullptr;
}

std::optional<CloudContents> CloudDatabase::ReadContents(const std::string& cloudDir) {
    std::error_code ec;
    // No file yet means an empty cloud, not an error, and looking at it does not create one.
    if (!std::filesystem::exists(FilePath(cloudDir), ec)) return CloudContents{};
    std::unique_ptr<CloudDatabase> cloud(new CloudDatabase());
    if (!cloud->db.OpenReadOnly(FilePath(cloudDir))) return std::nullopt;
    // Open gets its timeout from CreateSchema, which is not run on this path: a read-only look
    // neither creates tables nor changes the version.
    cloud->db.SetBusyTimeout(kBusyTimeoutMs);
    return cloud->Contents();
}

CloudDatabase::~CloudDatabase() = default;

bool CloudDatabase::Execute(const char* sql) {
    if (db.Execute(sql)) return true;
    engine::Log::PlatformError("cloud: " + db.LastError().message);
    return false;
}

bool CloudDatabase::CreateSchema() {
    // Set first, so that the statements below already wait for a lock held by another device.
    db.SetBusyTimeout(kBusyTimeoutMs);
    if (!Execute("PRAGMA journal_mode=WAL") || !Execute("PRAGMA synchronous=NORMAL")) return false;
    Transaction transaction(db);
    if (!transaction.IsOpen() || !Execute(kSchema)) return false;
    Rows version(db, "PRAGMA user_version");
    if (!version.Next()) return false;
    // With the constant at 1, a file marked 0 or 1 passes and one marked 2 is refused. Returning
    // without Commit rolls back any table the schema statement has just added.
    if (version.Statement().ColumnInt64(0) > kSchemaVersion) {
        engine::Log::PlatformError("cloud: the cloud file is from a newer version of the game");
        return false;
    }
    // PRAGMA takes no bound value; the number is our own constant.
    if (!Execute(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str())) return false;
    return transaction.Commit();
}

bool CloudDatabase::SubmitScore(const std::string& player, const std::string& leaderboard, std::int64_t score,
                                std::int64_t nowMs) {
    // The WHERE keeps the best score: with 500 stored, posting 400 or 500 changes neither the
    // score nor its time. The statement still ends in Done, so the method returns true; true means
    // the score was handled, not that it is a new best.
    SqliteStatement upsert =
        Prepare(db,
                "INSERT INTO scores (player, leaderboard, score, updated_ms) VALUES (?1, ?2, ?3, ?4) "
                "ON CONFLICT (player, leaderboard) DO UPDATE SET score = excluded.score, "
                "updated_ms = excluded.updated_ms WHERE excluded.score > scores.score");
    // The binds are evaluated before Run is entered, and the chain stops at the first one refused.
    return upsert && Run(db, upsert,
                         upsert.Bind(1, player) && upsert.Bind(2, leaderboard) && upsert.Bind(3, score) &&
                             upsert.Bind(4, nowMs));
}

bool CloudDatabase::ReportProgress(const std::string& player, const std::string& achievement, double progress,
                                   bool unlocked, std::int64_t nowMs) {
    // Progress and unlocked are merged separately, each by its maximum: with 60 and unlocked
    // stored, a report of 40 and locked leaves both as they were. Unlike a score, updated_ms moves
    // on with every report, even one that raises nothing.
    SqliteStatement upsert =
        Prepare(db,
                "INSERT INTO achievements (player, achievement, progress, unlocked, updated_ms) "
                "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (player, achievement) DO UPDATE SET "
                "progress = max(progress, excluded.progress), unlocked = max(unlocked, excluded.unlocked), "
                "updated_ms = excluded.updated_ms");
    return upsert && Run(db, upsert,
                         upsert.Bind(1, player) && upsert.Bind(2, achievement) && upsert.Bind(3, progress) &&
                             upsert.Bind(4, std::int64_t{unlocked ? 1 : 0}) && upsert.Bind(5, nowMs));
}

std::optional<StoredGame> CloudDatabase::LoadGame(const std::string& player, const std::string& name,
                                                  std::size_t readLimit) {
    // Works in two stages: the query fetches the details and the size, then the blob interface
    // reads no more than readLimit bytes, so a large game is not loaded just to learn its version.
    // A missing row and a failed read both give nullopt.
    StoredGame game;
    sqlite3_int64 rowid = 0;
    std::size_t size = 0;
    {
        // length() of a blob is read from the record's header, without its content.
        Rows select(db,
                    "SELECT name, description, played_ms, modified_ms, version, rowid, length(data) "
                    "FROM saved_games WHERE player = ?1 AND name = ?2");
        SqliteStatement& row = select.Statement();
        if (!row || !row.Bind(1, player) || !row.Bind(2, name) || !select.Next()) return std::nullopt;
        game = StoredGame{Text(row, 0),      {}, Text(row, 1), row.ColumnInt64(2), row.ColumnInt64(3),
                          row.ColumnInt64(4)};
        rowid = row.ColumnInt64(5);
        // Clamped at 0 because a negative length would turn into a huge size_t.
        size = std::size_t(std::max<std::int64_t>(row.ColumnInt64(6), 0));
    }
    // With 10 bytes stored and a limit of 4, data gets the first 4. A limit of 0 or an empty blob
    // returns here with the details alone.
    const std::size_t wanted = std::min(size, readLimit);
    if (wanted == 0) return game;
    sqlite3_blob* blob = nullptr;
    // The 0 after rowid opens the blob for reading only.
    if (sqlite3_blob_open(db.Handle(), "main", "saved_games", "data", rowid, 0, &blob) != SQLITE_OK) {
        engine::Log::PlatformError("cloud: cannot read saved game " + name + ": " + db.LastError().message);
        // Closing a null handle is a harmless no-op in SQLite, so this needs no check.
        sqlite3_blob_close(blob);
        return std::nullopt;
    }
    game.data.resize(wanted);
    // The cast fits, as wanted is at most the blob's length and SQLite keeps blobs below 2 GiB.
    const int read = sqlite3_blob_read(blob, game.data.data(), int(wanted), 0);
    sqlite3_blob_close(blob);
    if (read != SQLITE_OK) {
        engine::Log::PlatformError("cloud: cannot read saved game " + name + ": " + db.LastError().message);
        return std::nullopt;
    }
    return game;
}

std::optional<StoredGame> CloudDatabase::OpenSavedGame(const std::string& player, const std::string& name,
                                                       std::size_t readLimit) {
    // Creating and reading share one transaction, so no other device can write between them, and a
    // failed read also undoes the new row.
    Transaction transaction(db);
    if (!transaction.IsOpen()) return std::nullopt;
    // For a game that exists the insert is ignored and its row stays untouched. A new one starts
    // at version 0 with modified_ms 0, which marks it as never committed.
    SqliteStatement create =
        Prepare(db,
                "INSERT OR IGNORE INTO saved_games (player, name, data, description, cover, played_ms, "
                "modified_ms, version) VALUES (?1, ?2, ?3, '', NULL, 0, 0, 0)");
    const bool bound = create && create.Bind(1, player) && create.Bind(2, name) &&
                       create.Bind(3, std::span<const std::uint8_t>());  // data is NOT NULL: an empty blob
    if (!create || !Run(db, create, bound)) return std::nullopt;
    // Sees the row inserted above although it is not committed yet, because it reads on the same
    // connection.
    auto game = LoadGame(player, name, readLimit);
    if (!game || !transaction.Commit()) return std::nullopt;
    return game;
}

std::optional<StoredGame> CloudDatabase::CommitSavedGame(const SavedGameCommit& commit) {
    // The write lock is taken before the version is read. Otherwise two devices could both find
    // their base version current, and the later write would replace the earlier one without a
    // conflict being noticed.
    Transaction transaction(db);
    if (!transaction.IsOpen()) return std::nullopt;
    const auto current = LoadGame(commit.player, commit.name, 0);  // its version and play time only
    // An update that gives no play time counts with the base one, both in the comparison below and
    // in the row written.
    const std::int64_t played =
        commit.update.playedTime ? commit.update.playedTime->count() : commit.basePlayedMs;
    // No current row: another device cannot delete one, so only a damaged cloud gets here; the commit
    // then simply writes the game anew.
    bool incomingWins = !current || current->version == commit.baseVersion;
    // Two devices open version 3 and the first commit makes it 4; the second still carries base 3,
    // so it lands here.
    if (!incomingWins) {
        // UseMostRecentlySaved takes the incoming commit outright. Any other strategy compares
        // play time, and a tie goes to the incoming one: 5000 against 5000 replaces the stored
        // game.
        incomingWins = commit.strategy == ConflictResolutionStrategy::UseMostRecentlySaved ||
                       played >= current->playedMs;
        engine::Log::Info("cloud: conflict on saved game " + commit.name + ", kept the " +
                          (incomingWins ? "incoming" : "stored") + " version");
    }
    if (incomingWins) {
        // A null description or cover means the update leaves it alone. The update part tests ?4
        // itself rather than excluded.description, which has already been turned into an empty
        // text for the insert and would wipe the stored one.
        SqliteStatement write = Prepare(
            db,
            "INSERT INTO saved_games (player, name, data, description, cover, played_ms, modified_ms, "
            "version) VALUES (?1, ?2, ?3, coalesce(?4, ''), ?5, ?6, ?7, ?8) "
            "ON CONFLICT (player, name) DO UPDATE SET data = excluded.data, "
            "description = coalesce(?4, description), cover = coalesce(?5, cover), "
            "played_ms = excluded.played_ms, modified_ms = excluded.modified_ms, "
            "version = excluded.version");
        if (!write) return std::nullopt;
        // Counts on from the stored version, not from the commit's base: a commit based on 3 that
        // wins over 4 writes 5, so a device still holding 4 meets a conflict in its turn. A game
        // with no row starts at 1.
        const std::int64_t version = (current ? current->version : 0) + 1;
        bool bound = write.Bind(1, commit.player) && write.Bind(2, commit.name) && write.Bind(3, commit.data);
        bound = bound &&
                (commit.update.description ? write.Bind(4, *commit.update.description) : write.BindNull(4));
        bound = bound &&
                (commit.update.coverImage ? write.Bind(5, *commit.update.coverImage) : write.BindNull(5));
        bound = bound && write.Bind(6, played) && write.Bind(7, commit.nowMs) && write.Bind(8, version);
        // Leaving here rolls the transaction back, so the stored game stays as it was.
        if (!Run(db, write, bound)) return std::nullopt;
    }
    // Reads back whichever side won, so after a lost conflict the caller receives the stored
    // game's version and play time. The limit of 0 leaves data empty.
    auto stored = LoadGame(commit.player, commit.name, 0);
    if (!stored || !transaction.Commit()) return std::nullopt;
    return stored;
}

std::optional<CloudContents> CloudDatabase::Contents() {
    CloudContents contents;
    Rows scores(db, "SELECT player, leaderboard, score, updated_ms FROM scores ORDER BY player, leaderboard");
    // r refers to the statement that Next() advances, so the same reference reads a new row on
    // each pass.
    for (const SqliteStatement& r = scores.Statement(); scores.Next();)
        contents.scores.push_back({Text(r, 0), Text(r, 1), r.ColumnInt64(2), r.ColumnInt64(3)});
    Rows achievements(db,
                      "SELECT player, achievement, progress, unlocked, updated_ms FROM achievements "
                      "ORDER BY player, achievement");
    for (const SqliteStatement& r = achievements.Statement(); achievements.Next();) {
        contents.achievements.push_back(
            {Text(r, 0), Text(r, 1), r.ColumnDouble(2), r.ColumnInt64(3) != 0, r.ColumnInt64(4)});
    }
    Rows games(db,
               "SELECT player, name, description, length(data), played_ms, modified_ms, data "
               "FROM saved_games ORDER BY player, name");
    for (const SqliteStatement& r = games.Statement(); games.Next();) {
        // Takes each game's data whole, with no limit like LoadGame's, so the result grows with
        // everything stored.
        contents.savedGames.push_back({Text(r, 0), Text(r, 1), Text(r, 2), r.ColumnInt64(3), r.ColumnInt64(4),
                                       r.ColumnInt64(5), r.ColumnBlob(6)});
    }
    // The loops stop in the same way at the last row and at an error. This check tells them apart,
    // so a list cut short is not returned as the full contents.
    if (!scores.Finished() || !achievements.Finished() || !games.Finished()) return std::nullopt;
    return contents;
}

}  // namespace gameservices
