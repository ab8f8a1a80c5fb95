#pragma once
// The city's buildings, laid out from the map's seed, and a mesh for each block of them. Scene-free,
// part of a map's preparation: the blocks are made once and shared by every build of the map.
//
// A block's mesh is in world coordinates, in three sub-meshes drawn with their own materials:
//   0  the upper storeys, with uvs in window bays (u) and storeys (v) so that the window texture
//      keeps a storey's size on every building,
//   1  the ground floors, the shop fronts: u in bays as above, v over one of kShopFronts bands of
//      the shop-front texture, each a front of its own colours, from the sunk foot to the first floor,
//   2  the roofs and the coping round their edge, and the pavement round the block with its kerb,
//      plain.
// Each building's colours are the vertex colours, which the materials' white multiplies: one draw
// per sub-mesh of a block, whatever its buildings' colours.

#include <memory>
#include <vector>

#include "engine/math/Colors.h"
#include "engine/math/MathTypes.h"
#include "engine/render/HeightField.h"
#include "engine/render/Mesh.h"
#include "game/scenes/world/MapLayout.h"

namespace game {

struct CityBuilding {
    engine::Vector2 centre{0.0f};  // (x, z)
    engine::Vector2 size{10.0f};   // m along x and z
    float ground = 0.0f;           // m, the level of the lowest ground at its corners
    int storeys = 2;               // the ground floor included
    engine::Color facade = engine::kColorWhite;
    int shopFront = 0;  // its band of the shop-front texture, 0 to kShopFronts - 1
    engine::Color roof = engine::kColorWhite;
};

// The raised pavement between a block's streets and its buildings: a ring from the plots' edge
// (lo, hi) out to width metres beyond it, following the ground.
struct CityPavement {
    engine::Vector2 lo{0.0f};  // (x, z)
    engine::Vector2 hi{0.0f};
    float width = 0.0f;  // m
    const engine::HeightField* ground = nullptr;
};

// A street lamp on a pavement: a post with an arm out over the street (drawn only; no light).
struct CityLamp {
    engine::Vector3 foot{0.0f};             // on the paving
    engine::Vector2 toStreet{0.0f, -1.0f};  // the way its arm reaches
};

struct CityBlock {
    std::vector<CityBuilding> buildings;
    std::vector<CityLamp> lamps;
    std::shared_ptr<const engine::Mesh> mesh;
};

class CityPlan {
public:
    static constexpr float kStorey = 3.0f;        // m from one floor to the next
    static constexpr float kBay = 3.0f;           // m, the width of a window bay, stretched to fit a face
    static constexpr float kCoping = 0.6f;        // m, the band round the roof's edge
    static constexpr float kSunk = 1.0f;          // m below the lowest corner: no gap shows on a slope
    static constexpr float kKerb = 0.1f;          // m, the pavement over the ground: low, as it is not solid
    static constexpr float kLampSpacing = 30.0f;  // m between lamps along a pavement
    static constexpr float kLampHeight = 7.0f;    // m
    static constexpr float kLampPost = 0.2f;      // m, the post's width (and its solid box's)
    // m from a place kept clear (a bay, a station, a spawn point) within which no lamp stands,
    // so that none stands in a car's way off the street.
    static constexpr float kLampClearance = 20.0f;
    static constexpr int kShopFronts = 4;
    static constexpr int kWallSubMesh = 0, kShopSubMesh = 1, kRoofSubMesh = 2;

    // The blocks between the city's streets, each with its buildings, lamps and mesh; none without a
    // city. No lamp stands within kLampClearance of a point (x, z) of keepClear.
    static std::vector<CityBlock> Plan(const MapLayout& layout, const engine::HeightField& ground,
                                       const std::vector<engine::Vector2>& keepClear = {});
    // The mesh of some buildings, a pavement round them and lamps, in the three sub-meshes above.
    static engine::Mesh BlockMesh(const std::vector<CityBuilding>& buildings,
                                  const CityPavement* pavement = nullptr,
                                  const std::vector<CityLamp>& lamps = {});

    // The building's height above its ground level, its coping included.
    static float Height(const CityBuilding& b) { return float(b.storeys) * kStorey + kCoping; }
    // The centre and size of the building's solid box, its sunk part included.
    static engine::Vector3 BoxCentre(const CityBuilding& b);
    static engine::Vector3 BoxSize(const CityBuilding& b);
};

}  // namespace game
