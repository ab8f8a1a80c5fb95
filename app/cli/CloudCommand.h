#pragma once
// `safar cloud show`: what the emulated games-service cloud holds for every player (the best scores,
// the achievements and the saved games), read without changing anything.

#include <filesystem>
#include <ostream>

#include "packages/gameservices/CloudContents.h"

namespace game {

class CloudCommand {
public:
    // Three sections, "Leaderboard scores", "Achievements" and "Saved games", each a title line with
    // its row count and then a table with one row per line ("(none)" when empty). A saved game's text
    // is shown when it is printable ASCII (the cloud save record is). Returns the exit code; a cloud
    // file that cannot be read is reported on `err`. A folder without a cloud file reads as empty and
    // is not created.
    static int Show(const std::filesystem::path& cloudDir, std::ostream& out, std::ostream& err);

    static void Print(const gameservices::CloudContents& contents, std::ostream& out);
};

}  // namespace game
