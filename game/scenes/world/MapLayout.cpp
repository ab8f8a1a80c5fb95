/*
 * Turns the JSON text of a map into a MapLayout, or into one error text that names the file and
 * the field at fault. ParseMapLayout parses the text and hands the root to ReadLayout, which runs
 * the section readers one after another on one shared Reader and one layout being filled. Later
 * sections look names up in what earlier ones stored, so road types and nodes must come before the
 * city and roads, roads before places, and the map gate before missions. The Reader keeps the
 * first fault and the section readers pass false up, so reading stops there and the half-filled
 * layout is dropped.
 */
#include "game/scenes/world/MapLayout.h"

#include "engine/core/TextFile.h"

#include <cmath>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

// The most a layout may list of each thing.
constexpr std::size_t kMostNodes = 1000;
// Counts the listed roads only. The streets ReadCity makes come on top, at most 312 of them for a
// city of 12 by 12 blocks.
constexpr std::size_t kMostRoads = 1000;
constexpr std::size_t kMostBends = 256;  // via points of one road
constexpr std::size_t kMostRailways = 8;
constexpr std::size_t kMostRailPoints = 1000;  // of one line
// ReadPlaces applies this to each list it reads, so it also caps the spawns before ReadSpawns
// checks their exact number.
constexpr std::size_t kMostFacilities = 50;    // toll plazas, and fuel stations

// Reads one file, remembering the first fault with the path of the field at fault.
class Reader {
public:
    explicit Reader(std::string fileName) : fileName(std::move(fileName)) {}

    bool Failed() const { return failed; }
    const std::string& Error() const { return error; }

    // Returns false whatever happens, so that a reader can report and leave in one statement. Only
    // the first call sets the text: a later one, made while the callers unwind, can't hide the
    // cause.
    bool Fail(const std::string& field, const std::string& why) {
        if (!failed) error = fileName + ": " + field + ": " + why;
        failed = true;
        return false;
    }

