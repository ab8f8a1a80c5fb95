/*
 * Turns a map's city grid into blocks of buildings, pavement and street lamps, each block with one
 * mesh of three sub-meshes. Plan shrinks each grid cell by the street and pavement, has
 * LayOutBlock line its edges with buildings and PlaceLamps set the lamps, and hands both to
 * BlockMesh, which collects the geometry in a BlockBuffers. One random stream, seeded from the
 * layout, runs through all the blocks, so the order and number of draws are part of the result: an
 * extra draw changes what later buildings get. The y of a two-dimensional vector here is the
 * world's z.
 */
#include "game/scenes/world/CityPlan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

#include "game/scenes/world/CityTextures.h"
#include "game/scenes/world/MapMeshes.h"
#include "game/scenes/world/MapRandom.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Also the stretch that the sides along z leave free at each corner. Plot depths are drawn from 12
// m up to this value, so a smaller reserve than the deepest plot would let buildings overlap at
// the corners.
constexpr float kDeepest = 22.0f;  // m, the deepest plot from the street
constexpr float kSetback = 5.0f;   // m from a street's edge to the facades: the pavement
constexpr float kPlotGap = 1.0f;   // m between a plot's edge and the walls on it
constexpr float kKerbFoot = 0.1f;  // m the kerb reaches below the ground, for the road's lift
constexpr Color kPaving{0.63f, 0.61f, 0.58f, 1.0f};
constexpr Color kKerbStone{0.8f, 0.79f, 0.76f, 1.0f};
constexpr Color kLampSteel{0.3f, 0.31f, 0.33f, 1.0f};
constexpr Color kLampGlass{0.95f, 0.93f, 0.8f, 1.0f};
constexpr float kLampFromKerb = 0.6f;     // m in from the kerb's edge
constexpr float kLampFromCorner = 12.0f;  // m at least from a corner of the ring, clear of the junction

// Pick draws below the palette's size, so adding or removing a colour here repaints existing
// cities too.
constexpr std::array<Color, 6> kFacades{{{0.85f, 0.78f, 0.62f, 1.0f},
                                         {0.72f, 0.45f, 0.35f, 1.0f},
                                         {0.9f, 0.9f, 0.86f, 1.0f},
                                         {0.55f, 0.6f, 0.66f, 1.0f},
                                         {0.95f, 0.7f, 0.45f, 1.0f},
                                         {0.6f, 0.72f, 0.58f, 1.0f}}};
constexpr std::array<Color, 3> kRoofs{
    {{0.42f, 0.41f, 0.4f, 1.0f}, {0.5f, 0.47f, 0.44f, 1.0f}, {0.36f, 0.37f, 0.4f, 1.0f}}};

// Takes one draw from the stream; the palette must not be empty.
template <std::size_t N>
const Color& Pick(MapRandom& random, const std::array<Color, N>& palette) {
    return palette[std::size_t(random.Below(int(N)))];
}

