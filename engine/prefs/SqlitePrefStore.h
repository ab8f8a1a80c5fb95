#pragma once
// The stored settings of the game, kept in one SQLite file (the data folder's prefs.db) with one
// table:
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,
//                       kind TEXT NOT NULL CHECK (kind IN ('int','float','text')),
//                       value ANY NOT NULL) STRICT;
// STRICT because only there does ANY keep a value exactly as written: in an ordinary table ANY has
// numeric affinity, and the text "0123" would come back as the integer 123.
//
// A PrefTransaction is one SQLite transaction (BEGIN IMMEDIATE ... COMMIT). Every other write is its
// own transaction, in WAL mode with synchronous=NORMAL: once a setter has returned
// true, killing the process cannot lose the value (a power cut may lose the last writes, not the
// file). Reads never touch the file: the whole table is read at open into the in-memory copy.

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SqliteDatabase.h"
#include "engine/prefs/SqliteStatement.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class SqlitePrefStore final : public PrefStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    // Opens the store kept in the file at `path`, creating it when missing. A file that is not a
    // readable store (not a database, damaged, or a prefs table that cannot be used) is moved aside
    // with its -wal, -shm and -journal companions to "<path>.broken-<UTC time>" (say
    // prefs.db.broken-20250314-093000), reported in the log, and a fresh store is started in its
    // place. Rows that cannot be read in an otherwise good file are skipped and reported.
    //
    // Empty only when no store can be kept at `path` at all: the folder cannot be written, the file
    // is held by another program, a damaged file cannot be moved. That is reported too; the caller
    // then keeps running on a memory store rather than refusing to start.
    static std::unique_ptr<SqlitePrefStore> Open(const std::filesystem::path& path);

    // Opens an existing store for reading only, for reports that must change nothing on disk: the
    // file is never created, repaired, moved aside or written, and every setter is refused (false).
    // Empty, with the reason in `error`, when the file is missing or cannot be read as a store.
    static std::unique_ptr<SqlitePrefStore> OpenForReading(const std::filesystem::path& path,
                                                           std::string& error);

    ~SqlitePrefStore() override;

    const std::filesystem::path& Path() const { return path; }
    // Where Open moved a damaged file aside, with why; empty when it opened the file as it was.
    const std::filesystem::path& MovedAsideTo() const { return movedAsideTo; }
    const std::string& MovedAsideBecause() const { return movedAsideBecause; }

protected:
    bool WriteEntry(std::string_view key, const PrefValue& value) override;
    bool EraseEntry(std::string_view key) override;
    bool BeginBackendTransaction() override;
    bool CommitBackendTransaction() override;
    void RollbackBackendTransaction() override;

private:
    struct OpenFailure {
        bool damaged = false;  // the file's content is at fault (moved aside), not the system
        std::string reason;
    };

    explicit SqlitePrefStore(std::filesystem::path path) : path(std::move(path)) {}

    // Sets `failure` when the store cannot be used as it is; the store then still holds the files.
    static std::unique_ptr<SqlitePrefStore> TryOpen(const std::filesystem::path& path,
                                                    std::optional<OpenFailure>& failure);
    std::optional<OpenFailure> PrepareConnection();
    std::optional<OpenFailure> CheckIntegrity();
    std::optional<OpenFailure> PrepareTable();
    std::optional<OpenFailure> LoadRows();
    OpenFailure FailureFromLastError() const;
    // Logs a refused write once, not on every frame a full disk refuses the odometer again.
    void ReportRefusal(std::string_view what, std::string_view key);

    std::filesystem::path path;
    // Declared before the statements, so that they are finalized before the connection closes.
    SqliteDatabase db;
    SqliteStatement upsert;
    SqliteStatement erase;
    SqliteStatement begin;
    SqliteStatement commit;
    SqliteStatement rollback;
    bool refusing = false;  // the last write was refused and reported
    bool readOnly = false;  // opened by OpenForReading: every write is refused
    std::filesystem::path movedAsideTo;
    std::string movedAsideBecause;
};

}  // namespace engine