    // Null means the key is absent, which is a fault only if it was required. A key written with
    // the value null is present, and so fails the caller's type check instead of counting as left
    // out. The pointer leads into the parsed document and is good only while that lives.
    const json* Member(const json& object, const std::string& field, const std::string& key, bool required) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(Join(field, key), "missing");
            return nullptr;
        }
        return &*it;
    }

    bool Number(const json& object, const std::string& field, const std::string& key, float& out,
                bool required, float min, float max) {
        const json* value = Member(object, field, key, required);
        // An absent optional key leaves out untouched, so the caller's default stands and this is
        // a success. An absent required one has just set failed, which makes the same line return
        // false. Integer and Text do likewise.
        if (!value) return !failed;
        if (!value->is_number()) return Fail(Join(field, key), "not a number");
        const double v = value->get<double>();
        // The range is checked on the double, both ends included, before it is narrowed: a number
        // too large for a float is refused here instead of being converted.
        if (!std::isfinite(v) || v < min || v > max) {
            std::ostringstream range;
            range << "out of range (" << min << " to " << max << ")";
            return Fail(Join(field, key), range.str());
        }
        out = float(v);
        return true;
    }

    bool Integer(const json& object, const std::string& field, const std::string& key, int& out,
                 bool required, int min, int max) {
        const json* value = Member(object, field, key, required);
        if (!value) return !failed;
        // A number written with a decimal point is refused even when it is whole: 4 passes, 4.0
        // does not, since the parser stores it as floating point.
        if (!value->is_number_integer()) return Fail(Join(field, key), "not a whole number");
        // Read in the wider type so that a value beyond the range of int is seen as such below,
        // not cut down to one that happens to fit.
        const auto v = value->get<long long>();
        if (v < min || v > max) {
            return Fail(Join(field, key),
                        "out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
        }
        out = int(v);
        return true;
    }

    bool Text(const json& object, const std::string& field, const std::string& key, std::string& out,
              bool required) {
        const json* value = Member(object, field, key, required);
        if (!value) return !failed;
        // An empty text is a fault even for an optional key: to get the default, leave the key
        // out.
        if (!value->is_string() || value->get<std::string>().empty()) {
            return Fail(Join(field, key), "not a text");
        }
        out = value->get<std::string>();
        return true;
    }

    // [x, z] in metres, within the reach of any map.
    bool Point(const json& value, const std::string& field, engine::Vector2& out) {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
            return Fail(field, "not a point [x, z]");
        }
        const double x = value[0].get<double>(), z = value[1].get<double>();
        // A first coarse bound that needs no terrain size. ReadLayout later holds nodes and
        // railway points to the ground itself.
        if (!std::isfinite(x) || !std::isfinite(z) || std::abs(x) > kReach || std::abs(z) > kReach) {
            return Fail(field, "not a point within the map");
        }
        // The second number is a z but goes into the y of the Vector2, so in the layout's flat
        // points y means z.
        out = {float(x), float(z)};
        return true;
    }

    // A list of points, each [x, z].
    bool Points(const json& list, const std::string& field, std::vector<engine::Vector2>& out) {
        // Appends to out as it goes, so after a fault out holds the points before the bad one. The
        // field gets its index, as in "roads[3].via[2]".
        for (std::size_t k = 0; k < list.size(); ++k) {
            engine::Vector2 p;
            if (!Point(list[k], Index(field, k), p)) return false;
            out.push_back(p);
        }
        return true;
    }

    // Null stands for both an absent key and one of the wrong type. Where the key is optional the
    // caller must ask Failed() to tell a section left out from a broken one. Array has the same
    // rule.
    const json* Object(const json& object, const std::string& field, const std::string& key, bool required) {
        const json* value = Member(object, field, key, required);
        if (value && !value->is_object()) {
            Fail(Join(field, key), "not an object");
            return nullptr;
        }
        return value;
    }

    // A list of at most `most` items: a map of thousands of plazas or bends would take minutes to
    // build and to close, and no map of the game comes near these counts.
    const json* Array(const json& object, const std::string& field, const std::string& key, bool required,
                      std::size_t most = std::numeric_limits<std::size_t>::max()) {
        const json* value = Member(object, field, key, required);
        if (value && !value->is_array()) {
            Fail(Join(field, key), "not a list");
            return nullptr;
        }
        // Checked before the caller walks the list, so an oversized one costs no work per item.
        if (value && value->size() > most) {
            Fail(Join(field, key),
                 "more than " + std::to_string(most) + " (" + std::to_string(value->size()) + " listed)");
            return nullptr;
        }
        return value;
    }

    static std::string Join(const std::string& field, const std::string& key) {
        // The top level has an empty field, so its keys are named without a leading dot:
        // "terrain", then "terrain.size".
        return field.empty() ? key : field + "." + key;
    }
    static std::string Index(const std::string& field, std::size_t i) {
        return field + "[" + std::to_string(i) + "]";
    }

private:
    // A hundred kilometres, far past the largest terrain, whose edge is 4096 m from the middle.
    static constexpr double kReach = 100000.0;  // m
    std::string fileName;
    std::string error;
    bool failed = false;
};

bool ReadTerrain(Reader& r, const json& root, MapTerrainLayout& terrain) {
    // A ground of more cells than this a side would take hundreds of megabytes to shape and draw.
    constexpr float kMostCells = 1024.0f;
    const json* t = r.Object(root, "", "terrain", true);
    if (!t) return false;
    if (!r.Number(*t, "terrain", "size", terrain.size, true, 256.0f, 8192.0f) ||
        !r.Number(*t, "terrain", "cellSize", terrain.cellSize, true, 1.0f, 32.0f) ||
        !r.Number(*t, "terrain", "hillHeight", terrain.hillHeight, false, 0.0f, 200.0f) ||
        !r.Number(*t, "terrain", "hillWavelength", terrain.hillWavelength, false, 50.0f, 5000.0f) ||
        !r.Integer(*t, "terrain", "tileCells", terrain.tileCells, false, 4, 256)) {
        return false;
    }
    // Each value can be in range and the pair still too fine: 8192 m with cells of 8 m makes 1024
    // and passes, with cells of 4 m it makes 2048 and fails.
    if (terrain.size / terrain.cellSize > kMostCells) {
        return r.Fail("terrain.cellSize", "more than 1024 cells along a side: make the cells larger");
    }
    return true;
}

