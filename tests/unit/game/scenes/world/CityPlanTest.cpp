// The city's buildings and their meshes: windows a storey tall and a bay wide on every building,
// whatever its size; the textures shared by every block of every build.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/world/CityPlan.h"
#include "game/scenes/world/CityTextures.h"
#include "tests/unit/game/scenes/world/MapTestContext.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::CityBuilding;
using game::CityPlan;

// One building to mesh, as size across x and z, number of storeys and height of its ground floor.
// The ground differs between cases, so a mesh that forgot to add it would fail.
struct SizeCase {
    const char* name;
    Vector2 size;
    int storeys;
    float ground;
};

// Found by gtest through argument-dependent lookup, so a failure shows the case's name instead of
// the struct's raw bytes.
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

// Empty because it only carries the parameter; each test builds its own mesh.
class CityPlanSizeTest : public ::testing::TestWithParam<SizeCase> {};

// Each wall quad of a sub-mesh: its four corners, in the order they were added.
struct Quad {
    // Corner 0 is bottom left, 1 top left, 2 top right, 3 bottom right, and uv[k] belongs to
    // corner[k]. The tests pick corners by these numbers.
    Vector3 corner[4];
    Vector2 uv[4];
};

// Reads a sub-mesh's index range six at a time, so it holds only for sub-meshes made wholly of
// quads with this order of triangles. Here that is the walls and the shop fronts; the roof
// sub-mesh is never read through it.
std::vector<Quad> Quads(const engine::Mesh& mesh, int subMesh) {
    std::vector<Quad> out;
    const engine::SubMesh& sub = mesh.SubMeshes()[std::size_t(subMesh)];
    for (std::uint32_t i = sub.indexStart; i < sub.indexStart + sub.indexCount; i += 6) {
        // Two triangles (bl, tl, tr) and (bl, tr, br).
        const std::uint32_t at[4] = {mesh.Indices()[i], mesh.Indices()[i + 1], mesh.Indices()[i + 2],
                                     mesh.Indices()[i + 5]};
        Quad q;
        for (int k = 0; k < 4; ++k) {
            q.corner[k] = mesh.Positions()[at[k]];
            q.uv[k] = mesh.Uvs()[at[k]];
        }
        out.push_back(q);
    }
    return out;
}