// The buildings of one block, walked round its edges one plot after another; the sides along z
// leave the corners to the sides along x.
std::vector<CityBuilding> LayOutBlock(Vector2 lo, Vector2 hi, const MapCityLayout& city,
                                      const engine::HeightField& ground, MapRandom& random) {
    // Needs a block of at least 44 m each way, twice the deepest plot, or buildings on opposite
    // sides can meet.
    std::vector<CityBuilding> out;
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side % 2 == 0;
        // In a block of 100 x 80 m, sides 0 and 2 use the full 100 m, while sides 1 and 3 use the
        // 36 m from 22 to 58. When too little is left between the corners, the loop below does not
        // run and the side stays empty.
        const float start = alongX ? 0.0f : kDeepest;
        const float length = alongX ? hi.x - lo.x : hi.y - lo.y - 2.0f * kDeepest;
        float at = start;
        while (at < start + length - 8.0f) {
            // The last plot is cut to what is left of the side: at 88 of 100 m, a draw of 20
            // becomes 12. As the loop stops once 8 m or less remain, even a cut plot is wider than
            // 8 m.
            const float width = std::min(random.Range(14.0f, 28.0f), start + length - at);
            const float depth = random.Range(12.0f, kDeepest);
            const float height = random.Range(city.minBuildingHeight, city.maxBuildingHeight);
            const Vector2 plot = alongX ? Vector2(width, depth) : Vector2(depth, width);
            Vector2 centre;
            // The sides follow one another round the block, so at counts up from lo on sides 0 and
            // 1 and back from hi on sides 2 and 3. The depth is measured inwards, which keeps each
            // outer plot edge on the block's boundary.
            switch (side) {
                case 0:
                    centre = {lo.x + at + width * 0.5f, lo.y + depth * 0.5f};
                    break;
                case 1:
                    centre = {hi.x - depth * 0.5f, lo.y + at + width * 0.5f};
                    break;
                case 2:
                    centre = {hi.x - at - width * 0.5f, hi.y - depth * 0.5f};
                    break;
                default:
                    centre = {lo.x + depth * 0.5f, hi.y - at - width * 0.5f};
                    break;
            }
            // Moves on only after the centre has been worked out from the old value; the extra 2
            // to 6 m is the alley to the next plot.
            at += width + random.Range(2.0f, 6.0f);
            CityBuilding b;
            b.centre = centre;
            // Taken off the whole size, which leaves half a metre free on every side of the plot.
            b.size = plot - Vector2(kPlotGap);
            const Vector2 half = b.size * 0.5f;
            // The lowest corner counts, so that on a slope no corner of the building hangs in the
            // air; the uphill side stands partly in the ground.
            b.ground = std::min({ground.HeightAt(centre.x - half.x, centre.y - half.y),
                                 ground.HeightAt(centre.x + half.x, centre.y - half.y),
                                 ground.HeightAt(centre.x - half.x, centre.y + half.y),
                                 ground.HeightAt(centre.x + half.x, centre.y + half.y)});
            // The drawn height is rounded to whole storeys above the coping, so the finished
            // building can differ from it by up to half a storey, or more where the minimum of one
            // storey applies.
            b.storeys = std::max(1, int(std::lround((height - CityPlan::kCoping) / CityPlan::kStorey)));
            b.facade = Pick(random, kFacades);
            b.shopFront = random.Below(CityPlan::kShopFronts);
            b.roof = Pick(random, kRoofs);
            out.push_back(b);
        }
    }
    return out;
}

// The outward normals of the four upright faces. Box and BlockMesh derive a face's position and
// width from them, which works because each lies along an axis.
const Vector3 kSides[] = {engine::kVectorRight, -engine::kVectorRight, engine::kVectorForward,
                          -engine::kVectorForward};

// Collects the geometry of one block. The four vertex lists grow together through Add, so one
// index is valid in all of them, and the three index lists share those vertices. Faces that meet
// at an edge have vertices of their own, as each needs its own normal and colour.
struct BlockBuffers {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::array<std::vector<std::uint32_t>, 3> indices;  // by sub-mesh

