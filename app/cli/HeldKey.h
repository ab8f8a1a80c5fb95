#pragma once
// A key held through a run of frames, for scripted window runs (`play --frames N --hold W:60-600`):
// the key goes down before frame `first` and up after frame `last` (frames counted from 1), as a
// player's keyboard would. The key is named as the keyboard names it ("W", "H", "Space", "Up").

#include <optional>
#include <string>

namespace game {

struct HeldKey {
    std::string key;
    int first = 1;
    int last = 1;

    // "KEY:FIRST-LAST" with 1 <= FIRST <= LAST; nullopt for anything else.
    static std::optional<HeldKey> Parse(const std::string& text);
};

}  // namespace game
