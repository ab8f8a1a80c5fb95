#pragma once
// The ground of a map: gentle hills from seeded value noise, then levelled under the roads, the
// railway and the pads beside the roads (bays, forecourts, plazas), each blended into the hills over
// a shoulder. Roads win over the railway where both want a point, so a level crossing lies at the
// road's level.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/HeightField.h"
#include "game/scenes/world/MapLayout.h"

namespace game {

class TerrainShaper {
public:
    // A strip to level: a centre line with the level wanted at each point (world y).
    struct Strip {
        std::vector<engine::Vector2> points;
        std::vector<float> levels;
        float halfWidth = 4.0f;  // m of flat ground each side of the centre line
        float shoulder = 12.0f;  // m over which the ground blends back into the hills
        int priority = 0;        // a higher one wins a point both level completely
    };
    // A round pad to level, at the height given.
    struct Pad {
        engine::Vector2 centre{0.0f};
        float radius = 8.0f;
        float level = 0.0f;
        float shoulder = 10.0f;
        int priority = 0;
    };

    TerrainShaper(const MapTerrainLayout& terrain, std::uint32_t seed);

    // The hills before any levelling (world y), defined everywhere.
    float HillHeight(float x, float z) const;
    // The hills smoothed along a centre line: the level a road or railway laid on them would keep,
    // its grade eased over window metres, and ending at the given levels at its two ends.
    std::vector<float> Profile(const std::vector<engine::Vector2>& points, float window, float startLevel,
                               float endLevel) const;

    void Add(Strip strip) { strips.push_back(std::move(strip)); }
    void Add(const Pad& pad) { pads.push_back(pad); }
    // The shaped ground.
    engine::HeightField Shape() const;

private:
    struct Claim {
        float weight = 0.0f;  // 0 hills .. 1 fully levelled
        float level = 0.0f;
        int priority = -1;
        float distance = std::numeric_limits<float>::infinity();  // m from the strip or pad claiming it
    };
    void Offer(Claim& claim, float weight, float level, int priority, float distance) const;

    MapTerrainLayout terrain;
    std::uint32_t seed;
    std::vector<Strip> strips;
    std::vector<Pad> pads;
};

}  // namespace game
