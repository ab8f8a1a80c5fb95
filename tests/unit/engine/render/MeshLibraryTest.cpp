/*
 * Checks the meshes the library builds in code: solids, planes, terrain tiles and road strips,
 * along with the validity and normal rules of Mesh itself. Solids and planes run from one table of
 * expected counts and bounds, while terrain and roads start from a small height field or centre
 * line whose results can be worked out by hand. Two helpers do the shared work: one compares
 * vectors within a tolerance, the other walks the index list and holds each triangle's face normal
 * against its corners' normals. The tests share no mutable state, so their order does not matter.
 */
#include "engine/render/MeshLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

constexpr float kEps = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// Every triangle has area, and its winding (clockwise seen from the front) agrees with the normals of
// its corners: a mesh wound the wrong way would be culled by the desktop program.
void ExpectWindingMatchesNormals(const Mesh& mesh) {
    const auto& p = mesh.Positions();
    const auto& n = mesh.Normals();
    // The loop reads n with position indices, so a shorter normal list has to stop the helper
    // here. ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(n.size(), p.size());
    for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
        const auto a = mesh.Indices()[i], b = mesh.Indices()[i + 1], c = mesh.Indices()[i + 2];
        const Vector3 face = Mesh::FaceNormal(p[a], p[b], p[c]);
        ASSERT_GT(glm::length(face), 1e-6f) << "triangle " << i / 3 << " has no area";
        const Vector3 unit = glm::normalize(face);
        for (auto v : {a, b, c}) {
            // Positive rather than close to one, because smooth shapes have corner normals that
            // lean away from the flat face: radial normals on a three-segment cylinder are 60
            // degrees off, a dot of 0.5.
            ASSERT_GT(glm::dot(unit, n[v]), 0.0f) << "triangle " << i / 3 << " faces away from vertex " << v;
        }
    }
}

struct ShapeCase {
    std::string name;
    std::function<Mesh()> make;
    // Counts a corner again for each face that needs its own normal there: a box has 8 corners but
    // 24 vertices.
    std::size_t vertices;
    std::size_t indices;
    Vector3 min;
    Vector3 max;
    bool closed;  // convex and around the origin: every face looks away from it
};

// gtest finds this overload through the argument's type when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

// Compares a shape with its table row, then looks at the triangles twice: against the normals and,
// for closed shapes, against the origin. The second look matters because a mesh with both winding
// and normals inverted would still pass the first.
TEST_P(MeshShapes, HaveTheirCountsBoundsAndOutwardFaces) {
    const ShapeCase& c = GetParam();
    const Mesh mesh = c.make();

    EXPECT_TRUE(mesh.IsValid());
    EXPECT_EQ(mesh.VertexCount(), c.vertices);
    EXPECT_EQ(mesh.Indices().size(), c.indices);
    EXPECT_EQ(mesh.Uvs().size(), c.vertices);
    ASSERT_EQ(mesh.SubMeshes().size(), 1u);
    EXPECT_EQ(mesh.SubMeshes()[0].indexCount, c.indices);
    ExpectNear(mesh.GetBounds().min, c.min, "bounds min");
    ExpectNear(mesh.GetBounds().max, c.max, "bounds max");
    ExpectWindingMatchesNormals(mesh);
    if (c.closed) {
        const auto& p = mesh.Positions();
        for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
            const Vector3 a = p[mesh.Indices()[i]], b = p[mesh.Indices()[i + 1]],
                          d = p[mesh.Indices()[i + 2]];
            // The corners' average is the triangle's centre, which also serves as an outward
            // direction here. The box's top has its centre at y = 2 and its normal along +y, so
            // the dot is positive.
            EXPECT_GT(glm::dot(Mesh::FaceNormal(a, b, d), (a + b + d) / 3.0f), 0.0f) << "triangle " << i / 3;
        }
    }
}

