#pragma once
// The GPU copies of the meshes being drawn. A mesh is uploaded on first use and again whenever its
// revision changes; the copy of a mesh that no one holds any more is freed at the next Sweep.
//
// Vertex layout: position (location 0), normal (1), uv (2), colour (3); a mesh without normals,
// uvs or colours gets up, (0, 0) and white. The indices are 16-bit for a mesh of up to 65,536
// vertices (a ground tile has 4,225): on the software renderer the GPU's copies are in the
// process's own memory.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/desktop/GlApi.h"
#include "engine/render/Mesh.h"

namespace game {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::uint32_t revision = 0;
    std::vector<engine::SubMesh> subMeshes;
    GLenum indexType = GL_UNSIGNED_INT;

    // Where a sub-mesh's first index is in the index buffer, for glDrawElements.
    const void* IndexOffset(const engine::SubMesh& sub) const;
};

class MeshCache {
public:
    static constexpr int kFloatsPerVertex = 12;

    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    // Null for a mesh that is not valid (it is not drawn), and for a draw-only mesh without a maker
    // that gave its arrays up before this cache had them.
    const GpuMesh* Get(const std::shared_ptr<const engine::Mesh>& mesh);
    void Sweep();

    // After uploading a draw-only mesh, free its arrays (Mesh::ReleaseArrays). Only for the
    // program's one drawer: a mesh without a maker released by one cache cannot be uploaded by
    // another.
    void SetReleaseDrawOnly(bool value) { releaseDrawOnly = value; }

    // Interleaved vertices of the layout above.
    static std::vector<float> Interleave(const engine::Mesh& mesh);
    // A vertex array for that layout over the buffer (bound to it).
    static void DescribeLayout();

private:
    struct Entry {
        std::weak_ptr<const engine::Mesh> mesh;
        GpuMesh gpu;
    };
    static void Upload(const engine::Mesh& mesh, GpuMesh& gpu);
    static void Free(GpuMesh& gpu);

    std::unordered_map<const engine::Mesh*, Entry> entries;
    bool releaseDrawOnly = false;
};

}  // namespace game
