/*
 * Keeps a vertex array, a vertex buffer and an index buffer for each mesh drawn, found by the
 * mesh's address. Get hands out the stored copy while its revision matches and otherwise goes
 * through Upload, which packs the arrays with Interleave and describes them with DescribeLayout.
 * Entries hold their mesh weakly, so the cache keeps no mesh alive, and Sweep frees the buffers of
 * those that are gone. Uploading, sweeping and destroying the cache call GL, so the context must
 * be current for them.
 */
#include "app/desktop/MeshCache.h"

#include <cstddef>
#include <limits>

namespace game {

// glDrawElements wants a byte offset dressed as a pointer: a sub-mesh starting at index 300 is at
// byte 600 with 16-bit indices and at 1200 with 32-bit ones.
const void* GpuMesh::IndexOffset(const engine::SubMesh& sub) const {
    const std::size_t size = indexType == GL_UNSIGNED_SHORT ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
    return reinterpret_cast<const void*>(std::size_t(sub.indexStart) * size);
}

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries) Free(entry.gpu);
}

// Normals, uvs and colours, where present, are read at the index of each position, so they must be
// as long as the positions.
std::vector<float> MeshCache::Interleave(const engine::Mesh& mesh) {
    std::vector<float> out;
    out.reserve(mesh.VertexCount() * kFloatsPerVertex);
    const bool normals = !mesh.Normals().empty(), uvs = !mesh.Uvs().empty(), colors = !mesh.Colors().empty();
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        const engine::Vector3& p = mesh.Positions()[i];
        const engine::Vector3 n = normals ? mesh.Normals()[i] : engine::kVectorUp;
        const engine::Vector2 uv = uvs ? mesh.Uvs()[i] : engine::Vector2(0.0f);
        const engine::Color c = colors ? mesh.Colors()[i] : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
        out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    return out;
}

// The sizes add up to the 12 floats Interleave writes and must keep its order: with a stride of 48
// bytes the attributes start at bytes 0, 12, 24 and 32. GL records the array buffer bound at each
// call, so the vertex array and the buffer must both be bound beforehand.
void MeshCache::DescribeLayout() {
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[] = {3, 3, 2, 4};
    std::size_t offset = 0;
    for (GLuint location = 0; location < 4; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += std::size_t(sizes[location]);
    }
}

// The pointer returned stays good until the entry is swept or the cache destroyed, as the map does
// not move its elements when it grows; a later Get may refill what it points to.
const GpuMesh* MeshCache::Get(const std::shared_ptr<const engine::Mesh>& mesh) {
    if (!mesh || mesh->VertexCount() == 0) return nullptr;
    const auto found = entries.find(mesh.get());
    // The same address may belong to a new mesh once the old one is gone.
    const bool known = found != entries.end() && found->second.gpu.vao && found->second.mesh.lock() == mesh;
    if (known && found->second.gpu.revision == mesh->Revision()) return &found->second.gpu;
    mesh->RemakeArrays();  // a released mesh with a maker, needed again
    if (!mesh->HasArrays()) {
        if (!known) return nullptr;
        // Released, so changed only in its sub-meshes (setting an array ends the release): the
        // buffers still hold what they split.
        GpuMesh& gpu = found->second.gpu;
        gpu.subMeshes = mesh->SubMeshes();
        // The index array is gone by now, so the single sub-mesh for the whole mesh is sized from
        // the triangle count.
        if (gpu.subMeshes.empty()) gpu.subMeshes.push_back({0, std::uint32_t(mesh->TriangleCount() * 3)});
        gpu.revision = mesh->Revision();
        return &gpu;
    }
    if (!mesh->IsValid()) return nullptr;
    // An entry left by a dead mesh at the same address is taken over here, and Upload refills its
    // buffers instead of making new ones.
    Entry& entry = entries[mesh.get()];
    entry.mesh = mesh;
    Upload(*mesh, entry.gpu);
    // Must follow Upload, which reads the arrays freed here.
    if (releaseDrawOnly) mesh->ReleaseArrays();
    return &entry.gpu;
}

void MeshCache::Upload(const engine::Mesh& mesh, GpuMesh& gpu) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    // Bound before the index buffer, because that binding is stored in the vertex array; unbinding
    // it at the end keeps later index buffer binds from changing this mesh.
    glBindVertexArray(gpu.vao);
    {
        // The inner scope frees the packed copy before the index copy is made, so the two are not
        // in memory together.
        const std::vector<float> vertices = Interleave(mesh);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    const std::vector<std::uint32_t>& indices = mesh.Indices();
    // With 65,536 vertices the highest index is 65,535, the last that fits in 16 bits; with one
    // vertex more, index 65,536 would wrap to 0.
    if (mesh.VertexCount() <= std::size_t(std::numeric_limits<std::uint16_t>::max()) + 1) {
        const std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(narrow.size() * sizeof(std::uint16_t)), narrow.data(),
                     GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_INT;
    }
    DescribeLayout();
    glBindVertexArray(0);
    gpu.revision = mesh.Revision();
    gpu.subMeshes = mesh.SubMeshes();
    // With at least one sub-mesh in place, a drawer can loop over the list without a case for
    // undivided meshes.
    if (gpu.subMeshes.empty()) gpu.subMeshes.push_back({0, std::uint32_t(indices.size())});
}

void MeshCache::Sweep() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second.gpu);
            // erase returns the entry after the removed one, so the loop steps forward only when
            // nothing was erased.
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::Free(GpuMesh& gpu) {
    if (!gpu.vao) return;
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    // Zeroing the names makes a second Free do nothing and a later Upload create new objects.
    gpu = {};
}

}  // namespace game
