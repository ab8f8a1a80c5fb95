/*
 * Turns the one-line save text into a CloudSaveRecord and back. Parsing cuts the text at "|" and
 * gives each piece to the check for its kind; one bad piece makes the whole result nullopt, so a
 * caller never gets a half-filled record. Formatting joins the fields in the same order without
 * checking them, so the two directions must change together.
 */
#include "game/flow/CloudSaveRecord.h"

#include "game/profile/StaticVar.h"

#include <charconv>
#include <cmath>

namespace game {
namespace {

// Empty pieces are kept: "3,,7" gives three and "" gives one. The views point into the caller's
// text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// A decimal integer: an optional "-" and digits only (no "+", blanks or other signs).
std::optional<std::int32_t> ParseInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing the end refuses leftovers such as "12a", which from_chars alone reads as 12. A
    // number past 32 bits fails through the error code.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsIdList(std::string_view text) {
    if (text.empty()) return true;
    for (std::string_view id : Split(text, ',')) {
        // ParseInt accepts "-3", so the sign needs its own test here.
        if (id.empty() || id.front() == '-' || !ParseInt(id)) return false;
    }
    return true;
}

// Kilometres as the record's writer formatted them: a device whose platform writes "," as its decimal
// separator sends "12,5", which is read as 12.5 (this field only; ours always writes ".").
std::optional<float> ParseKilometres(std::string_view written) {
    if (written.empty()) return std::nullopt;
    std::string text(written);
    if (const std::size_t comma = text.find(','); comma != std::string::npos) {
        // A comma stands for the decimal point only when it is the sole separator: "12,5" passes,
        // "1,234.5" and "1,234,5" are refused.
        if (text.find_first_of(",.", comma + 1) != std::string::npos || text.find('.') != std::string::npos)
            return std::nullopt;
        text[comma] = '.';
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars also reads "inf" and "nan", hence the finite test.
    if (!std::isfinite(value) || value < 0.0f) return std::nullopt;
    return value;
}

std::optional<CloudSaveRecord::PerCar> ParsePerCar(std::string_view text) {
    // 18 entries each followed by ",": split gives the entries and an empty nineteenth piece.
    const auto pieces = Split(text, ',');
    // The count alone is not enough: nineteen entries without a closing comma also give nineteen
    // pieces, but then the last one is not empty.
    if (pieces.size() != CloudSaveRecord::kCarCount + 1 || !pieces.back().empty()) return std::nullopt;
    CloudSaveRecord::PerCar values;
    values.reserve(CloudSaveRecord::kCarCount);
    for (std::size_t i = 0; i < CloudSaveRecord::kCarCount; ++i) {
        const auto value = ParseInt(pieces[i]);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

}  // namespace

std::optional<CloudSaveRecord> ParseCloudSaveRecord(std::string_view text) {
    if (text.size() > CloudSaveRecord::kMaxTextBytes) return std::nullopt;
    const auto fields = Split(text, '|');
    if (fields.size() != CloudSaveRecord::kFieldCount) return std::nullopt;
    CloudSaveRecord record;
    if (!IsIdList(fields[0]) || !IsIdList(fields[3])) return std::nullopt;
    record.cars = std::string(fields[0]);
    record.levels = std::string(fields[3]);
    const auto rupees = ParseInt(fields[1]);
    const auto gold = ParseInt(fields[2]);
    const auto kms = ParseKilometres(fields[4]);
    if (!rupees || !gold || !kms) return std::nullopt;
    record.rupees = *rupees;
    record.gold = *gold;
    record.kms = *kms;
    record.kmsText = std::string(fields[4]);
    for (std::size_t i = 0; i < record.perCar.size(); ++i) {
        auto values = ParsePerCar(fields[5 + i]);
        if (!values) return std::nullopt;
        record.perCar[i] = std::move(*values);
    }
    return record;
}

std::string FormatCloudSaveRecord(const CloudSaveRecord& record) {
    std::string text = record.cars;
    text += '|' + std::to_string(record.rupees);
    text += '|' + std::to_string(record.gold);
    text += '|' + record.levels;
    text += '|' + (record.kmsText.empty() ? StaticVar::GeneralFormat(record.kms) : record.kmsText);
    for (const CloudSaveRecord::PerCar& values : record.perCar) {
        text += '|';
        for (int i = 0; i < CloudSaveRecord::kCarCount; ++i) {
            // A short list is filled up with 0 and a long one cut at 18, because the parser
            // refuses another count.
            text += std::to_string(i < int(values.size()) ? values[std::size_t(i)] : 0);
            text += ',';
        }
    }
    return text;
}

}  // namespace game
