#pragma once
// `safar profile ...`: the player profile of the data folder, read and written through the game's
// own profile so that what the command shows is what the game sees.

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
};

}  // namespace game
