#pragma once
// `safar --headless --replay FILE`: plays a recorded run again without a window. The profile and the
// cloud are the recording's own (a memory store and a temporary cloud folder: the player's data is
// never touched), the draws get its seeds, every frame its time step, its input and the completions
// it was handed (waited for when the background is slower than it was). At the end the state hash is
// printed and compared with the recorded one when the file holds it.

#include <filesystem>
#include <ostream>
#include <vector>

#include "engine/core/SceneManager.h"

namespace game {

class ReplayRun {
public:
    // A completion the recorded frame had may take this long to arrive (real time) before the replay
    // goes on without it (and will not reach the recorded state).
    static constexpr int kCompletionWaitMs = 5000;

    // 0: replayed (and the same hash when the file holds one); 1: the file cannot be read, or the
    // replay parted from the recording (the first second that differs is printed).
    static int Run(const std::filesystem::path& file, const std::filesystem::path& contentDir,
                   std::vector<engine::SceneEntry> buildList, std::ostream& out, std::ostream& err);
};

}  // namespace game
