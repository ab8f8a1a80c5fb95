#pragma once
// The cloud save record: the one-line text copy of the profile kept as the player's saved game.
// Eleven fields joined by "|":
//   0 owned cars without the leading "0," | 1 rupees | 2 gold | 3 unlocked missions without the
//   leading "0," | 4 kilometres (general number format) | 5..10 per car, each entry followed by ",":
//   speed, fuel-tank capacity, nitro, speed, fuel and nitro upgrade steps still open.
// Numbers are always written with "." as the decimal separator, whatever the machine's locale; the
// kilometres are read with "." or "," (another platform's formatting).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CloudSaveRecord {
    static constexpr int kFieldCount = 11;
    static constexpr int kCarCount = 18;
    // A record is a few hundred characters; a longer text is no record (a 100 MB saved game must not
    // be parsed and stored).
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;
    using PerCar = std::vector<std::int32_t>;

    std::string cars;  // field 0: ids after the leading "0,", empty for a new player
    std::int32_t rupees = 0;
    std::int32_t gold = 0;
    std::string levels;  // field 3
    float kms = 0.0f;
    std::string kmsText;  // field 4 as written, for the log
    // Fields 5 to 10 in record order: Speed, Fuel, Nitro, SpeedCounter, FuelCounter, NitroCounter.
    std::array<PerCar, 6> perCar;
};

// The record of a text, or nullopt when it is not a well-formed record: at most kMaxTextBytes; exactly
// eleven fields;
// fields 1 and 2 decimal 32-bit integers; field 4 a finite number of at least 0, its decimal separator "." or ","; fields 5 to 10 each
// 18 decimal 32-bit integers, each followed by ","; fields 0 and 3 empty or decimal ids joined by ",".
std::optional<CloudSaveRecord> ParseCloudSaveRecord(std::string_view text);

// The text of a record; field 4 is kmsText when set, else kms in the general number format.
std::string FormatCloudSaveRecord(const CloudSaveRecord& record);

}  // namespace game
