#pragma once
// What the game sees of a saved game, and what a commit may change besides the data.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gameservices {

struct SavedGameMetadata {
    std::string filename;
    std::string description;
    std::chrono::milliseconds totalTimePlayed{0};
    std::int64_t lastModifiedMs = 0;  // ms since the Unix epoch, UTC; 0 for a game never committed
    bool isOpen = false;
    std::uint64_t handle = 0;  // which open this metadata came from; 0 = none
};

// Unset fields keep what the saved game has.
struct SavedGameMetadataUpdate {
    std::optional<std::string> description;
    std::optional<std::vector<std::uint8_t>> coverImage;  // PNG bytes
    std::optional<std::chrono::milliseconds> playedTime;
};

}  // namespace gameservices