// Row names become test names, so they must be unique and hold only letters, digits or
// underscores. Round shapes repeat their first column of vertices at the seam: 8 cylinder segments
// give 9 x 2 on the side and 9 per cap, 36 in all, and the 12 by 8 sphere has 13 x 9 = 117. Fewer
// than three segments act as three, and a sphere has at least two rings, so the coarsest one has 4
// x 3 = 12.
INSTANTIATE_TEST_SUITE_P(Library, MeshShapes,
                         ::testing::Values(ShapeCase{"Box",
                                                     [] {
                                                         return engine::MakeBox({2.0f, 4.0f, 6.0f});
                                                     },
                                                     24,
                                                     36,
                                                     {-1, -2, -3},
                                                     {1, 2, 3},
                                                     true},
                                           ShapeCase{"TaperedBox",
                                                     [] {
                                                         // Arguments are bottom size, top size, height and
                                                         // the top's shift along z. The top spans z from -1.5
                                                         // to 0.5, inside the bottom's -2 to 2, so the bottom
                                                         // sets the bounds.
                                                         return engine::MakeTaperedBox({2.0f, 4.0f}, {1.0f, 2.0f},
                                                                                       2.0f, -0.5f);
                                                     },
                                                     24,
                                                     36,
                                                     {-1, -1, -2},
                                                     {1, 1, 2},
                                                     true},
                                           ShapeCase{"TaperedBoxWiderOnTop",
                                                     [] {
                                                         return engine::MakeTaperedBox({1.0f, 1.0f}, {2.0f, 3.0f},
                                                                                       1.0f, 1.0f);
                                                     },
                                                     24,
                                                     36,
                                                     {-1, -0.5f, -0.5f},
                                                     {1, 0.5f, 2.5f},
                                                     true},
                                           ShapeCase{"Plane",
                                                     [] {
                                                         return engine::MakePlane({10.0f, 20.0f}, 2, 4);
                                                     },
                                                     15,
                                                     48,
                                                     {-5, 0, -10},
                                                     {5, 0, 10},
                                                     false},
                                           ShapeCase{"PlaneWithNoSegments",
                                                     [] {
                                                         // Segment counts below one act as one, which leaves
                                                         // a single quad.
                                                         return engine::MakePlane({1.0f, 1.0f}, 0, -3);
                                                     },
                                                     4,
                                                     6,
                                                     {-0.5f, 0, -0.5f},
                                                     {0.5f, 0, 0.5f},
                                                     false},
                                           ShapeCase{"Cylinder",
                                                     [] { return engine::MakeCylinder(1.0f, 2.0f, 8); },
                                                     36,
                                                     96,
                                                     {-1, -1, -1},
                                                     {1, 1, 1},
                                                     true},
                                           ShapeCase{"CylinderOfTwoSegments",
                                                     [] { return engine::MakeCylinder(1.0f, 2.0f, 2); },
                                                     16,
                                                     36,
                                                     {-0.866025f, -1, -0.5f},
                                                     {0.866025f, 1, 1},
                                                     true},
                                           ShapeCase{"Sphere",
                                                     [] { return engine::MakeSphere(2.0f, 12, 8); },
                                                     117,
                                                     504,
                                                     {-2, -2, -2},
                                                     {2, 2, 2},
                                                     true},
                                           ShapeCase{"CoarsestSphere",
                                                     [] { return engine::MakeSphere(1.0f, 1, 1); },
                                                     12,
                                                     18,
                                                     {-0.866025f, -1, -0.5f},
                                                     {0.866025f, 1, 1},
                                                     true}),
                         [](const auto& info) { return info.param.name; });

TEST(MeshShapes, FlatShapesFaceUp) {
    for (const Mesh& mesh :
         {engine::MakePlane({4.0f, 4.0f}, 3, 3), engine::MakeRoadStrip({{0, 0, 0}, {0, 0, 10}}, 4.0f)}) {
        for (const Vector3& n : mesh.Normals()) ExpectNear(n, engine::kVectorUp, mesh.Name().c_str());
    }
}