bool ReadRoadTypes(Reader& r, const json& root, std::map<std::string, MapRoadType>& types) {
    const json* list = r.Object(root, "", "roadTypes", true);
    if (!list) return false;
    // The keys are the names that roads and the city refer to, so they are free text and are not
    // checked against a list.
    for (const auto& [key, value] : list->items()) {
        const std::string field = "roadTypes." + key;
        if (!value.is_object()) return r.Fail(field, "not an object");
        MapRoadType type;
        if (!r.Number(value, field, "width", type.width, true, 3.0f, 40.0f) ||
            !r.Integer(value, field, "lanesPerDirection", type.lanesPerDirection, true, 1, 4) ||
            !r.Number(value, field, "speedLimit", type.speedLimitKmh, true, 5.0f, 200.0f)) {
            return false;
        }
        types[key] = type;
    }
    // At least one type is needed, since each road must name one.
    if (types.empty()) return r.Fail("roadTypes", "empty");
    return true;
}

bool ReadNodes(Reader& r, const json& root, std::map<std::string, engine::Vector2>& nodes) {
    const json* list = r.Object(root, "", "nodes", false);
    // A map may do without listed nodes, as the city's grid makes its own.
    if (!list) return !r.Failed();
    if (list->size() > kMostNodes)
        return r.Fail("nodes", "more than " + std::to_string(kMostNodes) + " (" +
                                   std::to_string(list->size()) + " listed)");
    for (const auto& [key, value] : list->items()) {
        engine::Vector2 at;
        if (!r.Point(value, "nodes." + key, at)) return false;
        nodes[key] = at;
    }
    return true;
}

// Expands the city into ordinary nodes and roads, so that the readers after it treat a street like
// a listed road. A grid of 2 by 1 blocks gives 3 x 2 = 6 nodes and 4 + 3 = 7 roads.
bool ReadCity(Reader& r, const json& root, MapLayout& layout) {
    const json* c = r.Object(root, "", "city", false);
    if (!c) return !r.Failed();
    MapCityLayout city;
    if (!r.Text(*c, "city", "prefix", city.prefix, false) ||
        !r.Integer(*c, "city", "columns", city.columns, true, 1, 12) ||
        !r.Integer(*c, "city", "rows", city.rows, true, 1, 12) ||
        !r.Number(*c, "city", "block", city.block, true, 60.0f, 400.0f) ||
        !r.Text(*c, "city", "roadType", city.roadType, true) ||
        !r.Number(*c, "city", "minBuildingHeight", city.minBuildingHeight, false, 3.0f, 100.0f) ||
        !r.Number(*c, "city", "maxBuildingHeight", city.maxBuildingHeight, false, 3.0f, 200.0f)) {
        return false;
    }
    const json* origin = r.Member(*c, "city", "origin", true);
    if (!origin || !r.Point(*origin, "city.origin", city.origin)) return false;
    // Either height may have been left out, so a given one can clash with the other's default.
    // Equal heights are allowed.
    if (city.maxBuildingHeight < city.minBuildingHeight) {
        return r.Fail("city.maxBuildingHeight", "below minBuildingHeight");
    }
    if (!layout.roadTypes.count(city.roadType)) {
        return r.Fail("city.roadType", "no road type named \"" + city.roadType + "\"");
    }
    // The underscore keeps the names apart: without it column 1, row 11 and column 11, row 1 would
    // both end in "111".
    const auto node = [&](int i, int j) { return city.prefix + std::to_string(i) + "_" + std::to_string(j); };
    // Runs to columns and rows inclusive, because a row of n blocks has n + 1 corners.
    for (int i = 0; i <= city.columns; ++i) {
        for (int j = 0; j <= city.rows; ++j) {
            // Without this a listed node of the same name would be moved silently to the grid's
            // corner, and the roads listed to it with it.
            if (layout.nodes.count(node(i, j)))
                return r.Fail("city", "node " + node(i, j) + " is named twice");
            // The origin is the corner with the lowest x and z. With blocks of 100 m, node 2_1
            // lies 200 m along x and 100 m along z from it.
            layout.nodes[node(i, j)] = city.origin + engine::Vector2(float(i), float(j)) * city.block;
        }
    }
    for (int i = 0; i <= city.columns; ++i) {
        for (int j = 0; j <= city.rows; ++j) {
            const std::string at = std::to_string(i) + "_" + std::to_string(j);
            // Each node starts the street to its next column and the one to its next row, so no
            // street is made twice. The last column and the last row have no neighbour on that
            // side and skip it.
            if (i < city.columns)
                layout.roads.push_back(
                    {city.prefix + "h" + at, node(i, j), node(i + 1, j), city.roadType, {}});
            if (j < city.rows)
                layout.roads.push_back(
                    {city.prefix + "v" + at, node(i, j), node(i, j + 1), city.roadType, {}});
        }
    }
    layout.city = city;
    return true;
}

