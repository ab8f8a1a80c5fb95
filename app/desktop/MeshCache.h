#pragma once
// The GPU copies of the meshes being drawn. A mesh is uploaded on first use and again whenever its
// revision changes; the copy of a mesh that no one holds any more is freed at the next Sweep.
//
// Vertex layout: position (location 0), normal (1), uv (2), colour (3); a mesh without normals,
// uvs or colours gets up, (0, 0) and white.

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
};

class MeshCache {
public:
    static constexpr int kFloatsPerVertex = 12;

    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    // Null for a mesh that is not valid (it is not drawn).
    const GpuMesh* Get(const std::shared_ptr<const engine::Mesh>& mesh);
    void Sweep();

    // Interleaved vertices of the layout above.
    static std::vector<float> Interleave(const engine::Mesh& mesh);
    // A vertex array for that layout over the buffer (bound to it).
    static void DescribeLayout();

private:
    struct Entry {
        std::weak_ptr<const engine::Mesh> mesh;
        GpuMesh gpu;
    };
    static void Free(GpuMesh& gpu);

    std::unordered_map<const engine::Mesh*, Entry> entries;
};

}  // namespace game
