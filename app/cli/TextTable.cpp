/*
 * Keeps rows as wide as the header, measures the columns when printing, and turns raw bytes and
 * times into plain text. Widths count bytes, so columns line up for printable ASCII, which is what
 * Printable yields.
 */
#include "app/cli/TextTable.h"

#include <algorithm>
#include <ctime>

namespace game {

TextTable::TextTable(std::vector<std::string> header) : header(std::move(header)) {}

void TextTable::AddRow(std::vector<std::string> cells) {
    // Print looks up row cells by header column, so a row must hold exactly that many.
    cells.resize(header.size());
    rows.push_back(std::move(cells));
}

void TextTable::Print(std::ostream& out, std::string_view indent) const {
    std::vector<std::size_t> widths(header.size());
    for (std::size_t column = 0; column < header.size(); ++column) {
        widths[column] = header[column].size();
        for (const auto& row : rows) widths[column] = std::max(widths[column], row[column].size());
    }
    auto printLine = [&](const std::vector<std::string>& cells) {
        out << indent;
        for (std::size_t column = 0; column < cells.size(); ++column) {
            out << cells[column];
            // Pads to the column width plus a gap of two: in a column 5 wide, a 3-byte cell is
            // followed by 4 spaces.
            if (column + 1 < cells.size()) out << std::string(widths[column] - cells[column].size() + 2, ' ');
        }
        out << '\n';
    };
    printLine(header);
    for (const auto& row : rows) printLine(row);
}

bool TextTable::IsPrintable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::string TextTable::Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        // The backslash is escaped as well, as \x5c, so a literal \x1b in the text cannot be
        // mistaken for an escaped byte.
        if (c >= 0x20 && c <= 0x7E && c != '\\') {
            result += c;
            continue;
        }
        // A plain char may be negative above 0x7F; unsigned, its two halves stay within 0..15 as
        // indexes into kHex.
        const auto byte = static_cast<unsigned char>(c);
        result += "\\x";
        result += kHex[byte >> 4];
        result += kHex[byte & 0xF];
    }
    return result;
}

std::string TextTable::UtcTime(std::int64_t epochMs) {
    const std::time_t seconds = static_cast<std::time_t>(epochMs / 1000);
    std::tm parts{};
    if (!::gmtime_r(&seconds, &parts)) return std::to_string(epochMs) + " ms";
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return length ? std::string(text, length) : std::to_string(epochMs) + " ms";
}

}  // namespace game