// Compares texture coordinates with the positions they belong to, so a stretched or cut window
// shows up as a number that does not fit.
TEST_P(CityPlanSizeTest, WindowsKeepAStoreyAndABayWhateverTheBuildingsSize) {
    CityBuilding b;
    b.size = GetParam().size;
    b.storeys = GetParam().storeys;
    b.ground = GetParam().ground;
    // Picks the third band of the shop front texture, counted from 0; the checks on the shops' v
    // below depend on it.
    b.shopFront = 2;
    const engine::Mesh mesh = CityPlan::BlockMesh({b});
    ASSERT_TRUE(mesh.IsValid());
    ASSERT_EQ(mesh.SubMeshes().size(), 3u);

    const auto walls = Quads(mesh, CityPlan::kWallSubMesh);
    // The ground floor belongs to the shop fronts, so upper walls exist only from the second
    // storey on. With one storey this list is empty and the loop over it checks nothing.
    EXPECT_EQ(walls.size(), b.storeys > 1 ? 4u : 0u) << "a one-storey building is all shop front";
    for (const Quad& q : walls) {
        for (int k = 0; k < 4; ++k) {
            // v counts storeys from the ground floor's floor, so each window row is one floor.
            EXPECT_NEAR(q.uv[k].y, (q.corner[k].y - b.ground) / CityPlan::kStorey, 1e-4f);
        }
        // Corner 1 is a top corner. With the check above, the eleven-storey case must reach v = 11
        // there: eleven whole window rows.
        EXPECT_NEAR(q.corner[1].y, b.ground + float(b.storeys) * CityPlan::kStorey, 1e-4f)
            << "the top row of windows ends under the coping";
    }
    for (const int subMesh : {CityPlan::kWallSubMesh, CityPlan::kShopSubMesh}) {
        for (const Quad& q : Quads(mesh, subMesh)) {
            // Measured on the ground plane from bottom left to bottom right, so one formula serves
            // walls along x and along z.
            const float width =
                glm::distance(Vector2(q.corner[0].x, q.corner[0].z), Vector2(q.corner[3].x, q.corner[3].z));
            const float bays = q.uv[3].x - q.uv[0].x;
            // The texture repeats once per bay, so a whole number of bays ends every wall where a
            // bay ends.
            EXPECT_FLOAT_EQ(bays, std::round(bays)) << "whole bays, so no window is cut at a corner";
            ASSERT_GE(bays, 1.0f);
            // The limits are those of rounding to the nearest whole bay: a wall of 1.5 bays taken
            // as 2 gives 0.75 of kBay each, and one just under that taken as 1 gives almost 1.5. A
            // wall narrower than kBay still needs one whole bay, which may be thinner than the
            // lower limit.
            if (width >= CityPlan::kBay) {
                EXPECT_GE(width / bays, CityPlan::kBay * 0.75f);
                EXPECT_LE(width / bays, CityPlan::kBay * 1.5f);
            }
        }
    }
    // The shop fronts show the building's own band of the texture, the sunk foot to the first floor.
    const float band = 1.0f / float(CityPlan::kShopFronts);
    // Four fronts in every case, the one-storey building included, since the shop storey runs
    // round all sides.
    const auto shops = Quads(mesh, CityPlan::kShopSubMesh);
    ASSERT_EQ(shops.size(), 4u);
    for (const Quad& q : shops) {
        EXPECT_NEAR(q.corner[0].y, b.ground - CityPlan::kSunk, 1e-4f);
        EXPECT_NEAR(q.corner[1].y, b.ground + CityPlan::kStorey, 1e-4f);
        // Strictly inside the band: a coordinate on its edge would let texture filtering mix in
        // the neighbouring shop's pixels.
        for (const Vector2& uv : q.uv) {
            EXPECT_GT(uv.y, 2.0f * band);
            EXPECT_LT(uv.y, 3.0f * band);
        }
    }
    // The roof and coping close the top at the building's height.
    EXPECT_NEAR(mesh.GetBounds().max.y, b.ground + CityPlan::Height(b), 1e-4f);
    // The block holds this one building and no pavement, so the mesh's bounds are the building's
    // own.
    EXPECT_NEAR(mesh.GetBounds().min.y, b.ground - CityPlan::kSunk, 1e-4f);
}

