#pragma once
// The career's rewards (content/missions.json): the rupees each global mission 0 to 9 pays at its
// finish. Every finish trigger gets the whole list, since the finish reads it by the global mission
// number of the drive, not by its own.
//
// The file: {"missions": [{"mission": 0, "reward": 1500}, ...]} with each of the ten missions once;
// other fields (the map's name, for the reader) are ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct MissionContent {
    static constexpr int kMissionCount = 10;

    std::vector<std::int32_t> winPrice;  // rupees by global mission number, kMissionCount entries
};

// Reads the file. Refused (nullopt, with the file, the mission and the field in error) when it cannot
// be read, is not JSON, lists a mission twice or not at all, or a reward is not a whole number from 0 to
// the largest 32-bit integer.
std::optional<MissionContent> LoadMissionContent(const std::string& path, std::string& error);
std::optional<MissionContent> ParseMissionContent(const std::string& text, const std::string& fileName,
                                                  std::string& error);

}  // namespace game
