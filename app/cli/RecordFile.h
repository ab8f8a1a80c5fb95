#pragma once
// Reads the cloud save record a player hands to `safar profile import`: the first line of a file they
// name. The path is theirs, so it is only ever opened for reading, exactly as given.

#include "game/flow/CloudSaveRecord.h"

#include <filesystem>
#include <optional>
#include <string>

namespace game {

class RecordFile {
public:
    // A record is a few hundred characters; a first line longer than this is no record, and reading
    // stops there so that a huge or endless file (a device) cannot fill the memory.
    static constexpr std::size_t kMaxLineBytes = CloudSaveRecord::kMaxTextBytes;

    // The first line without its line end ("\n" or "\r\n"); later lines are ignored. A first line
    // longer than kMaxLineBytes comes back cut to kMaxLineBytes + 1 bytes, which no record parses.
    // nullopt, with the reason in `error`, when the file cannot be opened or read, or is a folder.
    static std::optional<std::string> ReadFirstLine(const std::filesystem::path& path, std::string& error);
};

}  // namespace game
