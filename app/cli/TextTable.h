#pragma once
// Rows of text cells printed in aligned columns, for reports a person reads in a terminal.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TextTable {
public:
    explicit TextTable(std::vector<std::string> header);

    // A row shorter than the header is padded with empty cells; extra cells are dropped.
    void AddRow(std::vector<std::string> cells);
    bool IsEmpty() const { return rows.empty(); }

    // The header and the rows, each line indented; the last column is not padded.
    void Print(std::ostream& out, std::string_view indent) const;

    // Text that came from outside (another device, a damaged file) made safe to print: bytes outside
    // printable ASCII appear as \xNN, so nothing can reach the terminal as a control sequence.
    static std::string Printable(std::string_view text);
    // True when every byte is printable ASCII (an empty text is too).
    static bool IsPrintable(std::string_view text);
    // Milliseconds since the Unix epoch as "2026-05-01 14:03:07 UTC".
    static std::string UtcTime(std::int64_t epochMs);

private:
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

}  // namespace game
