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
    // With a data folder that holds a profile, a fourth section, "This device", says what the device
    // last decided about a fetched copy, how its last cloud write went, and for each saved game that is
    // a record whether the local profile is newer than it, older, the same, or each ahead on something.
    static int Show(const std::filesystem::path& cloudDir, const std::filesystem::path& dataFolder,
                    std::ostream& out, std::ostream& err);

    static void Print(const gameservices::CloudContents& contents, std::ostream& out);

private:
    static void PrintDevice(const gameservices::CloudContents& contents, const std::filesystem::path& dataFolder,
                            std::ostream& out);
};

}  // namespace game