// The names become part of the test names, for which gtest takes only letters, digits and
// underscores, and they must differ from each other.
INSTANTIATE_TEST_SUITE_P(Sizes, CityPlanSizeTest,
                         ::testing::Values(SizeCase{"OneStoreyShop", {13.0f, 11.0f}, 1, 0.0f},
                                           SizeCase{"LowAndWide", {27.0f, 21.0f}, 2, 12.5f},
                                           SizeCase{"TallAndNarrow", {13.0f, 11.0f}, 11, -3.0f},
                                           SizeCase{"BetweenWholeBays", {10.4f, 4.6f}, 4, 0.0f},
                                           SizeCase{"NarrowerThanABay", {2.0f, 16.0f}, 3, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes the ring triangle by triangle and sorts each by its normal into paving or kerb, each with
// its own rule.
TEST(CityPavementTest, TheRingFollowsASlopeFacesUpAndItsKerbFacesTheStreet) {
    // 33 points 4 m apart reach from -64 to 64 on both axes, well past the ring's outer edge.
    engine::HeightField ground(33, 33, 4.0f, {-64.0f, 0.0f, -64.0f});
    // A tilted plane, rising 0.3 m per 4 m in x and 0.1 m in z. Interpolating on a plane adds no
    // error, so the paving can be compared with HeightAt to a millimetre.
    for (int z = 0; z < 33; ++z)
        for (int x = 0; x < 33; ++x) ground.SetHeight(x, z, float(x) * 0.3f + float(z) * 0.1f);
    // Plots from (-20, -15) to (20, 15) with 5 m of paving round them, so the outer edge lies at
    // 25 in x and 20 in z. It takes the ground by pointer, so the ground has to outlive it.
    const game::CityPavement pavement{{-20.0f, -15.0f}, {20.0f, 15.0f}, 5.0f, &ground};
    const engine::Mesh mesh = CityPlan::BlockMesh({}, &pavement);
    ASSERT_TRUE(mesh.IsValid());
    // With no buildings given, everything in the roof sub-mesh is pavement.
    const engine::SubMesh& ring = mesh.SubMeshes()[CityPlan::kRoofSubMesh];
    // Without this an empty ring would pass, as the loop would check nothing.
    ASSERT_GT(ring.indexCount, 0u);
    for (std::uint32_t i = ring.indexStart; i < ring.indexStart + ring.indexCount; i += 3) {
        const Vector3 a = mesh.Positions()[mesh.Indices()[i]], b = mesh.Positions()[mesh.Indices()[i + 1]],
                      c = mesh.Positions()[mesh.Indices()[i + 2]];
        const Vector3 normal = glm::normalize(engine::Mesh::FaceNormal(a, b, c));
        // The centroid is used because corners may lie exactly on the inner edge, where the strict
        // comparison below would fail.
        const Vector3 middle = (a + b + c) / 3.0f;
        // Within the ring, not over the plots.
        EXPECT_TRUE(std::abs(middle.x) > 20.0f || std::abs(middle.z) > 15.0f) << middle.x << ", " << middle.z;
        EXPECT_LE(std::abs(middle.x), 25.0f + 1e-3f);
        EXPECT_LE(std::abs(middle.z), 20.0f + 1e-3f);
        // The slope is gentle, so paving has a normal close to straight up and a kerb one close to
        // level; 0.5 parts them clearly.
        if (normal.y > 0.5f) {
            for (const Vector3& v : {a, b, c})
                EXPECT_NEAR(v.y, ground.HeightAt(v.x, v.z) + CityPlan::kKerb, 1e-3f) << "the paving's top";
        } else {
            // A kerb: upright, facing away from the block, toward the street.
            EXPECT_NEAR(normal.y, 0.0f, 1e-3f);
            // The block is centred on the origin, so the vector to the triangle's middle points
            // outward.
            EXPECT_GT(glm::dot(normal, Vector3(middle.x, 0.0f, middle.z)), 0.0f);
        }
    }
}

// The parameter is the map's name, as PreparedMap takes it.
class CityPlanMapTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CityPlanMapTest, BuildingsStandWithinTheLayoutsHeightsInSeveralColours) {
    const game::MapGeometry& geometry = safar::testing::PreparedMap(GetParam());
    ASSERT_TRUE(geometry.layout.city);
    const game::MapCityLayout& city = *geometry.layout.city;
    // One block for each cell of the grid.
    ASSERT_EQ(geometry.city.size(), std::size_t(city.columns * city.rows));
    // Tuples have the ordering a std::set needs; buildings of the same colour fall together into
    // one entry.
    std::set<std::tuple<float, float, float>> facades;
    for (const game::CityBlock& block : geometry.city) {
        ASSERT_FALSE(block.buildings.empty());
        for (const CityBuilding& b : block.buildings) {
            // Heights are rounded to whole storeys: half a storey either way of the layout's range.
            const float height = CityPlan::Height(b);
            EXPECT_GE(height, city.minBuildingHeight - CityPlan::kStorey * 0.5f);
            EXPECT_LE(height, city.maxBuildingHeight + CityPlan::kStorey * 0.5f);
            // Sunk into the ground at its lowest corner.
            const Vector2 half = b.size * 0.5f;
            // The footprint lies along the axes, so half the size either way gives its corners. No
            // corner's terrain may be lower than the building's ground.
            for (const Vector2 corner :
                 {b.centre - half, b.centre + half, Vector2(b.centre.x - half.x, b.centre.y + half.y),
                  Vector2(b.centre.x + half.x, b.centre.y - half.y)}) {
                EXPECT_GE(geometry.ground->HeightAt(corner.x, corner.y), b.ground - 1e-3f);
            }
            facades.insert({b.facade.r, b.facade.g, b.facade.b});
        }
    }
    EXPECT_GE(facades.size(), 3u);
}

TEST_P(CityPlanMapTest, EveryBlockDrawsWithTheSharedTexturesAndEveryBuildingIsSolid) {
    const game::MapGeometry& geometry = safar::testing::PreparedMap(GetParam());
    std::size_t planned = 0;
    for (const game::CityBlock& block : geometry.city) planned += block.buildings.size();
    // The second pass has a scene of its own, and must still end up with the very same texture
    // objects.
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE("build " + std::to_string(build));
        safar::testing::SceneTestContext context;
        game::MapBuilder::Build(context.Scene(), geometry, {.career = false});
        std::size_t blocks = 0, solid = 0;
        for (const auto& e : context.Scene().Entities()) {
            // rfind from position 0 tests for a prefix. Entities are recognised by name alone, so
            // renaming them in the builder leaves the counts at zero and fails the checks after
            // the loop.
            if (e->Name().rfind("Building ", 0) == 0) {
                const auto* box = e->GetComponent<engine::BoxCollider>();
                solid += box && !box->IsTrigger() ? 1 : 0;
            }
            if (e->Name().rfind("Block ", 0) != 0) continue;
            const auto* renderer = e->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            const auto& materials = renderer->SharedMaterials();
            ASSERT_EQ(materials.size(), 3u);
            // "Block 12" gives 12, the block's index in geometry.city.
            const std::size_t k = std::stoul(e->Name().substr(6));
            ASSERT_LT(k, geometry.city.size());
            // The posts' boxes sit on the block's own entity, one for each lamp.
            EXPECT_EQ(e->GetComponents<engine::BoxCollider>().size(), geometry.city[k].lamps.size())
                << "every lamp post is solid";
            // Compares the texture objects, not their pixels: an equal copy would fail. Materials
            // are indexed by sub-mesh.
            EXPECT_EQ(materials[CityPlan::kWallSubMesh]->GetMainTexture(), game::CityTextures::Windows());
            EXPECT_EQ(materials[CityPlan::kShopSubMesh]->GetMainTexture(), game::CityTextures::ShopFronts());
            ++blocks;
        }
        EXPECT_EQ(blocks, geometry.city.size());
        EXPECT_EQ(solid, planned);
    }
}

TEST_P(CityPlanMapTest, LampsLineThePavementsButKeepClearOfBaysStationsAndSpawnPoints) {
    const game::MapGeometry& geometry = safar::testing::PreparedMap(GetParam());
    // Pointers into the prepared map, which outlives the test. A finish is optional and is added
    // only where there is one.
    std::vector<const game::MapGeometry::Spot*> places;
    for (const auto& m : geometry.missions) {
        places.push_back(&m.start);
        if (m.finish) places.push_back(&*m.finish);
    }
    for (const auto& s : geometry.fuelStations) places.push_back(&s);
    for (const auto& s : geometry.spawns) places.push_back(&s);
    std::size_t lamps = 0;
    for (const game::CityBlock& block : geometry.city) {
        for (const game::CityLamp& lamp : block.lamps) {
            ++lamps;
            for (const auto* s : places) {
                // The point at the bay's offset from the road, not the spot on the road itself.
                // Height is left out of the distance, so a slope cannot make a lamp seem farther
                // away.
                const Vector3 kerb = s->At(*geometry.ground, game::MapGeometry::BayOffset(s->roadWidth));
                EXPECT_GE(glm::distance(Vector2(kerb.x, kerb.z), Vector2(lamp.foot.x, lamp.foot.z)),
                          CityPlan::kLampClearance - 1e-3f);
            }
        }
    }
    // Also keeps the loop above from passing on a map with no lamps. It is the total that counts,
    // so a single block may have fewer than five.
    EXPECT_GT(lamps, geometry.city.size() * 4) << "a few along every side of a block";
}

INSTANTIATE_TEST_SUITE_P(Maps, CityPlanMapTest, ::testing::Values("plains", "coast"));

TEST(CityTexturesTest, WindowsAreDarkerThanTheWallAndEachShopFrontHasItsOwnSign) {
    const auto windows = game::CityTextures::Windows();
    const int n = game::CityTextures::kWindowPixels;
    const auto brightness = [](const engine::Color& c) { return c.r + c.g + c.b; };
    // Brightness is the sum of three channels, so the glass must have less than half the wall's
    // sum.
    EXPECT_LT(brightness(windows->GetPixel(n / 2 - 3, n / 2)), brightness(windows->GetPixel(1, 1)) * 0.5f)
        << "glass in the middle of the bay, wall at its corner";
    // The signs sit in each band's upper rows; no two bands alike.
    const auto shops = game::CityTextures::ShopFronts();
    const int band = game::CityTextures::kShopFrontPixels;
    ASSERT_EQ(shops->Height(), band * CityPlan::kShopFronts);
    std::set<std::tuple<float, float, float>> signs;
    for (int k = 0; k < CityPlan::kShopFronts; ++k) {
        // Band k starts at row k * band, so this is six rows below its upper end, halfway across
        // for a square band.
        const engine::Color sign = shops->GetPixel(band / 2, k * band + band - 6);
        signs.insert({sign.r, sign.g, sign.b});
    }
    EXPECT_EQ(signs.size(), std::size_t(CityPlan::kShopFronts));
}

// Every facade is one bay of one storey like the windows (the blocks' uvs count bays and storeys), with
// wall at the bay's lower corner where one bay meets the next, and a look of its own.
TEST(CityTexturesTest, EachFacadeIsOneBayOfOneStoreyWithALookOfItsOwn) {
    const int n = game::CityTextures::kWindowPixels;
    EXPECT_EQ(game::CityTextures::Facade(game::FacadeStyle::Sash), game::CityTextures::Windows());
    // Holds each style's whole picture; two styles drawn alike would fall together and leave the
    // set too small.
    std::set<std::vector<float>> looks;
    for (int style = 0; style < game::CityTextures::kFacadeStyles; ++style) {
        SCOPED_TRACE(style);
        // Styles are reached by number, so the enum's values must run from 0 without gaps.
        const auto texture = game::CityTextures::Facade(game::FacadeStyle(style));
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(texture->Width(), n);
        ASSERT_EQ(texture->Height(), n);
        const engine::Color wall = texture->GetPixel(1, 1);
        // White sums to 3, and a building's colour multiplied onto a near-white wall comes out
        // almost unchanged.
        EXPECT_GT(wall.r + wall.g + wall.b, 2.5f) << "white wall, for the building's colour to show";
        std::vector<float> pixels;
        float darkest = 3.0f;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const engine::Color c = texture->GetPixel(x, y);
                pixels.insert(pixels.end(), {c.r, c.g, c.b});
                darkest = std::min(darkest, c.r + c.g + c.b);
            }
        }
        EXPECT_LT(darkest, 1.0f) << "glass or iron darker than the wall";
        looks.insert(std::move(pixels));
    }
    EXPECT_EQ(looks.size(), std::size_t(game::CityTextures::kFacadeStyles));
}

}  // namespace
