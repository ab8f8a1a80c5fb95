#pragma once
// `safar profile ...`: the player profile of the data folder, read and written through the game's
// own profile so that what the command shows is what the game sees.

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace game {

class ProfileCommand {
public:
    // Every property of the profile as (key, value in its stored form): numbers in decimal, texts as
    // they are, per-car arrays as their 18 numbers joined by ",". Read through the getters, so a
    // fresh profile is seeded as the game's first read seeds it.
    static std::vector<std::pair<std::string, std::string>> ReadAll();

    // One "key<TAB>value" line per property, on the current store. Returns the exit code.
    static int Show(std::ostream& out);

    // The profile's cloud save record, on one line, exactly as the game would upload it.
    static int Export(std::ostream& out);

    // Applies the record on the first line of the file through the same check as a fetched saved game:
    // "applied" (exit 0), or "not applied: not a well-formed cloud save record" (exit 1) with the
    // profile unchanged. A file that cannot be read is reported on `err` (exit 1). Whether the cloud
    // copy has been read on this device is not touched: an import is no cloud read.
    static int Import(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

    // The backups in the data folder's backups/, newest first, numbered from 1: time, cause, cars,
    // missions, balances and kilometres of each. Only reads.
    static int Backups(const std::filesystem::path& dataFolder, std::ostream& out);

    // Applies backup `number` (as Backups numbers them) to the current store, after backing up the
    // profile it replaces. Exit 1 with the reason on `err` when there is no such backup or it cannot
    // be applied.
    static int Restore(const std::filesystem::path& dataFolder, int number, std::ostream& out, std::ostream& err);
};

}  // namespace game
