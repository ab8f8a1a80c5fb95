#pragma once
// Triangles to draw: vertex attributes (positions, normals, uvs, colours) and indices, split into
// sub-meshes that a renderer draws with its material slots in order.
//
// Winding: a triangle (a, b, c) faces the side from which a, b, c run clockwise. Its face normal is
// cross(b - a, c - a) (FaceNormal), which in our left-handed frame points toward that side: seen from
// above, (0,0,0), (0,0,1), (1,0,0) runs clockwise and its normal is up. The desktop program culls
// counter-clockwise triangles (glFrontFace(GL_CW) with a left-handed projection).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/Bounds.h"

namespace engine {

struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh") : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    const std::vector<Vector3>& Positions() const { return positions; }
    const std::vector<Vector3>& Normals() const { return normals; }
    const std::vector<Vector2>& Uvs() const { return uvs; }
    const std::vector<Color>& Colors() const { return colors; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    // The counts stay when a draw-only mesh has given its arrays up.
    std::size_t VertexCount() const { return vertexCount; }
    std::size_t TriangleCount() const { return indexCount / 3; }

    // Setting the positions recalculates the bounds. Normals, uvs and colours are either empty or one
    // per vertex (IsValid). Setting the indices makes one sub-mesh of them all.
    void SetPositions(std::vector<Vector3> value);
    void SetNormals(std::vector<Vector3> value);
    void SetUvs(std::vector<Vector2> value);
    void SetColors(std::vector<Color> value);
    void SetIndices(std::vector<std::uint32_t> value);
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes; }
    void SetSubMeshes(std::vector<SubMesh> value) {
        subMeshes = std::move(value);
        ++revision;
    }

    // The box around every position, in the mesh's own space.
    const Bounds& GetBounds() const { return bounds; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted mean of its triangles' face normals.
    void RecalculateNormals();

    // Attribute arrays of the vertex count, whole triangles, indices and sub-meshes in range.
    bool IsValid() const;
    // Counts every change, so the desktop program knows when to upload again.
    std::uint32_t Revision() const { return revision; }

    // A mesh that is only drawn (the map's ground, trees and buildings: tens of MB of a driving scene)
    // need not keep its arrays once the GPU holds a copy: marked draw-only, the window's drawer frees
    // them after its upload. The counts, bounds, sub-meshes and revision stay and the arrays read
    // empty; setting an array again ends that (the others stay empty), so a released mesh is changed
    // by setting all the arrays it draws with.
    // A mesh that can be made again from what it was made of (a ground tile from the height field)
    // is given its maker: it may then give its arrays up before any upload, and any drawer gets
    // them back (RemakeArrays) when it needs them.
    void MarkDrawOnly(std::function<Mesh()> remake = {});
    bool IsDrawOnly() const { return drawOnly; }
    bool HasArrays() const { return !released; }
    bool CanRemake() const { return bool(remake); }
    // The drawer's call after uploading a draw-only mesh (nothing for any other mesh). The arrays are
    // a copy of what the GPU holds, so letting them go leaves what the mesh draws as it was.
    void ReleaseArrays() const;
    // The arrays of a released mesh made again by its maker (nothing without one). The maker makes
    // the same mesh, so the revision stays; a maker whose mesh differs in its counts is not used.
    void RemakeArrays() const;

    // The unnormalised normal of the triangle's front face (see Winding above).
    static Vector3 FaceNormal(const Vector3& a, const Vector3& b, const Vector3& c);

private:
    void Changed();

    std::string name;
    // Mutable only for ReleaseArrays: a const mesh may let go of its copy of what the GPU holds.
    mutable std::vector<Vector3> positions;
    mutable std::vector<Vector3> normals;
    mutable std::vector<Vector2> uvs;
    mutable std::vector<Color> colors;
    mutable std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    Bounds bounds;
    std::size_t vertexCount = 0;
    std::size_t indexCount = 0;
    std::uint32_t revision = 0;
    bool drawOnly = false;
    mutable bool released = false;
    std::function<Mesh()> remake;
};

}  // namespace engine