// Adds the listed roads to the city's streets, then checks the names used by them all. Once it
// returns the list of roads is complete, which ReadPlace relies on.
bool ReadRoads(Reader& r, const json& root, MapLayout& layout) {
    // The list may be left out only if the city has already made roads.
    const json* list = r.Array(root, "", "roads", layout.roads.empty(), kMostRoads);
    std::set<std::string> ids;
    // Seeded with the city's streets, so that a listed road can't take the id of one. FindRoad
    // returns the first match, and a second road of that id could never be reached.
    for (const MapRoad& road : layout.roads) ids.insert(road.id);
    if (list) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string field = Reader::Index("roads", i);
            const json& value = (*list)[i];
            if (!value.is_object()) return r.Fail(field, "not an object");
            MapRoad road;
            if (!r.Text(value, field, "id", road.id, true) ||
                !r.Text(value, field, "from", road.from, true) ||
                !r.Text(value, field, "to", road.to, true) ||
                !r.Text(value, field, "type", road.type, true)) {
                return false;
            }
            if (!ids.insert(road.id).second)
                return r.Fail(field + ".id", "\"" + road.id + "\" is named twice");
            if (const json* via = r.Array(value, field, "via", false, kMostBends)) {
                if (!r.Points(*via, field + ".via", road.via)) return false;
            } else if (r.Failed()) {
                return false;
            }
            layout.roads.push_back(std::move(road));
        }
    } else if (r.Failed()) {
        return false;
    }
    // By now listed roads are known by id, so faults name that instead of the index. The city's
    // streets pass through the same checks.
    for (std::size_t i = 0; i < layout.roads.size(); ++i) {
        const MapRoad& road = layout.roads[i];
        const std::string field = "roads." + road.id;
        if (!layout.nodes.count(road.from))
            return r.Fail(field + ".from", "no node named \"" + road.from + "\"");
        if (!layout.nodes.count(road.to)) return r.Fail(field + ".to", "no node named \"" + road.to + "\"");
        // A ring therefore has to be made of two roads or more, with different nodes at their
        // ends.
        if (road.from == road.to) return r.Fail(field + ".to", "the road ends where it starts");
        if (!layout.roadTypes.count(road.type))
            return r.Fail(field + ".type", "no road type named \"" + road.type + "\"");
    }
    return true;
}

// Reads the keys it knows and ignores others, which lets the monument keep its height in the same
// object as its place.
bool ReadPlace(Reader& r, const json& value, const std::string& field, const MapLayout& layout,
               MapPlace& place) {
    if (!value.is_object()) return r.Fail(field, "not a place {\"road\", \"at\"}");
    if (!r.Text(value, field, "road", place.road, true) ||
        !r.Number(value, field, "at", place.at, true, 0.0f, 1.0f)) {
        return false;
    }
    if (!layout.FindRoad(place.road)) return r.Fail(field + ".road", "no road named \"" + place.road + "\"");
    // The side used when the key is absent, as Text then leaves it alone.
    std::string side = "left";
    if (!r.Text(value, field, "side", side, false)) return false;
    if (side != "left" && side != "right") return r.Fail(field + ".side", "not \"left\" or \"right\"");
    place.side = side == "left" ? MapSide::Left : MapSide::Right;
    return true;
}

bool ReadPlaces(Reader& r, const json& root, const std::string& key, const MapLayout& layout,
                std::vector<MapPlace>& places, bool required) {
    const json* list = r.Array(root, "", key, required, kMostFacilities);
    if (!list) return !r.Failed();
    for (std::size_t i = 0; i < list->size(); ++i) {
        MapPlace place;
        if (!ReadPlace(r, (*list)[i], Reader::Index(key, i), layout, place)) return false;
        places.push_back(place);
    }
    return true;
}

bool ReadOptionalPlace(Reader& r, const json& root, const std::string& key, const MapLayout& layout,
                       std::optional<MapPlace>& out) {
    const json* value = r.Member(root, "", key, false);
    // A plain true is enough here: Member can't fail on a key that isn't required, so null means
    // only that the place was left out.
    if (!value) return true;
    MapPlace place;
    if (!ReadPlace(r, *value, key, layout, place)) return false;
    out = place;
    return true;
}

