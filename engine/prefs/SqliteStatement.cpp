/*
 * Owns one prepared SQLite statement and finalizes it with the object. A use binds the parameters,
 * calls StepOnce, reads columns while a row is current, then calls Reset before binding again.
 * Bound texts and blobs are not copied, and ColumnText returns a view into SQLite's memory, so
 * both sides depend on that order.
 */
#include "engine/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include <cassert>
#include <utility>

namespace engine {

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement(std::exchange(other.statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // Finalizing null does nothing, so an empty target needs no check.
        sqlite3_finalize(statement);
        statement = std::exchange(other.statement, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement);
}

// Parameters count from 1, while the column readers count from 0.
bool SqliteStatement::Bind(int index, std::int64_t value) {
    assert(statement && "binding to an empty statement");
    return sqlite3_bind_int64(statement, index, value) == SQLITE_OK;
}

bool SqliteStatement::Bind(int index, double value) {
    assert(statement && "binding to an empty statement");
    return sqlite3_bind_double(statement, index, value) == SQLITE_OK;
}

bool SqliteStatement::Bind(int index, std::string_view text) {
    assert(statement && "binding to an empty statement");
    // A text of no bytes would hand SQLite a null pointer, which it binds as NULL, not as ''.
    const char* bytes = text.empty() ? "" : text.data();
    // SQLITE_STATIC makes SQLite keep the caller's pointer: the text must stay alive and unchanged
    // until Reset or a new binding.
    return sqlite3_bind_text64(statement, index, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

bool SqliteStatement::Bind(int index, std::span<const std::uint8_t> bytes) {
    assert(statement && "binding to an empty statement");
    // An empty span may have a null pointer, which would bind NULL instead of an empty blob.
    if (bytes.empty()) return sqlite3_bind_zeroblob(statement, index, 0) == SQLITE_OK;
    return sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_STATIC) == SQLITE_OK;
}

bool SqliteStatement::BindNull(int index) {
    assert(statement && "binding to an empty statement");
    return sqlite3_bind_null(statement, index) == SQLITE_OK;
}

SqliteStatement::Step SqliteStatement::StepOnce() {
    assert(statement && "stepping an empty statement");
    switch (sqlite3_step(statement)) {
        case SQLITE_ROW:
            return Step::Row;
        case SQLITE_DONE:
            return Step::Done;
        default:
            return Step::Error;
    }
}

void SqliteStatement::Reset() {
    assert(statement && "resetting an empty statement");
    // The error of a failed step was already read from the database; reset repeats it, so it is
    // ignored here.
    sqlite3_reset(statement);
    // sqlite3_reset keeps the bindings; clearing them drops pointers to texts the caller may free
    // next.
    sqlite3_clear_bindings(statement);
}

// Ask before reading the value: a reader that converts it leaves the reported type undefined.
SqliteStatement::Type SqliteStatement::ColumnType(int column) const {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return Type::Integer;
        case SQLITE_FLOAT:
            return Type::Real;
        case SQLITE_TEXT:
            return Type::Text;
        case SQLITE_BLOB:
            return Type::Blob;
        default:
            return Type::Null;
    }
}

// SQLite converts instead of failing: NULL reads as 0 and the text "12abc" as 12, so callers that
// care check ColumnType.
std::int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(statement, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(statement, column);
}

std::string_view SqliteStatement::ColumnText(int column) const {
    // Text is fetched before its byte count, as fetching may convert the value and change its
    // length. The view ends with the next step or Reset.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!bytes) return {};
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

std::vector<std::uint8_t> SqliteStatement::ColumnBlob(int column) const {
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
    // Both NULL and a blob of no bytes arrive as a null pointer and give an empty vector.
    if (!bytes) return {};
    return {bytes, bytes + sqlite3_column_bytes(statement, column)};
}

}  // namespace engine