TEST(MeshShapes, TaperedBoxFacesLeanWithTheirSlopes) {
    // A 2 m long bottom and a top of the same length moved 1 m back, 1 m up: the front face slopes back
    // like a windscreen, the back face overhangs; the sides and the caps stay upright and level.
    const Mesh mesh = engine::MakeTaperedBox({2.0f, 2.0f}, {2.0f, 2.0f}, 1.0f, -1.0f);
    // The front face runs from y -0.5, z 1 to y 0.5, z 0, a 45 degree slope, so its normal has
    // equal y and z parts of sqrt(0.5) = 0.7071. The back face is parallel to it and gets the
    // opposite normal.
    const float s = std::sqrt(0.5f);
    // Follows the builder's face order, four vertices each: front, back, +x, -x, top, bottom.
    const Vector3 expected[] = {{0, s, s}, {0, -s, -s}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    ASSERT_EQ(mesh.VertexCount(), 24u);
    for (std::size_t face = 0; face < 6; ++face) {
        for (std::size_t corner = 0; corner < 4; ++corner)
            ExpectNear(mesh.Normals()[face * 4 + corner], expected[face], "face normal");
    }
    // The windscreen's corners: its foot on the bottom's front edge, its top on the top's.
    const auto& p = mesh.Positions();
    EXPECT_NEAR(p[0].z, 1.0f, kEps);
    EXPECT_NEAR(p[1].z, 0.0f, kEps);
    EXPECT_NEAR(p[1].y, 0.5f, kEps);
}

// Each case starts from a good triangle and breaks one rule, so a failure points at a single
// check. The good mesh has neither normals nor uvs: an attribute may be absent, but once set it
// needs one entry per vertex.
TEST(MeshValidity, CatchesIndicesAndAttributesThatDoNotFit) {
    struct Case {
        const char* name;
        std::function<void(Mesh&)> spoil;
    };
    const Case cases[] = {
        {"index past the vertices",
         [](Mesh& m) {
             m.SetIndices({0, 1, 3});
         }},
        {"part of a triangle",
         [](Mesh& m) {
             m.SetIndices({0, 1, 2, 0});
         }},
        {"a normal missing", [](Mesh& m) { m.SetNormals({engine::kVectorUp}); }},
        {"a uv too many", [](Mesh& m) { m.SetUvs(std::vector<Vector2>(4)); }},
        {"sub-mesh past the indices",
         [](Mesh& m) {
             // The range starts at index 3 and takes 3 more, but the list ends after 3.
             m.SetSubMeshes({{3, 3}});
         }},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        mesh.SetPositions({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
        mesh.SetIndices({0, 1, 2});
        ASSERT_TRUE(mesh.IsValid());
        c.spoil(mesh);
        EXPECT_FALSE(mesh.IsValid()) << c.name;
    }
}

TEST(MeshNormals, RecalculatedNormalsFollowTheWinding) {
    Mesh mesh;
    // Seen from above, clockwise: faces up. The same corners the other way round face down.
    mesh.SetPositions({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 1, 1}});
    // The first triangle's edges from its first corner are +z then +x, whose cross product is +y;
    // the second has +x then +z, which gives -y. They share no vertices, so neither normal is
    // averaged with the other.
    mesh.SetIndices({0, 1, 2, 3, 4, 5});
    mesh.RecalculateNormals();
    ExpectNear(mesh.Normals()[0], {0, 1, 0}, "clockwise from above");
    ExpectNear(mesh.Normals()[3], {0, -1, 0}, "counter-clockwise from above");
}

// Heights h(x, z) = 0.5 x + 0.25 z on a 5 x 4 grid of 2 m cells starting at (10, 1, 20).
engine::HeightField SlopedField() {
    // Five by four points enclose 4 x 3 cells. Heights count from the origin's y, so the last
    // point, at 0.5 x 8 + 0.25 x 6 = 5.5, ends up at world y 6.5.
    engine::HeightField field(5, 4, 2.0f, {10.0f, 1.0f, 20.0f});
    for (int z = 0; z < 4; ++z) {
        for (int x = 0; x < 5; ++x) field.SetHeight(x, z, 0.5f * float(x) * 2.0f + 0.25f * float(z) * 2.0f);
    }
    return field;
}

TEST(Terrain, HasAVertexPerGridPointAtItsHeight) {
    const engine::HeightField field = SlopedField();
    const Mesh mesh = engine::MakeTerrain(field, 4.0f);

    EXPECT_TRUE(mesh.IsValid());
    EXPECT_EQ(mesh.VertexCount(), 20u);
    EXPECT_EQ(mesh.Indices().size(), 6u * 4u * 3u);
    ExpectWindingMatchesNormals(mesh);
    for (int z = 0; z < field.Rows(); ++z) {
        for (int x = 0; x < field.Columns(); ++x) {
            // Vertices are stored row by row along x, so the last grid point (4, 3) is number 3 x
            // 5 + 4 = 19. The uv check below relies on the same order.
            const Vector3 p = mesh.Positions()[std::size_t(z * field.Columns() + x)];
            ExpectNear(p, field.PointPosition(x, z), "grid point");
            EXPECT_NEAR(field.HeightAt(p.x, p.z), p.y, kEps) << x << ", " << z;
        }
    }
    ExpectNear(mesh.GetBounds().min, {10.0f, 1.0f, 20.0f}, "bounds min");
    ExpectNear(mesh.GetBounds().max, {18.0f, 1.0f + 4.0f + 1.5f, 26.0f}, "bounds max");
    // The plane's slope: normal along (-dh/dx, 1, -dh/dz), edges included.
    for (const Vector3& n : mesh.Normals())
        ExpectNear(n, glm::normalize(Vector3{-0.5f, 1.0f, -0.25f}), "normal");
    // Uvs in metres over uvMetres from the origin.
    EXPECT_EQ(mesh.Uvs()[std::size_t(3 * field.Columns() + 4)], Vector2(2.0f, 1.5f));
}

// HeightAt must follow the two triangles that are drawn, or things placed by it would float or
// sink. Below the diagonal the height is 4z, above it 4x: at (0.5, 0.25) that is 1, where a
// bilinear blend, 4xz, would give 0.5.
TEST(Terrain, HeightBetweenGridPointsLiesOnTheDrawnTriangles) {
    engine::HeightField field(2, 2, 1.0f);
    field.SetHeight(1, 1, 4.0f);  // one raised corner: the cell is not a plane
    struct Case {
        float x, z, height;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 2.0f},   // on the diagonal (0,0)-(1,1)
        {0.5f, 0.25f, 1.0f},  // below it: the triangle (00, 11, 10)
        {0.25f, 0.5f, 1.0f},  // above it: the triangle (00, 01, 11)
        {1.0f, 1.0f, 4.0f},   // a grid point
        {-5.0f, 0.0f, 0.0f},  // off the grid: the nearest edge
        {3.0f, 3.0f, 4.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(field.HeightAt(c.x, c.z), c.height, kEps) << c.x << ", " << c.z;
    // The border belongs to the field. Contains does not clamp as HeightAt does, so it can tell a
    // height on the grid from one taken off the nearest edge.
    EXPECT_TRUE(field.Contains(1.0f, 0.0f));
    EXPECT_FALSE(field.Contains(1.01f, 0.0f));
}

TEST(Terrain, TilesCoverTheFieldAndJoinAtSharedEdges) {
    const engine::HeightField field = SlopedField();  // 4 x 3 cells
    const Mesh left = engine::MakeTerrainTile(field, 0, 0, 2, 3);
    const Mesh right = engine::MakeTerrainTile(field, 2, 0, 2, 3);
    // Asks for 8 x 8 cells from the field's last cell (3, 2) and gets that one alone. Column 4
    // lies past the last cell, so the tile after this one is empty yet still valid.
    const Mesh clipped = engine::MakeTerrainTile(field, 3, 2, 8, 8);
    const Mesh outside = engine::MakeTerrainTile(field, 4, 0, 2, 2);

    EXPECT_EQ(left.VertexCount(), 12u);
    EXPECT_EQ(left.TriangleCount() + right.TriangleCount(), 24u);
    EXPECT_EQ(clipped.VertexCount(), 4u) << "one cell left inside the field";
    EXPECT_EQ(outside.VertexCount(), 0u);
    EXPECT_TRUE(outside.IsValid());
    for (int z = 0; z < 4; ++z) {
        // Both tiles have 3 vertices per row: index 2 ends the left one's row, index 0 begins the
        // right one's. Equal uvs there mean that they do not restart per tile, which would show as
        // a seam.
        const std::size_t leftEdge = std::size_t(z * 3 + 2), rightEdge = std::size_t(z * 3);
        ExpectNear(left.Positions()[leftEdge], right.Positions()[rightEdge], "shared edge");
        EXPECT_EQ(left.Uvs()[leftEdge], right.Uvs()[rightEdge]);
    }
}

// Vertices come in left and right pairs, one pair per point, with two triangles between
// neighbouring pairs. The last argument lifts the strip, here from y = 1 to 1.05.
TEST(RoadStrip, AStraightRoadHasTwoVerticesPerPointAndItsWidth) {
    const Mesh road = engine::MakeRoadStrip({{0, 1, 0}, {0, 1, 10}, {0, 1, 20}}, 4.0f, nullptr, 0.05f);

    EXPECT_TRUE(road.IsValid());
    EXPECT_EQ(road.VertexCount(), 6u);
    EXPECT_EQ(road.Indices().size(), 12u);
    ExpectWindingMatchesNormals(road);
    ExpectNear(road.GetBounds().min, {-2.0f, 1.05f, 0.0f}, "bounds min");
    ExpectNear(road.GetBounds().max, {2.0f, 1.05f, 20.0f}, "bounds max");
    // Driving along +z the left edge is at -x; v counts road widths along it.
    ExpectNear(road.Positions()[0], {-2.0f, 1.05f, 0.0f}, "left edge");
    EXPECT_EQ(road.Uvs()[0], Vector2(0.0f, 0.0f));
    EXPECT_EQ(road.Uvs()[5], Vector2(1.0f, 5.0f));
}

TEST(RoadStrip, EdgesFollowTheGroundAndTheNormalsTiltWithIt) {
    engine::HeightField ground(3, 3, 10.0f, {-10.0f, 0.0f, -10.0f});
    for (int z = 0; z < 3; ++z) {
        for (int x = 0; x < 3; ++x) ground.SetHeight(x, z, float(x));  // rises 0.1 m per metre toward +x
    }
    // The points' own height of 99 is ignored once a ground is given, and each edge samples the
    // field at its own x. The ground is 0.8 at x = -2 and 1.2 at x = 2, so with the 0.1 lift the
    // edges lie at 0.9 and 1.3.
    const Mesh road = engine::MakeRoadStrip({{0, 99, -5}, {0, 99, 5}}, 4.0f, &ground, 0.1f);

    ASSERT_EQ(road.VertexCount(), 4u);
    EXPECT_NEAR(road.Positions()[0].y, ground.HeightAt(-2.0f, -5.0f) + 0.1f, kEps)
        << "left edge on the ground";
    EXPECT_NEAR(road.Positions()[1].y, ground.HeightAt(2.0f, -5.0f) + 0.1f, kEps)
        << "right edge on the ground";
    ExpectWindingMatchesNormals(road);
    ExpectNear(road.Normals()[0], glm::normalize(Vector3{-0.1f, 1.0f, 0.0f}), "tilted normal");
}

// At the corner the offset follows the bisector of the legs and has to be 2 / cos(45 degrees) =
// 2.83 m long to keep 2 m beside both. An offset of just 2 m would leave 1.41 m and pinch the
// road.
TEST(RoadStrip, ABendKeepsTheFullWidthOnBothLegs) {
    // East along +x, then a right-angle turn to +z.
    const Mesh road = engine::MakeRoadStrip({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 4.0f, nullptr, 0.0f);

    ASSERT_EQ(road.VertexCount(), 6u);
    ExpectWindingMatchesNormals(road);
    // The corner's edges stand 2 m off both legs' centre lines (the mitre).
    const Vector3 left = road.Positions()[2], right = road.Positions()[3];
    EXPECT_NEAR(std::abs(left.z), 2.0f, kEps);
    EXPECT_NEAR(std::abs(left.x - 10.0f), 2.0f, kEps);
    EXPECT_NEAR(std::abs(right.z), 2.0f, kEps);
    EXPECT_NEAR(std::abs(right.x - 10.0f), 2.0f, kEps);
}

// No point, one point and zero width leave no surface, and two points 0.1 mm apart count as one.
// The builder answers these with an empty mesh instead of triangles without area.
TEST(RoadStrip, DegenerateLinesGiveEmptyOrFiniteMeshes) {
    EXPECT_EQ(engine::MakeRoadStrip({}, 4.0f).VertexCount(), 0u);
    EXPECT_EQ(engine::MakeRoadStrip({{1, 0, 1}}, 4.0f).VertexCount(), 0u);
    EXPECT_EQ(engine::MakeRoadStrip({{0, 0, 0}, {0, 0, 10}}, 0.0f).VertexCount(), 0u);
    EXPECT_EQ(engine::MakeRoadStrip({{0, 0, 0}, {0, 0, 0.0001f}}, 4.0f).VertexCount(), 0u);

    const Mesh repeated = engine::MakeRoadStrip({{0, 0, 0}, {0, 0, 0}, {0, 0, 10}}, 4.0f);
    EXPECT_EQ(repeated.VertexCount(), 4u) << "the repeated point is dropped";
    ExpectWindingMatchesNormals(repeated);

    // A U-turn on the spot: the strip folds over but holds no NaN.
    const Mesh uTurn = engine::MakeRoadStrip({{0, 0, 0}, {0, 0, 10}, {0, 0, 0}}, 4.0f);
    // The directions +z and -z cancel, so a bisector built from their sum has zero length, and
    // normalizing it would turn x and z into NaN.
    for (const Vector3& p : uTurn.Positions()) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
}

}  // namespace
