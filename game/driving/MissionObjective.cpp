/*
 * Picks the one message that matters most, with a finished mission silencing everything, then low
 * fuel, a closed toll booth and finally the stage's own instruction.
 */
#include "game/driving/MissionObjective.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {
namespace {

constexpr std::string_view kSeparator = "  \xC2\xB7  ";  // a middle dot between spaces

std::string Line(std::string_view objective, const std::string& detail) {
    std::string text(objective);
    if (!detail.empty()) text.append(kSeparator).append(detail);
    return text;
}

}  // namespace

std::string FormatDistance(float metres) {
    // Written as a negation so that NaN also becomes 0.
    if (!(metres > 0.0f)) metres = 0.0f;
    // The rounded value picks the unit, so 994 gives "990 m" while 996 gives "1.0 km" and not
    // "1000 m".
    const long tens = std::lround(metres / 10.0f);
    if (tens < 100) return std::to_string(tens * 10) + " m";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f km", double(std::lround(metres / 100.0f)) / 10.0);
    return text;
}

std::string MissionObjective::Text() const {
    if (stage == Stage::Done) return {};
    // A dry tank ends the drive whatever else waits, so it comes first.
    if (lowFuel) return Line(kRefuel, fuelStation ? FormatDistance(*fuelStation) : std::string());
    // A car waiting in the bay keeps its waiting hint even with a booth ahead.
    if (tollAhead && stage != Stage::AtPickup) return Line(kTollAhead, FormatDistance(*tollAhead));
    switch (stage) {
        case Stage::ToPickup:
            return Line(kPickUp, FormatDistance(routeLeft));
        case Stage::AtPickup:
            return Line(kPickUp, std::string(kWaitInBay));
        case Stage::ToDropOff:
            return Line(kTakeToDropOff, FormatDistance(routeLeft));
        case Stage::Done:
            break;
    }
    return {};
}

}  // namespace game
