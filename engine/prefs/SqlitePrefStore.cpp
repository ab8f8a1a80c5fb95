#include "engine/prefs/SqlitePrefStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/SqliteFileAside.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind IN ('int','float','text')), value ANY NOT NULL) STRICT";

// A prefs table made without STRICT (by hand, or by a tool given the same column list) gives ANY
// numeric affinity and changes texts such as "0123"; it is rebuilt as STRICT, keeping its rows.
const std::string& MakeStrictSql() {
    static const std::string sql = std::string(
                                       "BEGIN IMMEDIATE;"
                                       "ALTER TABLE prefs RENAME TO prefs_loose;") +
                                   kCreateTable +
                                   ";"
                                   "INSERT OR IGNORE INTO prefs (key, kind, value) "
                                   "SELECT key, kind, value FROM prefs_loose;"
                                   "DROP TABLE prefs_loose;"
                                   "COMMIT;";
    return sql;
}

constexpr const char* kFindTable =
    "SELECT strict FROM pragma_table_list WHERE schema = 'main' AND name = 'prefs' AND type = 'table'";
// Exactly our three columns and no trigger: anything more could refuse or quietly undo every write,
// and settings that seem kept but are gone at the next start are worse than a fresh store.
constexpr const char* kTableShape =
    "SELECT (SELECT count(*) FROM pragma_table_info('prefs')), "
    "(SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN ('key', 'kind', 'value')), "
    "(SELECT count(*) FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = 'prefs')";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

// Another program reading the file (the sqlite3 tool) holds its lock for moments; a write waits that
// long on the frame thread rather than being refused.
constexpr int kBusyTimeoutMilliseconds = 250;

// Indexed by PrefKind.
constexpr std::array<std::string_view, 3> kKindNames = {"int", "float", "text"};

bool IsDamage(int code) {
    // SQLITE_ERROR at this stage is a statement of ours that the file's schema cannot serve.
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT || code == SQLITE_ERROR;
}

// The value of one row, or the reason it cannot be used.
std::optional<PrefValue> ReadValue(const SqliteStatement& row, std::string_view kind, std::string& why) {
    using Type = SqliteStatement::Type;
    const Type type = row.ColumnType(2);
    if (kind == "int") {
        const std::int64_t value = row.ColumnInt64(2);
        if (type == Type::Integer && value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max()) {
            return PrefValue(static_cast<std::int32_t>(value));
        }
        why = "not a 32-bit integer";
    } else if (kind == "float") {
        const double value = row.ColumnDouble(2);
        const auto narrowed = static_cast<float>(value);
        // An integer is accepted: a table rebuilt from one without STRICT holds 2.0 as 2.
        if ((type == Type::Real || type == Type::Integer) &&
            std::isfinite(narrowed) == std::isfinite(value)) {
            return PrefValue(narrowed);
        }
        why = "not a float";
    } else if (kind == "text") {
        if (type == Type::Text) return PrefValue(std::string(row.ColumnText(2)));
        why = "not a text";
    } else {
        why = "unknown kind";
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const fs::path& path) {
    std::optional<OpenFailure> failure;
    std::unique_ptr<SqlitePrefStore> store = TryOpen(path, failure);
    if (!failure) return store;
    if (failure->damaged) {
        const std::string damage = failure->reason;
        // Moved while the failed connection still holds the files: closing it removes a log by its
        // old name, which is then already aside and kept.
        std::string why;
        const std::optional<fs::path> aside = MoveSqliteFileAside(path, why);
        store.reset();
        if (aside) {
            Log::PlatformError("Stored settings in " + path.string() + " could not be read (" +
                               failure->reason + "); moved aside to " + aside->string() +
                               " and started afresh");
            store = TryOpen(path, failure);
            if (!failure) {
                store->movedAsideTo = *aside;
                store->movedAsideBecause = failure ? failure->reason : damage;
                return store;
            }
        } else {
            failure->reason += "; " + why;
        }
    }
    Log::PlatformError("Stored settings in " + path.string() + " cannot be kept (" + failure->reason +
                       "); this run keeps them in memory only");
    return nullptr;
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::OpenForReading(const fs::path& path, std::string& error) {
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(path));
    store->readOnly = true;
    std::optional<OpenFailure> failure;
    if (!store->db.OpenReadOnly(path.string())) {
        failure = store->FailureFromLastError();
    } else {
        failure = store->CheckIntegrity();
        if (!failure) failure = store->LoadRows();
    }
    if (failure) {
        error = "cannot read " + path.string() + ": " + failure->reason;
        return nullptr;
    }
    return store;
}

SqlitePrefStore::~SqlitePrefStore() = default;

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::TryOpen(const fs::path& path,
                                                          std::optional<OpenFailure>& failure) {
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(path));
    failure.reset();
    if (!store->db.Open(path.string())) {
        failure = store->FailureFromLastError();
        return store;
    }
    store->db.SetBusyTimeout(kBusyTimeoutMilliseconds);
    for (auto step :
         {&SqlitePrefStore::PrepareConnection, &SqlitePrefStore::PrepareTable, &SqlitePrefStore::LoadRows}) {
        failure = (store.get()->*step)();
        if (failure) break;
    }
    return store;
}

