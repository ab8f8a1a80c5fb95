#include "engine/prefs/SqliteDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cassert>
#include <utility>

namespace engine {

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : db(std::exchange(other.db, nullptr)), openError(std::move(other.openError)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
    if (this != &other) {
        Close();
        db = std::exchange(other.db, nullptr);
        openError = std::move(other.openError);
    }
    return *this;
}

SqliteDatabase::~SqliteDatabase() {
    Close();
}

bool SqliteDatabase::Open(const std::string& path) {
    // One connection is used by one thread at a time, so SQLite's own locking of it is not needed.
    return OpenWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
}

bool SqliteDatabase::OpenReadOnly(const std::string& path) {
    struct stat log {};
    if (::stat((path + "-wal").c_str(), &log) == 0 && log.st_size > 0)
        return OpenWith(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) {
        openError = SqliteError{SQLITE_CANTOPEN, "unable to open database file"};
        return false;
    }
    // A URI names the file: "%", "?" and "#" are escaped so that any path reads as itself.
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    return OpenWith(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI);
}

bool SqliteDatabase::OpenWith(const std::string& path, int flags) {
    Close();
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &opened, flags, nullptr);
    if (result != SQLITE_OK) {
        openError = SqliteError{result & 0xFF, opened ? sqlite3_errmsg(opened) : sqlite3_errstr(result)};
        sqlite3_close(opened);  // SQLite may hand back a handle even when opening failed
        return false;
    }
    openError.reset();
    db = opened;
    return true;
}

void SqliteDatabase::Close() {
    // Every statement is finalized by its owner first; close_v2 would otherwise keep the file open.
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

void SqliteDatabase::SetBusyTimeout(int milliseconds) {
    assert(db && "setting a timeout on a closed database");
    sqlite3_busy_timeout(db, milliseconds);
}

bool SqliteDatabase::Execute(const char* sql) {
    assert(db && "executing on a closed database");
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqliteStatement SqliteDatabase::Prepare(const char* sql) {
    assert(db && "preparing on a closed database");
    sqlite3_stmt* statement = nullptr;
    // Prepared once and kept: the persistent flag lets SQLite place it outside its small lookaside.
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return SqliteStatement();
    }
    return SqliteStatement(statement);
}

SqliteError SqliteDatabase::LastError() const {
    if (!db) return openError.value_or(SqliteError{SQLITE_MISUSE, "the database is not open"});
    return {sqlite3_errcode(db) & 0xFF, sqlite3_errmsg(db)};
}

}  // namespace engine