bool ReadRailways(Reader& r, const json& root, MapLayout& layout) {
    const json* list = r.Array(root, "", "railways", false, kMostRailways);
    if (!list) return !r.Failed();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string field = Reader::Index("railways", i);
        const json& value = (*list)[i];
        if (!value.is_object()) return r.Fail(field, "not an object");
        MapRailway rail;
        if (!r.Text(value, field, "id", rail.id, true) ||
            !r.Integer(value, field, "wagons", rail.wagons, false, 0, 20) ||
            !r.Number(value, field, "speed", rail.speed, false, 1.0f, 60.0f)) {
            return false;
        }
        const json* points = r.Array(value, field, "points", true, kMostRailPoints);
        if (!points) return false;
        // Kept apart from the length check so that an empty list or a single point gets its own
        // message.
        if (points->size() < 2) return r.Fail(field + ".points", "fewer than two points");
        if (!r.Points(*points, field + ".points", rail.points)) return false;
        // A train of a locomotive and wagons is over a hundred metres long, and must fit on its line.
        float length = 0.0f;
        // Adds up the straight stretches between the points: (0, 0), (0, 150), (40, 150) makes 150
        // + 40 = 190 m, which is too short.
        for (std::size_t k = 1; k < rail.points.size(); ++k)
            length += glm::distance(rail.points[k - 1], rail.points[k]);
        if (length < 200.0f) return r.Fail(field + ".points", "a line shorter than 200 m");
        layout.railways.push_back(std::move(rail));
    }
    return true;
}

// Needs the roads for the places and the map gate for a finish there, so both must have been read.
bool ReadMissions(Reader& r, const json& root, MapLayout& layout) {
    const json* list = r.Array(root, "", "missions", false, MapLayout::kMissionNumbers);
    if (!list) return !r.Failed();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string field = Reader::Index("missions", i);
        const json& value = (*list)[i];
        if (!value.is_object()) return r.Fail(field, "not an object");
        MapMissionLayout mission;
        if (!r.Integer(value, field, "local", mission.local, true, 0, MapLayout::kMissionNumbers - 1) ||
            !r.Integer(value, field, "global", mission.global, true, 0, MapLayout::kMissionNumbers - 1)) {
            return false;
        }
        // Keeps a mission's local number equal to its index in layout.missions, which also rules
        // out gaps and repeats.
        if (mission.local != int(i))
            return r.Fail(field + ".local", "missions must be listed 0, 1, 2... in order");
        const json* start = r.Member(value, field, "start", true);
        if (!start || !ReadPlace(r, *start, field + ".start", layout, mission.start)) return false;
        const json* finish = r.Member(value, field, "finish", true);
        if (!finish) return false;
        // A finish is either the text "mapGate" or a place object. Any other type goes on to
        // ReadPlace, which refuses it.
        if (finish->is_string()) {
            if (finish->get<std::string>() != "mapGate")
                return r.Fail(field + ".finish", "not a place or \"mapGate\"");
            // Refused here, so that a mission marked endsAtMapGate always has a gate in the
            // layout.
            if (!layout.mapGate) return r.Fail(field + ".finish", "the map has no mapGate");
            mission.endsAtMapGate = true;
        } else {
            MapPlace place;
            if (!ReadPlace(r, *finish, field + ".finish", layout, place)) return false;
            mission.finish = place;
        }
        layout.missions.push_back(std::move(mission));
    }
    return true;
}

// Reads into a list of its own first, as the layout has a fixed number of slots: the count must be
// known to match before they are filled by index.
bool ReadSpawns(Reader& r, const json& root, MapLayout& layout) {
    std::vector<MapPlace> spawns;
    if (!ReadPlaces(r, root, "spawns", layout, spawns, true)) return false;
    if (spawns.size() != std::size_t(MapLayout::kMissionNumbers)) {
        return r.Fail("spawns", "needs one place for each missionNo 0 to 9");
    }
    for (std::size_t i = 0; i < spawns.size(); ++i) layout.spawns[i] = spawns[i];
    return true;
}