std::optional<SqlitePrefStore::OpenFailure> SqlitePrefStore::PrepareConnection() {
    // The first statement reads the file: here a file that is no database shows itself.
    SqliteStatement journal = db.Prepare("PRAGMA journal_mode = WAL");
    if (!journal || journal.StepOnce() != SqliteStatement::Step::Row) return FailureFromLastError();
    const std::string mode(journal.ColumnText(0));
    journal.Reset();
    if (mode != "wal") {
        // Still usable (a read-only file, say); its writes will be refused and reported.
        Log::PlatformError("Stored settings in " + path.string() + " stay in journal mode " + mode);
    }
    if (!db.Execute("PRAGMA synchronous = NORMAL")) return FailureFromLastError();

    // The kind's CHECK stays in the table for other programs, but this connection does not run it:
    // our writes bind one of our three kind names, and SQLite evaluates "kind IN (...)" by building a
    // temporary index on every write, which doubled the cost of a write. Off, the integrity check
    // below does not judge rows by it: a row of an unknown kind is skipped while loading, it is no
    // reason to move the whole file aside.
    if (!db.Execute("PRAGMA ignore_check_constraints = ON")) return FailureFromLastError();
    return CheckIntegrity();
}

std::optional<SqlitePrefStore::OpenFailure> SqlitePrefStore::CheckIntegrity() {
    // The full check, not the quick one: only it compares the key index with the table, and a file
    // whose index has lost a key takes writes that the next start does not read back. On a full
    // profile it costs about 10 us more than the quick one, once a start.
    SqliteStatement check = db.Prepare("PRAGMA integrity_check");
    if (!check || check.StepOnce() != SqliteStatement::Step::Row) return FailureFromLastError();
    if (check.ColumnText(0) != "ok") return OpenFailure{true, std::string(check.ColumnText(0))};
    return std::nullopt;
}

std::optional<SqlitePrefStore::OpenFailure> SqlitePrefStore::PrepareTable() {
    SqliteStatement find = db.Prepare(kFindTable);
    if (!find) return FailureFromLastError();
    const SqliteStatement::Step found = find.StepOnce();
    if (found == SqliteStatement::Step::Error) return FailureFromLastError();
    const bool exists = found == SqliteStatement::Step::Row;
    const bool strict = exists && find.ColumnInt64(0) != 0;
    find.Reset();

    if (!exists && !db.Execute(kCreateTable)) return FailureFromLastError();
    if (exists && !strict && !db.Execute(MakeStrictSql().c_str())) {
        OpenFailure failure = FailureFromLastError();
        db.Execute("ROLLBACK");
        return failure;
    }
    SqliteStatement shape = db.Prepare(kTableShape);
    if (!shape || shape.StepOnce() != SqliteStatement::Step::Row) return FailureFromLastError();
    if (shape.ColumnInt64(0) != 3 || shape.ColumnInt64(1) != 3 || shape.ColumnInt64(2) != 0) {
        return OpenFailure{true, "the prefs table has other columns or triggers"};
    }
    shape.Reset();
    // Each checked at once: a later success would clear the error of an earlier failure.
    if (!(upsert = db.Prepare(kUpsert))) return FailureFromLastError();
    if (!(erase = db.Prepare(kDelete))) return FailureFromLastError();
    // IMMEDIATE takes the write lock at once, so that a transaction never fails half-way for a lock.
    if (!(begin = db.Prepare("BEGIN IMMEDIATE"))) return FailureFromLastError();
    if (!(commit = db.Prepare("COMMIT"))) return FailureFromLastError();
    if (!(rollback = db.Prepare("ROLLBACK"))) return FailureFromLastError();
    return std::nullopt;
}