    std::uint32_t Add(const Vector3& p, const Vector3& n, Vector2 uv, const Color& color) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        colors.push_back(color);
        return std::uint32_t(positions.size() - 1);
    }
    // An upright rectangle from left to right (as seen from outside, facing normal), between two
    // heights, its uvs from (0, vBottom) to (uRight, vTop).
    void Wall(int subMesh, Vector3 left, Vector3 right, const Vector3& normal, float bottom, float top,
              float uRight, float vBottom, float vTop, const Color& color) {
        // Only x and z of the two ends count; their heights are replaced here.
        left.y = bottom;
        right.y = bottom;
        const Vector3 rise(0.0f, top - bottom, 0.0f);
        const std::uint32_t bl = Add(left, normal, {0.0f, vBottom}, color);
        const std::uint32_t tl = Add(left + rise, normal, {0.0f, vTop}, color);
        const std::uint32_t tr = Add(right + rise, normal, {uRight, vTop}, color);
        const std::uint32_t br = Add(right, normal, {uRight, vBottom}, color);
        // Bottom left, top left, top right: clockwise as seen from outside, the same winding as
        // Top uses seen from above.
        indices[std::size_t(subMesh)].insert(indices[std::size_t(subMesh)].end(), {bl, tl, tr, bl, tr, br});
    }
    // A level rectangle facing up at height y, its corners clockwise seen from above.
    void Top(int subMesh, const Vector3& centre, const Vector3& half, float y, const Color& color) {
        const Vector3 up = engine::kVectorUp;
        const std::uint32_t a = Add({centre.x - half.x, y, centre.z - half.z}, up, {0, 0}, color);
        const std::uint32_t b = Add({centre.x - half.x, y, centre.z + half.z}, up, {0, 1}, color);
        const std::uint32_t c = Add({centre.x + half.x, y, centre.z + half.z}, up, {1, 1}, color);
        const std::uint32_t d = Add({centre.x + half.x, y, centre.z - half.z}, up, {1, 0}, color);
        indices[std::size_t(subMesh)].insert(indices[std::size_t(subMesh)].end(), {a, b, c, a, c, d});
    }
    // The four sides of an upright box round centre (y unused), between two heights, and its top.
    void Box(int subMesh, const Vector3& centre, const Vector3& half, float bottom, float top,
             const Color& color) {
        // The dot products pick the half size along the normal and along the face. For the normal
        // (1, 0, 0), right is (0, 0, 1), so the face lies half.x out and reaches half.z to either
        // side. No underside is made.
        for (const Vector3& n : kSides) {
            const Vector3 right = glm::cross(n, engine::kVectorUp);
            const Vector3 middle = centre + n * std::abs(glm::dot(n, half));
            const Vector3 across = right * std::abs(glm::dot(right, half));
            Wall(subMesh, middle - across, middle + across, n, bottom, top, 1.0f, 0.0f, 0.0f, color);
        }
        Top(subMesh, centre, half, top, color);
    }
    // Builds the lamp from three boxes in the roof sub-mesh, coloured by their vertices, so a
    // block needs no further sub-mesh. toStreet must be a unit vector along x or z, because its
    // absolute value serves as the boxes' extent.
    void Lamp(const CityLamp& lamp) {
        const Vector3 foot = lamp.foot, out(lamp.toStreet.x, 0.0f, lamp.toStreet.y);
        const float post = CityPlan::kLampPost * 0.5f, top = foot.y + CityPlan::kLampHeight;
        Box(CityPlan::kRoofSubMesh, foot, {post, 0.0f, post}, foot.y, top, kLampSteel);
        // The half length of 0.9 m about a point 0.9 m out makes the arm start at the post and
        // reach towards the street; the added 0.06 m gives it its thickness.
        const Vector3 arm = foot + out * 0.9f, armHalf = glm::abs(out) * 0.9f + Vector3(0.06f);
        Box(CityPlan::kRoofSubMesh, arm, armHalf, top - 0.12f, top, kLampSteel);
        // The head spans 1.15 to 2.05 m from the post, round the arm's end at 1.86 m, and hangs
        // lower than the arm.
        const Vector3 head = foot + out * 1.6f, headHalf = glm::abs(out) * 0.3f + Vector3(0.15f);
        Box(CityPlan::kRoofSubMesh, head, headHalf, top - 0.25f, top - 0.05f, kLampGlass);
    }
    // Two triangles (a, b, c) and (a, c, d), wound to face the side of facing.
    void FacingQuad(int subMesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                    const Vector3& facing) {
        auto& out = indices[std::size_t(subMesh)];
        // Only the first triangle is tested, so the four corners must lie roughly in one plane.
        // PavementSide relies on this test, since its sides run in different directions and a
        // fixed order would turn some strips face down.
        if (glm::dot(engine::Mesh::FaceNormal(positions[a], positions[b], positions[c]), facing) >= 0.0f)
            out.insert(out.end(), {a, b, c, a, c, d});
        else
            out.insert(out.end(), {a, c, b, a, d, c});
    }
    // A strip of pavement from outer along a side, its kerb on the outer edge facing away from inward.
    void PavementSide(const CityPavement& p, Vector2 outer, Vector2 along, float length, Vector2 inward) {
        // Steps no longer than a ground cell let the strip follow the terrain: 50 m over 8 m cells
        // takes 7 steps of about 7.1 m.
        const int steps = std::max(1, int(std::ceil(length / p.ground->CellSize())));
        const Vector3 up = engine::kVectorUp, out(-inward.x, 0.0f, -inward.y);
        std::uint32_t previous[4] = {};
        for (int i = 0; i <= steps; ++i) {
            const Vector2 edge = outer + along * (length * float(i) / float(steps)),
                          back = edge + inward * p.width;
            const float edgeGround = p.ground->HeightAt(edge.x, edge.y);
            // In order: outer edge and inner edge of the paving, then top and foot of the kerb.
            // The first and third share a position but differ in normal and colour, which keeps
            // the kerb's edge sharp.
            const std::uint32_t now[4] = {
                Add({edge.x, edgeGround + CityPlan::kKerb, edge.y}, up, {0.0f, 0.0f}, kPaving),
                Add({back.x, p.ground->HeightAt(back.x, back.y) + CityPlan::kKerb, back.y}, up, {0.0f, 0.0f},
                    kPaving),
                Add({edge.x, edgeGround + CityPlan::kKerb, edge.y}, out, {0.0f, 0.0f}, kKerbStone),
                Add({edge.x, edgeGround - kKerbFoot, edge.y}, out, {0.0f, 0.0f}, kKerbStone)};
            // The first round has no earlier row to join to; previous holds only zeros then.
            if (i > 0) {
                FacingQuad(CityPlan::kRoofSubMesh, previous[0], now[0], now[1], previous[1], up);
                FacingQuad(CityPlan::kRoofSubMesh, previous[3], previous[2], now[2], now[3], out);
            }
            std::copy(std::begin(now), std::end(now), std::begin(previous));
        }
    }
};

