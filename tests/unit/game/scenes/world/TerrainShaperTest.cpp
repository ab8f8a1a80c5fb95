// The ground levelled under a road: level across it and following its grade smoothly along it, on
// hills all round.

#include <gtest/gtest.h>

#include "engine/render/HeightField.h"
#include "game/scenes/world/TerrainShaper.h"

namespace {

using engine::Vector2;

TEST(TerrainShaperTest, ClimbingRoadIsLevelledAcrossAndWithoutSteps) {
    game::MapTerrainLayout terrain;
    terrain.size = 512.0f;
    terrain.hillHeight = 20.0f;
    terrain.hillWavelength = 120.0f;
    game::TerrainShaper shaper(terrain, 7);
    // Points 8 m apart, two ground cells, climbing 1 m in every 50 m.
    game::TerrainShaper::Strip road;
    for (float x = -160.0f; x <= 160.0f; x += 8.0f) {
        road.points.push_back({x, 0.0f});
        road.levels.push_back(x * 0.02f);
    }
    road.halfWidth = 9.5f;
    shaper.Add(road);
    const engine::HeightField ground = shaper.Shape();
    for (float x = -140.0f; x <= 140.0f; x += 1.0f) {
        const float level = x * 0.02f;
        for (const float across : {-7.5f, -3.75f, 0.0f, 3.75f, 7.5f})
            ASSERT_NEAR(ground.HeightAt(x, across), level, 0.002f) << "at " << x << ", " << across;
    }
}

}  // namespace