std::optional<SqlitePrefStore::OpenFailure> SqlitePrefStore::LoadRows() {
    SqliteStatement select = db.Prepare(kSelectAll);
    if (!select) return FailureFromLastError();
    ClearEntries();
    SqliteStatement::Step step;
    while ((step = select.StepOnce()) == SqliteStatement::Step::Row) {
        const std::string key(select.ColumnText(0));
        std::string why;
        if (std::optional<PrefValue> value = ReadValue(select, select.ColumnText(1), why)) {
            LoadEntry(key, std::move(*value));
        } else {
            Log::PlatformError("Stored setting \"" + key + "\" of kind \"" +
                               std::string(select.ColumnText(1)) + "\" skipped: " + why);
        }
    }
    if (step == SqliteStatement::Step::Error) return FailureFromLastError();
    return std::nullopt;
}

SqlitePrefStore::OpenFailure SqlitePrefStore::FailureFromLastError() const {
    const SqliteError error = db.LastError();
    return {IsDamage(error.code), error.message};
}

bool SqlitePrefStore::WriteEntry(std::string_view key, const PrefValue& value) {
    if (readOnly) return false;
    const auto kind = static_cast<std::size_t>(value.index());
    bool bound = upsert.Bind(1, key) && upsert.Bind(2, kKindNames[kind]);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        bound = bound && upsert.Bind(3, static_cast<std::int64_t>(*number));
    } else if (const auto* real = std::get_if<float>(&value)) {
        bound = bound && upsert.Bind(3, static_cast<double>(*real));
    } else {
        bound = bound && upsert.Bind(3, std::get<std::string>(value));
    }
    const bool written = bound && upsert.StepOnce() == SqliteStatement::Step::Done;
    if (!written) ReportRefusal("written", key);
    upsert.Reset();
    if (written) refusing = false;
    return written;
}

bool SqlitePrefStore::EraseEntry(std::string_view key) {
    if (readOnly) return false;
    const bool erased = erase.Bind(1, key) && erase.StepOnce() == SqliteStatement::Step::Done;
    if (!erased) ReportRefusal("deleted", key);
    erase.Reset();
    if (erased) refusing = false;
    return erased;
}

bool SqlitePrefStore::BeginBackendTransaction() {
    if (readOnly) return false;
    const bool begun = begin.StepOnce() == SqliteStatement::Step::Done;
    if (!begun) ReportRefusal("written", "(transaction)");
    begin.Reset();
    return begun;
}

bool SqlitePrefStore::CommitBackendTransaction() {
    const bool committed = commit.StepOnce() == SqliteStatement::Step::Done;
    if (!committed) ReportRefusal("written", "(transaction)");
    commit.Reset();
    return committed;
}

void SqlitePrefStore::RollbackBackendTransaction() {
    // SQLite may have rolled back already (a full disk does): then there is nothing left to undo.
    if (sqlite3_get_autocommit(db.Handle()) == 0) rollback.StepOnce();
    rollback.Reset();
}

void SqlitePrefStore::ReportRefusal(std::string_view what, std::string_view key) {
    if (refusing) return;
    refusing = true;
    Log::PlatformError("Stored setting \"" + std::string(key) + "\" was not " + std::string(what) + " (" +
                       db.LastError().message + "); later refusals are not reported until a write succeeds");
}

}  // namespace engine