// Lamps along each side of the ring, near its kerb, the corners left to the junctions.
std::vector<CityLamp> PlaceLamps(const CityPavement& p, const std::vector<Vector2>& keepClear) {
    std::vector<CityLamp> out;
    // Lamps stand on a rectangle outside the block's edge: a 5 m pavement puts it 4.4 m out, 0.6 m
    // short of the kerb.
    const float inset = p.width - kLampFromKerb;
    const Vector2 lo = p.lo - Vector2(inset), hi = p.hi + Vector2(inset);
    // Each side: its start, its direction and the way to its street.
    const struct {
        Vector2 from, along, toStreet;
        float length;
    } sides[] = {{lo, {1.0f, 0.0f}, {0.0f, -1.0f}, hi.x - lo.x},
                 {{hi.x, lo.y}, {0.0f, 1.0f}, {1.0f, 0.0f}, hi.y - lo.y},
                 {hi, {-1.0f, 0.0f}, {0.0f, 1.0f}, hi.x - lo.x},
                 {{lo.x, hi.y}, {0.0f, -1.0f}, {-1.0f, 0.0f}, hi.y - lo.y}};
    for (const auto& side : sides) {
        // Were the spacing 30 m, a 100 m side would give (100 - 24) / 30 = 2.5, cut to 2, plus 1:
        // three lamps. The row is then centred, with the first at (100 - 60) / 2 = 20 m and the
        // last at 80 m.
        const int count =
            std::max(0, int((side.length - 2.0f * kLampFromCorner) / CityPlan::kLampSpacing) + 1);
        const float first = (side.length - float(count - 1) * CityPlan::kLampSpacing) * 0.5f;
        for (int k = 0; k < count; ++k) {
            const Vector2 at = side.from + side.along * (first + float(k) * CityPlan::kLampSpacing);
            // A lamp too near one of these points is left out; the others keep their places and
            // the gap remains.
            const bool clear = std::none_of(keepClear.begin(), keepClear.end(), [&](const Vector2& q) {
                return glm::distance(q, at) < CityPlan::kLampClearance;
            });
            if (clear)
                out.push_back(
                    {{at.x, p.ground->HeightAt(at.x, at.y) + CityPlan::kKerb, at.y}, side.toStreet});
        }
    }
    return out;
}

}  // namespace

