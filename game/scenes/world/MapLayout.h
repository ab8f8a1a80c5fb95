#pragma once
// What a driving map is made of, as content/maps/<name>.json describes it: the ground, the road graph,
// the city grid, the railway lines, the facilities along the roads, the missions and the spawn points.
// MapBuilder turns it into entities; the same layout (its seed included) always gives the same world.
//
// Places along the roads are given as a road and a fraction of its length (0 at its first node, 1 at
// its last), on the left or right side of the road seen along that direction. Traffic keeps to the
// left, so a bay on the left is reached from the kerb lane without crossing the oncoming lanes.
//
// The loader checks every field and refuses a bad file with a message naming the file and the field
// ("plains.json: missions[3].finish.road: no road named \"x\""); it never throws.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"

namespace game {

struct MapRoadType {
    float width = 8.0f;  // m, kerb to kerb
    int lanesPerDirection = 1;
    float speedLimitKmh = 50.0f;  // for the traffic cars
};

struct MapTerrainLayout {
    float size = 2048.0f;           // m, the side of the square ground, centred on the origin
    float cellSize = 4.0f;          // m between height samples
    float hillHeight = 12.0f;       // m, highest hill above the lowest hollow
    float hillWavelength = 400.0f;  // m, the spacing of the hills
    int tileCells = 64;             // cells along a side of one drawn ground tile
};

struct MapRoad {
    std::string id;
    std::string from;  // node ids
    std::string to;
    std::string type;                  // a key of MapLayout::roadTypes
    std::vector<engine::Vector2> via;  // (x, z) bends between the two nodes
};

// A grid of streets: (columns + 1) x (rows + 1) nodes named "<prefix><i>_<j>" at origin + (i, j) * block,
// roads "<prefix>h<i>_<j>" from node (i, j) to (i + 1, j) and "<prefix>v<i>_<j>" from (i, j) to (i, j + 1).
// The blocks between them are filled with buildings.
struct MapCityLayout {
    std::string prefix = "c";
    engine::Vector2 origin{0.0f};  // (x, z) of node (0, 0)
    int columns = 0;
    int rows = 0;
    float block = 150.0f;  // m between streets
    std::string roadType = "street";
    float minBuildingHeight = 6.0f;   // m
    float maxBuildingHeight = 30.0f;  // m
};

enum class MapSide { Left, Right };

struct MapPlace {
    std::string road;
    float at = 0.5f;  // fraction of the road's length, 0..1
    MapSide side = MapSide::Left;
};

struct MapRailway {
    std::string id;
    std::vector<engine::Vector2> points;  // (x, z), in the direction the trains run
    int wagons = 5;
    float speed = 16.0f;  // m/s
};

struct MapMissionLayout {
    int local = 0;   // scene-local index (missionNo)
    int global = 0;  // global mission number 0..9 (constantMissionNo)
    MapPlace start;
    // Where the passenger gets out; an opening leg that leaves through the map gate has none.
    std::optional<MapPlace> finish;
    bool endsAtMapGate = false;

    // The closing leg of a two-map mission (its local index is not its global number): the passenger
    // arrives seated in the car, and the leg starts in the lane where the car comes onto the map.
    bool IsClosingLeg() const { return local != global; }
};

struct MapMonumentLayout {
    MapPlace place;        // the plaza beside the road; the statue stands behind it
    float height = 24.0f;  // m
};

struct MapLayout {
    static constexpr int kMissionNumbers = 10;  // global missions 0..9

    std::string name;
    std::uint32_t seed = 1;
    MapTerrainLayout terrain;
    std::map<std::string, MapRoadType> roadTypes;
    std::map<std::string, engine::Vector2> nodes;  // (x, z)
    std::vector<MapRoad> roads;                    // the city's roads are added by the loader
    std::optional<MapCityLayout> city;
    std::vector<MapRailway> railways;
    std::vector<MapPlace> tollPlazas;  // one booth each way at each
    std::vector<MapPlace> fuelStations;
    std::vector<MapMissionLayout> missions;  // in local index order, 0 upward without gaps
    std::optional<MapPlace> mapGate;
    std::optional<MapMonumentLayout> monument;
    // One per missionNo 0..9: where a free ride starts, and a career drive whose missionNo the map has
    // no mission for. (The missions' rewards are in missions.json.)
    std::array<MapPlace, kMissionNumbers> spawns{};
    int trafficCars = 30;

    const MapRoad* FindRoad(const std::string& id) const;
};

// Reads and checks a layout file. On failure returns nothing and error says which file and field.
std::optional<MapLayout> LoadMapLayout(const std::string& path, std::string& error);
// The same from text; fileName only names it in messages.
std::optional<MapLayout> ParseMapLayout(const std::string& text, const std::string& fileName,
                                        std::string& error);

}  // namespace game
