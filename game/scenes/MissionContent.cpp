/*
 * Turns the JSON text of the mission rewards into a table indexed by mission number, and refuses
 * the whole text at its first fault. LoadMissionContent reads the file and hands its text on with
 * the path as the name that opens each error message. The parser checks the outer shape, then each
 * entry, then that no mission was left out, so a returned table is complete. error is written only
 * on failure, so callers test the optional and not the string.
 */
#include "game/scenes/MissionContent.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/TextFile.h"

namespace game {
namespace {

using nlohmann::json;

constexpr std::int64_t kLargestReward = std::numeric_limits<std::int32_t>::max();

bool WholeNumberInRange(const json& value, std::int64_t low, std::int64_t high, std::int64_t& out) {
    if (!value.is_number_integer()) return false;
    // Compared as unsigned first, because a number above the signed 64-bit maximum would turn
    // negative in the conversion below. high must therefore not be negative. out may be
    // overwritten even when the result is false.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(high)) return false;
    out = value.get<std::int64_t>();
    return out >= low && out <= high;
}

}  // namespace

std::optional<MissionContent> ParseMissionContent(const std::string& text, const std::string& fileName,
                                                  std::string& error) {
    // With exceptions off, bad syntax gives a discarded value instead of a throw.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = fileName + ": not valid JSON";
        return std::nullopt;
    }
    const auto missions = root.is_object() ? root.find("missions") : root.end();
    if (!root.is_object() || missions == root.end() || !missions->is_array()) {
        error = fileName + ": \"missions\" must be a list of the missions";
        return std::nullopt;
    }

    const int count = MissionContent::kMissionCount;
    MissionContent content;
    content.winPrice.assign(std::size_t(count), 0);
    std::vector<bool> seen(std::size_t(count), false);
    for (std::size_t i = 0; i < missions->size(); ++i) {
        const json& entry = (*missions)[i];
        const std::string where = fileName + ": missions[" + std::to_string(i) + "]";
        const auto number = entry.is_object() ? entry.find("mission") : entry.end();
        std::int64_t mission = 0;
        if (!entry.is_object() || number == entry.end() ||
            !WholeNumberInRange(*number, 0, count - 1, mission)) {
            error = where + ": mission must be a mission number from 0 to " + std::to_string(count - 1);
            return std::nullopt;
        }
        const std::string which = fileName + ": mission " + std::to_string(mission);
        if (seen[std::size_t(mission)]) {
            error = which + ": is listed twice";
            return std::nullopt;
        }
        seen[std::size_t(mission)] = true;
        const auto reward = entry.find("reward");
        std::int64_t rupees = 0;
        if (reward == entry.end()) {
            error = which + ": reward is missing";
            return std::nullopt;
        }
        if (!WholeNumberInRange(*reward, 0, kLargestReward, rupees)) {
            error = which + ": reward must be a whole number from 0 to " + std::to_string(kLargestReward);
            return std::nullopt;
        }
        // The slot comes from the mission number and not the position, so entries may stand in any
        // order: mission 3 listed first still fills winPrice[3]. The range check above makes the
        // narrowing lossless.
        content.winPrice[std::size_t(mission)] = std::int32_t(rupees);
    }
    // A reward of 0 is valid, so a zero in winPrice cannot reveal a missing mission; seen can.
    for (int mission = 0; mission < count; ++mission) {
        if (!seen[std::size_t(mission)]) {
            error = fileName + ": mission " + std::to_string(mission) + ": entry is missing";
            return std::nullopt;
        }
    }
    return content;
}

std::optional<MissionContent> LoadMissionContent(const std::string& path, std::string& error) {
    std::string reason;
    const std::optional<std::string> text = engine::ReadTextFile(path, reason);
    if (!text) {
        error = path + ": " + reason;
        return std::nullopt;
    }
    return ParseMissionContent(*text, path, error);
}

}  // namespace game