// The box runs from kSunk below the building's ground to its top. BoxSize assumes the same two
// ends, so both have to change together, along with the walls in BlockMesh.
Vector3 CityPlan::BoxCentre(const CityBuilding& b) {
    const float bottom = b.ground - kSunk, top = b.ground + Height(b);
    return {b.centre.x, (bottom + top) * 0.5f, b.centre.y};
}

Vector3 CityPlan::BoxSize(const CityBuilding& b) {
    return {b.size.x, Height(b) + kSunk, b.size.y};
}

std::vector<CityBlock> CityPlan::Plan(const MapLayout& layout, const engine::HeightField& ground,
                                      const std::vector<Vector2>& keepClear) {
    std::vector<CityBlock> blocks;
    if (!layout.city) return blocks;
    const MapCityLayout& city = *layout.city;
    // From the street's centre line to the facades: a street 10 m wide gives 5 + 5 = 10 m.
    const float setback = layout.roadTypes.at(city.roadType).width * 0.5f + kSetback;
    MapRandom random(layout.seed * 131ull + 17ull);
    // Columns outside, rows inside: block (i, j) ends up at i * rows + j. Swapping the loops would
    // also hand the random draws to other blocks.
    for (int i = 0; i < city.columns; ++i) {
        for (int j = 0; j < city.rows; ++j) {
            // With a setback of 10 m and blocks of 120 m from an origin of 0, column 1 runs from
            // 130 to 230 m.
            const Vector2 lo = city.origin + Vector2(float(i), float(j)) * city.block + Vector2(setback);
            const Vector2 hi =
                city.origin + Vector2(float(i + 1), float(j + 1)) * city.block - Vector2(setback);
            CityBlock block;
            block.buildings = LayOutBlock(lo, hi, city, ground, random);
            // The ring is as wide as the setback beyond the street, so its kerb falls on the
            // street's edge.
            const CityPavement pavement{lo, hi, kSetback, &ground};
            block.lamps = PlaceLamps(pavement, keepClear);
            block.mesh = MapMeshes::DrawOnly(BlockMesh(block.buildings, &pavement, block.lamps));
            blocks.push_back(std::move(block));
        }
    }
    return blocks;
}

