#include "game/profile/StaticVar.h"

#include <charconv>
#include <cmath>

namespace game {
// Rounded, no decimal point for a whole value, no grouping. to_chars ignores the locale, so the
// separator is always ".".
std::string StaticVar::GeneralFormat(float value) {
    if (value == 0.0f) return "0";  // also -0, which no amount should show as "-0"
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

std::string StaticVar::AbbreviateNumber(float number) {
    for (auto it = abbrevations.rbegin(); it != abbrevations.rend(); ++it) {
        const auto threshold = static_cast<float>(it->first);
        if (std::fabs(number) >= threshold) return GeneralFormat(number / threshold) + it->second;
    }
    return GeneralFormat(number);
}

void StaticVar::ResetForNewRun() {
    fields = Fields{};
}

}  // namespace game
