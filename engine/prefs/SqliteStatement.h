#pragma once
// One prepared SQLite statement, finalized with the object. Values reach SQL only through Bind, never
// through the statement's text. Bound texts and bytes are not copied: they must stay alive until the
// next Step or Reset, which is how every caller here uses them (bind, step, reset within one call).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
public:
    enum class Step { Row, Done, Error };
    // The storage class of a column in the current row.
    enum class Type { Integer, Real, Text, Blob, Null };

    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* statement) : statement(statement) {}
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    explicit operator bool() const { return statement != nullptr; }

    // Parameters count from 1, as in SQL. False when SQLite refuses the value (out of memory, too big).
    bool Bind(int index, std::int64_t value);
    bool Bind(int index, double value);
    bool Bind(int index, std::string_view text);
    // Bytes as a blob; no bytes bind an empty blob, not NULL.
    bool Bind(int index, std::span<const std::uint8_t> bytes);
    bool BindNull(int index);

    // The error of a step is read from the database (SqliteDatabase::LastError).
    Step StepOnce();
    // Ready to run again, with no bound values.
    void Reset();

    // Columns count from 0 and are read after a Step that gave a Row.
    Type ColumnType(int column) const;
    std::int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string_view ColumnText(int column) const;  // valid until the next Step or Reset
    std::vector<std::uint8_t> ColumnBlob(int column) const;

private:
    sqlite3_stmt* statement = nullptr;
};

}  // namespace engine
