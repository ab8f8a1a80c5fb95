// The mission menu's tiles from the shipped content: each career mission's reward from missions.json,
// its length over the roads, and a picture of its place with the
// pickup in the middle and the route on the roads; a folder without the files gives empty tiles.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/math/Colors.h"
#include "game/scenes/MissionTiles.h"

namespace {

using game::MissionTile;
using game::MissionTiles;

std::filesystem::path ShippedContent() {
    const char* root = std::getenv("SAFAR_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "content";
}

TEST(MissionTiles, TextsSayRupeesAndKilometres) {
    const struct {
        std::int32_t reward;
        float metres;
        const char* rewardText;
        const char* lengthText;
    } cases[] = {{0, 0.0f, "Rs 0", "0.0 km"},
                 {1500, 349.0f, "Rs 1,500", "0.3 km"},
                 {15000, 2450.0f, "Rs 15,000", "2.5 km"},
                 {1234567, 12000.0f, "Rs 1,234,567", "12.0 km"}};
    for (const auto& c : cases) {
        MissionTile tile;
        tile.reward = c.reward;
        tile.lengthMetres = c.metres;
        EXPECT_EQ(tile.RewardText(), c.rewardText);
        EXPECT_EQ(tile.LengthText(), c.lengthText);
    }
}

TEST(MissionTiles, EveryCareerMissionHasItsRewardLengthAndPlace) {
    const std::vector<MissionTile>& tiles = MissionTiles::For(ShippedContent());
    ASSERT_EQ(tiles.size(), 10u);
    EXPECT_EQ(&tiles, &MissionTiles::For(ShippedContent())) << "made once";
    const std::int32_t rewards[] = {1500, 4500, 2800, 5300, 5400, 4700, 7000, 6700, 10600, 17300};
    for (std::size_t g = 0; g < tiles.size(); ++g) {
        SCOPED_TRACE("mission " + std::to_string(g));
        const MissionTile& tile = tiles[g];
        EXPECT_EQ(tile.reward, rewards[g]);
        EXPECT_GT(tile.lengthMetres, 100.0f);
        ASSERT_TRUE(tile.picture);
        EXPECT_EQ(tile.picture->Width(), MissionTiles::kPictureWidth);
        EXPECT_EQ(tile.picture->Height(), MissionTiles::kPictureHeight);
        // The pickup's mark in the middle; the route's green and the roads' grey somewhere.
        const engine::Color middle =
            tile.picture->GetPixel(MissionTiles::kPictureWidth / 2, MissionTiles::kPictureHeight / 2);
        EXPECT_GT(middle.r, 0.9f);
        EXPECT_LT(middle.b, 0.2f);
        int route = 0, road = 0;
        for (int y = 0; y < MissionTiles::kPictureHeight; ++y) {
            for (int x = 0; x < MissionTiles::kPictureWidth; ++x) {
                const engine::Color c = tile.picture->GetPixel(x, y);
                if (c.g > 0.8f && c.r < 0.3f) ++route;
                if (std::abs(c.r - c.g) < 0.05f && c.r > 0.5f && c.r < 0.7f) ++road;
            }
        }
        EXPECT_GT(route, 50);
        EXPECT_GT(road, 500);
    }
}

// A mission pays by the length of its drive (both legs of a two-map mission): a longer route never
// pays less than a shorter one, whatever the missions' order (mission 5 is part of the longer 4).
TEST(MissionTiles, ALongerRouteNeverPaysLess) {
    const std::vector<MissionTile>& tiles = MissionTiles::For(ShippedContent());
    ASSERT_EQ(tiles.size(), 10u);
    for (std::size_t a = 0; a < tiles.size(); ++a) {
        for (std::size_t b = 0; b < tiles.size(); ++b) {
            if (tiles[a].lengthMetres > tiles[b].lengthMetres) {
                EXPECT_GE(tiles[a].reward, tiles[b].reward)
                    << "mission " << a << " (" << tiles[a].lengthMetres << " m) pays less than mission " << b
                    << " (" << tiles[b].lengthMetres << " m)";
            }
        }
    }
}

TEST(MissionTiles, AFolderWithoutTheContentGivesEmptyTiles) {
    const auto empty = std::filesystem::temp_directory_path() / "safar-no-content";
    std::filesystem::create_directories(empty);
    const std::vector<MissionTile>& tiles = MissionTiles::For(empty);
    ASSERT_EQ(tiles.size(), 10u);
    for (const MissionTile& tile : tiles) {
        EXPECT_FALSE(tile.picture);
        EXPECT_EQ(tile.reward, 0);
        EXPECT_EQ(tile.lengthMetres, 0.0f);
    }
}

}  // namespace