// Works on any list of buildings; pavement may be null, and lamps are added with or without it.
engine::Mesh CityPlan::BlockMesh(const std::vector<CityBuilding>& buildings, const CityPavement* pavement,
                                 const std::vector<CityLamp>& lamps) {
    BlockBuffers buffers;
    for (const CityBuilding& b : buildings) {
        const Vector3 centre(b.centre.x, 0.0f, b.centre.y), half(b.size.x * 0.5f, 0.0f, b.size.y * 0.5f);
        const float shopTop = b.ground + kStorey;
        const float wallTop = b.ground + float(b.storeys) * kStorey;
        const float top = wallTop + kCoping;
        for (const Vector3& n : kSides) {
            // Right, as seen from outside the face, is cross(normal, up) in our left-handed frame.
            const Vector3 right = glm::cross(n, engine::kVectorUp);
            const float width = std::abs(glm::dot(right, half)) * 2.0f;
            const Vector3 middle = centre + n * std::abs(glm::dot(n, half));
            const Vector3 left = middle - right * (width * 0.5f), rightEnd = middle + right * (width * 0.5f);
            // Whole bays across the face, each about kBay wide.
            const float bays = std::max(1.0f, std::round(width / kBay));
            // The band's own rows only, half a pixel in, so that filtering takes nothing of the next.
            const float band = 1.0f / float(kShopFronts),
                        inset = 0.5f / float(CityTextures::kShopFrontPixels);
            // The shop front starts kSunk below the ground, so no gap shows where the terrain
            // dips. Its v range is one band of the texture: with 4 bands, front 2 takes 0.5 to
            // 0.75, less the inset at both ends.
            buffers.Wall(kShopSubMesh, left, rightEnd, n, b.ground - kSunk, shopTop, bays,
                         (float(b.shopFront) + inset) * band, (float(b.shopFront + 1) - inset) * band,
                         engine::kColorWhite);
            // A single storey is all shop front. Above it v grows by one per storey, so a building
            // of four runs from 1 to 4 over its three upper floors.
            if (b.storeys > 1) {
                buffers.Wall(kWallSubMesh, left, rightEnd, n, shopTop, wallTop, bays, 1.0f, float(b.storeys),
                             b.facade);
            }
            // The coping closes the wall in the roof's colour, up to the height where Top lays the
            // roof.
            buffers.Wall(kRoofSubMesh, left, rightEnd, n, wallTop, top, 1.0f, 0.0f, 0.0f, b.roof);
        }
        buffers.Top(kRoofSubMesh, centre, half, top, b.roof);
    }
    if (pavement && pavement->width > 0.0f && pavement->ground) {
        // The sides along x take the corners; those along z run between them.
        const CityPavement& p = *pavement;
        // For a block of 100 x 80 m and a 5 m pavement, the strips along x are 110 m long and
        // those along z 80 m, so no corner is paved twice.
        const float w = p.width, across = p.hi.x - p.lo.x + 2.0f * w, deep = p.hi.y - p.lo.y;
        buffers.PavementSide(p, {p.lo.x - w, p.lo.y - w}, {1.0f, 0.0f}, across, {0.0f, 1.0f});
        buffers.PavementSide(p, {p.lo.x - w, p.hi.y + w}, {1.0f, 0.0f}, across, {0.0f, -1.0f});
        buffers.PavementSide(p, {p.lo.x - w, p.lo.y}, {0.0f, 1.0f}, deep, {1.0f, 0.0f});
        buffers.PavementSide(p, {p.hi.x + w, p.lo.y}, {0.0f, 1.0f}, deep, {-1.0f, 0.0f});
    }
    for (const CityLamp& lamp : lamps) buffers.Lamp(lamp);
    engine::Mesh mesh("City Block");
    mesh.SetPositions(std::move(buffers.positions));
    mesh.SetNormals(std::move(buffers.normals));
    mesh.SetUvs(std::move(buffers.uvs));
    mesh.SetColors(std::move(buffers.colors));
    std::vector<std::uint32_t> all;
    std::vector<engine::SubMesh> subMeshes;
    // Each range starts where the list ends before its part is appended, so the offset must be
    // taken first. Parts of 6, 0 and 12 indices give starts 0, 6 and 6; an empty part still gets
    // its entry, which keeps the sub-mesh numbers fixed.
    for (const auto& part : buffers.indices) {
        subMeshes.push_back({std::uint32_t(all.size()), std::uint32_t(part.size())});
        all.insert(all.end(), part.begin(), part.end());
    }
    mesh.SetIndices(std::move(all));
    mesh.SetSubMeshes(std::move(subMeshes));
    return mesh;
}

}  // namespace game