bool ReadLayout(Reader& r, const json& root, MapLayout& layout) {
    if (!root.is_object()) return r.Fail("(top)", "not an object");
    // Read as an int, the type Integer writes, and stored unsigned below. The limit is the largest
    // int and negatives are refused, so the conversion keeps the value.
    int seed = 1;
    if (!r.Text(root, "", "name", layout.name, true) ||
        !r.Integer(root, "", "seed", seed, false, 0, 2147483647) ||
        !r.Integer(root, "", "trafficCars", layout.trafficCars, false, 0, 200)) {
        return false;
    }
    layout.seed = std::uint32_t(seed);
    // The || stops at the first reader that fails. The order matters: moving ReadMissions before
    // the map gate, for example, would refuse each mission that ends there.
    if (!ReadTerrain(r, root, layout.terrain) || !ReadRoadTypes(r, root, layout.roadTypes) ||
        !ReadNodes(r, root, layout.nodes) || !ReadCity(r, root, layout) || !ReadRoads(r, root, layout) ||
        !ReadRailways(r, root, layout) ||
        !ReadPlaces(r, root, "tollPlazas", layout, layout.tollPlazas, false) ||
        !ReadPlaces(r, root, "fuelStations", layout, layout.fuelStations, false) ||
        !ReadOptionalPlace(r, root, "mapGate", layout, layout.mapGate) || !ReadMissions(r, root, layout) ||
        !ReadSpawns(r, root, layout)) {
        return false;
    }
    // Read after the roads, since its place names one.
    if (const json* monument = r.Object(root, "", "monument", false)) {
        MapMonumentLayout m;
        if (!ReadPlace(r, *monument, "monument", layout, m.place) ||
            !r.Number(*monument, "monument", "height", m.height, false, 4.0f, 120.0f)) {
            return false;
        }
        layout.monument = m;
    } else if (r.Failed()) {
        return false;
    }
    // Everything must lie on the ground.
    const float half = layout.terrain.size * 0.5f;
    // The ground is centred on the origin: a size of 2048 allows -1024 to 1024 on both axes, edges
    // included. The city's nodes are in this map too, so a grid that runs over the edge is caught
    // here.
    for (const auto& [id, at] : layout.nodes) {
        if (std::abs(at.x) > half || std::abs(at.y) > half)
            return r.Fail("nodes." + id, "outside the terrain");
    }
    for (const MapRailway& rail : layout.railways) {
        for (const auto& p : rail.points) {
            if (std::abs(p.x) > half || std::abs(p.y) > half)
                return r.Fail("railways." + rail.id, "outside the terrain");
        }
    }
    return true;
}

}  // namespace

// A plain search by id, null if there is none. The pointer leads into roads and must not be kept
// while roads are added, which can move them.
const MapRoad* MapLayout::FindRoad(const std::string& id) const {
    for (const MapRoad& road : roads) {
        if (road.id == id) return &road;
    }
    return nullptr;
}

// Writes error only on failure. The file name serves the messages alone, so text from any source
// can be parsed.
std::optional<MapLayout> ParseMapLayout(const std::string& text, const std::string& fileName,
                                        std::string& error) {
    json root;
    try {
        // A syntax error throws, and the parser's own message, with the position in the text,
        // becomes the reason.
        root = json::parse(text);
    } catch (const json::exception& e) {
        error = fileName + ": not JSON: " + e.what();
        return std::nullopt;
    }
    Reader reader(fileName);
    MapLayout layout;
    // nlohmann's accessors throw only on a type it was not checked for; the reader checks first, so
    // this guard is for a mistake of ours, not for content.
    try {
        if (!ReadLayout(reader, root, layout)) {
            error = reader.Error();
            return std::nullopt;
        }
    } catch (const json::exception& e) {
        error = fileName + ": " + e.what();
        return std::nullopt;
    }
    return layout;
}

std::optional<MapLayout> LoadMapLayout(const std::string& path, std::string& error) {
    // Takes what follows the last '/', so "maps/a.json" gives "a.json" and a path without one is
    // used whole. The messages then don't depend on where the maps are kept.
    const std::string fileName =
        path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    std::string reason;
    const std::optional<std::string> text = engine::ReadTextFile(path, reason);
    if (!text) {
        error = fileName + ": " + reason;
        return std::nullopt;
    }
    return ParseMapLayout(*text, fileName, error);
}

}  // namespace game
