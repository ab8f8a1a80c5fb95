#pragma once
// The facilities along a map's roads: the toll plazas (a booth each way), the fuel stations, the
// railway lines with their trains, the level crossings where the lines meet the roads, and the arch
// of the map gate.

namespace railway {
struct TrainSettings;
}

namespace game {

struct MapBuildContext;
struct MapRailway;

class MapFacilities {
public:
    // The trigger of a crossing starts this far (m) before the road along the line, so barriers are
    // down before the train arrives, and ends this far past the road behind the train's last wagon.
    static constexpr float kCrossingLead = 45.0f;
    static constexpr float kCrossingTail = 15.0f;

    static void Build(MapBuildContext& c);
    static railway::TrainSettings TrainSettingsFor(const MapRailway& line);
    // From the locomotive's front to the last wagon's end (m).
    static float TrainLength(const railway::TrainSettings& settings);

private:
    static void BuildTollPlazas(MapBuildContext& c);
    static void BuildFuelStations(MapBuildContext& c);
    static void BuildRailways(MapBuildContext& c);
    static void BuildCrossings(MapBuildContext& c);
    // The arch over the road where it leaves the map (in free ride too; only career drives use it).
    static void BuildGateArch(MapBuildContext& c);
};

}  // namespace game
