// What a mesh keeps: its arrays at their size, and for a draw-only mesh, what it is once the drawer
// has let its arrays go.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"

namespace {

using engine::Mesh;
using engine::Vector3;

// Growing one element at a time normally leaves a vector with spare capacity, and the setters are
// expected to drop it: 1000 positions and 999 triangles of three indices must end at capacities of
// exactly 1000 and 2997.
TEST(MeshTest, ArraysBuiltByGrowingAreKeptAtTheirSize) {
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> indices;
    for (int i = 0; i < 1000; ++i) positions.push_back({float(i), 0.0f, 0.0f});
    for (std::uint32_t i = 0; i < 999; ++i) indices.insert(indices.end(), {0u, i, i + 1});
    // Without spare room here, the capacity checks below would pass even if the mesh trimmed
    // nothing.
    ASSERT_GT(positions.capacity(), positions.size());
    Mesh mesh;
    // Moved, not copied: a copy is usually allocated at its size, which would hide whether the
    // mesh does the trimming.
    mesh.SetPositions(std::move(positions));
    mesh.SetIndices(std::move(indices));
    EXPECT_EQ(mesh.Positions().capacity(), 1000u);
    EXPECT_EQ(mesh.Indices().capacity(), 999u * 3u);
}

TEST(MeshTest, ADrawOnlyMeshReleasedKeepsItsCountsBoundsAndRevision) {
    Mesh mesh = engine::MakeBox({2.0f, 4.0f, 6.0f});
    mesh.MarkDrawOnly();
    const std::size_t vertices = mesh.VertexCount(), triangles = mesh.TriangleCount();
    const std::uint32_t revision = mesh.Revision();
    // Plain auto makes a copy, so the comparison after the release is with the old values and not
    // with the mesh's own list.
    const auto subMeshes = mesh.SubMeshes();
    mesh.ReleaseArrays();

    EXPECT_FALSE(mesh.HasArrays());
    EXPECT_TRUE(mesh.Positions().empty());
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_TRUE(mesh.Uvs().empty());
    EXPECT_TRUE(mesh.Indices().empty());
    EXPECT_EQ(mesh.VertexCount(), vertices);
    EXPECT_EQ(mesh.TriangleCount(), triangles);
    EXPECT_EQ(mesh.Revision(), revision);
    ASSERT_EQ(mesh.SubMeshes().size(), subMeshes.size());
    EXPECT_EQ(mesh.SubMeshes()[0].indexCount, subMeshes[0].indexCount);
    EXPECT_EQ(mesh.GetBounds().Size(), Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_TRUE(mesh.IsValid());
    mesh.RecalculateBounds();  // nothing to recalculate from: the bounds stay
    EXPECT_EQ(mesh.GetBounds().Size(), Vector3(2.0f, 4.0f, 6.0f));
}

TEST(MeshTest, OnlyADrawOnlyMeshGivesItsArraysUp) {
    // The mesh is const and was never marked draw-only, so ReleaseArrays has to stay callable on a
    // const mesh and leave this one's arrays alone.
    const Mesh mesh = engine::MakeBox(engine::kVectorOne);
    mesh.ReleaseArrays();
    EXPECT_TRUE(mesh.HasArrays());
    EXPECT_EQ(mesh.Positions().size(), mesh.VertexCount());
}

TEST(MeshTest, SettingTheArraysOfAReleasedMeshMakesItWholeAndNewAgain) {
    Mesh mesh = engine::MakeBox(engine::kVectorOne);
    mesh.MarkDrawOnly();
    mesh.ReleaseArrays();
    const std::uint32_t released = mesh.Revision();
    const Mesh bigger = engine::MakeBox({3.0f, 3.0f, 3.0f});
    // Only positions and indices are set, with no call to RecalculateBounds, yet the bounds must
    // grow from 1 to 3 a side and the mesh must be valid.
    mesh.SetPositions(bigger.Positions());
    mesh.SetIndices(bigger.Indices());

    EXPECT_TRUE(mesh.HasArrays());
    EXPECT_GT(mesh.Revision(), released);
    EXPECT_EQ(mesh.VertexCount(), bigger.VertexCount());
    EXPECT_EQ(mesh.TriangleCount(), bigger.TriangleCount());
    EXPECT_EQ(mesh.GetBounds().Size(), Vector3(3.0f, 3.0f, 3.0f));
    EXPECT_TRUE(mesh.IsValid());
    mesh.ReleaseArrays();  // still draw-only
    EXPECT_FALSE(mesh.HasArrays());
}

TEST(MeshTest, AMeshWithAMakerGetsItsArraysBackAsTheyWere) {
    Mesh mesh = engine::MakeBox({2.0f, 4.0f, 6.0f});
    // The maker builds the same box again, so the remade arrays equal the old ones and the
    // revision has to stay as it was.
    mesh.MarkDrawOnly([] { return engine::MakeBox({2.0f, 4.0f, 6.0f}); });
    const std::vector<Vector3> positions = mesh.Positions();
    const std::uint32_t revision = mesh.Revision();
    mesh.ReleaseArrays();
    ASSERT_FALSE(mesh.HasArrays());
    mesh.RemakeArrays();
    EXPECT_TRUE(mesh.HasArrays());
    EXPECT_EQ(mesh.Positions(), positions);
    EXPECT_EQ(mesh.Indices().size(), mesh.TriangleCount() * 3);
    EXPECT_EQ(mesh.Revision(), revision);
}

TEST(MeshTest, AMakerThatMakesAnotherMeshIsNotUsed) {
    Mesh mesh = engine::MakeBox(engine::kVectorOne);
    // The maker returns a sphere for a mesh that was a box. RemakeArrays must turn it down,
    // leaving the mesh released and still reporting the box's vertex count.
    mesh.MarkDrawOnly([] { return engine::MakeSphere(1.0f, 8, 6); });
    mesh.ReleaseArrays();
    mesh.RemakeArrays();
    EXPECT_FALSE(mesh.HasArrays());
    EXPECT_EQ(mesh.VertexCount(), engine::MakeBox(engine::kVectorOne).VertexCount());
}

}  // namespace
