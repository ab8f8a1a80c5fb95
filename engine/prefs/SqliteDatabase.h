#pragma once
// One SQLite connection, closed with the object.

#include "engine/prefs/SqliteStatement.h"

#include <optional>
#include <string>

struct sqlite3;

namespace engine {

struct SqliteError {
    int code = 0;  // SQLite's primary result code (SQLITE_CORRUPT, SQLITE_BUSY...)
    std::string message;
};

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    // Opens for reading and writing, creating the file when it is missing. SQLite reads nothing of the
    // file yet: a file that is no database shows itself at the first statement.
    bool Open(const std::string& path);
    // Opens an existing file for reading only (reports that must change nothing). When no writer left
    // a log beside it, the file is opened as immutable, so that not even the -shm and -wal files that a
    // reader of a WAL database would otherwise make appear; a log left by a killed writer holds kept
    // changes, and is then read, as any reader would.
    bool OpenReadOnly(const std::string& path);
    void Close();
    explicit operator bool() const { return db != nullptr; }

    // How long a statement waits for another program's lock on the file before it gives up.
    void SetBusyTimeout(int milliseconds);

    // Runs SQL of our own that takes no values (pragmas, schema). Never pass text from outside.
    bool Execute(const char* sql);
    // An empty statement when the SQL cannot be prepared (see LastError).
    SqliteStatement Prepare(const char* sql);

    // The error of the last failed call on this connection.
    SqliteError LastError() const;

    sqlite3* Handle() const { return db; }

private:
    bool OpenWith(const std::string& path, int flags);

    sqlite3* db = nullptr;
    std::optional<SqliteError> openError;  // when Open failed before there was a connection
};

}  // namespace engine
