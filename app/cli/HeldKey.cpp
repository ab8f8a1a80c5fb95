#include "app/cli/HeldKey.h"

#include <cstdio>

namespace game {

std::optional<HeldKey> HeldKey::Parse(const std::string& text) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    HeldKey held;
    held.key = text.substr(0, colon);
    char dash = 0, rest = 0;
    if (std::sscanf(text.c_str() + colon + 1, "%d%c%d%c", &held.first, &dash, &held.last, &rest) != 3 ||
        dash != '-')
        return std::nullopt;
    if (held.first < 1 || held.last < held.first) return std::nullopt;
    return held;
}

}  // namespace game
