#pragma once
// Reads a whole data file into memory without ever throwing or blocking: a folder, a pipe, a device, a
// file that cannot be opened or one larger than the limit is refused with a reason, so a damaged
// content folder gives an error message instead of a crash or a hang.

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Content files are a few kilobytes; anything past this is not one of ours.
constexpr std::size_t kTextFileLimit = 16u * 1024u * 1024u;  // bytes

// The file's bytes, or nullopt with `reason` set to why not, for the caller to put after the file's
// name: "is a folder, not a file", "cannot be read (Permission denied)", "is larger than 16777216 bytes".
std::optional<std::string> ReadTextFile(const std::string& path, std::string& reason,
                                        std::size_t limit = kTextFileLimit);

}  // namespace engine
