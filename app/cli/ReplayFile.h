#pragma once
// Reads and writes a ReplayLog as a file. A file that is not one (damaged, cut short, of another
// version, a value out of range) is refused with the reason; nothing of it is used.

#include <filesystem>
#include <optional>
#include <string>

#include "app/cli/ReplayLog.h"

namespace game {

class ReplayFile {
public:
    static constexpr std::uintmax_t kLargestFile = 256u << 20;  // bytes; a day of play is far less

    static bool Save(const ReplayLog& log, const std::filesystem::path& path, std::string& error);
    static std::optional<ReplayLog> Load(const std::filesystem::path& path, std::string& error);
    // The same from and to text (tests, fuzzing).
    static std::string Encode(const ReplayLog& log);
    static std::optional<ReplayLog> Decode(const std::string& text, std::string& error);
};

}  // namespace game
