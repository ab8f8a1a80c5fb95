#pragma once
// A recorded run of the game, enough to play it again to the same state: the draws' seeds, the
// profile and the emulated cloud as they were at the start, the services' behaviour, and for every
// frame its time step, the input fed before it, the window's size when it changed, what the player
// did to the window itself (closed a service overlay, closed the window) and how many background completions
// it was handed. The state hash of the run (the profile and the player's car, every second) closes it.
//
// On disk it is one JSON object (see ReplayFile.cpp for its fields).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/prefs/PrefStore.h"
#include "packages/ads/AdPolicy.h"
#include "packages/gameservices/ServicePolicy.h"

namespace game {

// What the player did to the window rather than to the game: a press or Escape that closed an
// overlay of the emulated services, or the window's close request (the game's own way out).
enum class WindowAction { CloseAd, CloseServiceScreen, Quit };

struct ReplayFrame {
    double seconds = 0.0;          // the frame's unscaled time step, as the engine took it
    std::uint32_t dispatched = 0;  // background completions handed to the frame
    std::vector<engine::InputEvent> events;
    std::vector<WindowAction> actions;
    std::optional<std::pair<int, int>> screen;  // pixels, set before the frame when it changed
    // The thread each completion came from, in the order they were handed over (as many as
    // dispatched; empty in a file written before sources were kept).
    std::vector<std::uint8_t> sources;
};

struct ReplayLog {
    static constexpr int kVersion = 2;

    std::uint32_t giftSeed = 1;
    std::uint32_t materialSeed = 1;
    int startScene = 0;
    ads::AdPolicy ads;
    gameservices::ServicePolicy services;
    std::vector<std::pair<std::string, engine::PrefValue>> profile;
    std::vector<std::pair<std::string, std::string>> cloudFiles;  // file name, its bytes
    std::vector<ReplayFrame> frames;
    std::vector<std::uint64_t> secondHashes;  // the state hash after each second of the run
    std::optional<std::uint64_t> hash;        // at the end; a file without one is only played
    std::string note;                         // why it was written (a wanderer's failure), or empty
};

}  // namespace game
