#pragma once
// What the top bar tells the player to do next in a career mission, and how far it is: the stage of
// the mission (to the pickup, waiting there, to the drop-off, done) with what lies on the way (a toll
// booth still closed just ahead, a tank running dry). Plain functions over plain values, so that the
// HUD's guide (MissionGuide) only gathers them.

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct MissionObjective {
    enum class Stage { ToPickup, AtPickup, ToDropOff, Done };

    static constexpr std::string_view kPickUp = "Pick up the passenger";
    static constexpr std::string_view kTakeToDropOff = "Take the passenger to the drop-off";
    static constexpr std::string_view kTollAhead = "Toll ahead";
    static constexpr std::string_view kRefuel = "Refuel";
    static constexpr std::string_view kWaitInBay = "stop and wait in the bay";
    // A tank with less than this share of its capacity left asks for a refill.
    static constexpr float kLowFuelShare = 0.1f;
    // A closed toll booth this close ahead (m) is announced.
    static constexpr float kTollWarningDistance = 200.0f;

    Stage stage = Stage::ToPickup;
    float routeLeft = 0.0f;                  // m along the route of the stage
    bool lowFuel = false;                    // below kLowFuelShare of the tank
    std::optional<float> fuelStation;        // m to the nearest fuel station, if the map has one
    std::optional<float> tollAhead;          // m to the nearest closed booth ahead of the car

    // "<objective> · <distance or hint>", or nothing once the mission is done.
    std::string Text() const;
};

// "350 m" below a kilometre (to 10 m), "1.2 km" from there (to 100 m); never negative.
std::string FormatDistance(float metres);

}  // namespace game
