/*
 * Keeps one vertex array with its two buffers per mesh address and hands it out for drawing. Get
 * looks the entry up, reuses it while both the mesh and its revision match, and otherwise
 * interleaves and uploads the data again into the same GL objects. Entries hold their mesh weakly,
 * so the cache does not keep it alive, and Sweep drops those whose mesh has gone. Get, Sweep and
 * the destructor make GL calls and need the context to be current.
 */
#include "app/desktop/MeshCache.h"

#include <cstddef>

namespace game {

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries) Free(entry.gpu);
}

std::vector<float> MeshCache::Interleave(const engine::Mesh& mesh) {
    std::vector<float> out;
    out.reserve(mesh.VertexCount() * kFloatsPerVertex);
    // An attribute array that is not empty is indexed by vertex, so it needs an element for each
    // position.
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

// The float offsets come out as 0, 3, 6 and 8 in a 48-byte stride. Each pointer call records the
// buffer bound to GL_ARRAY_BUFFER, so that must be bound first.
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

const GpuMesh* MeshCache::Get(const std::shared_ptr<const engine::Mesh>& mesh) {
    if (!mesh || mesh->VertexCount() == 0 || !mesh->IsValid()) return nullptr;
    // A first lookup creates an entry whose weak pointer is empty, which counts as stale and leads
    // to the upload.
    Entry& entry = entries[mesh.get()];
    // The same address may belong to a new mesh once the old one is gone.
    const bool stale = entry.mesh.expired() || entry.mesh.lock() != mesh;
    if (entry.gpu.vao && !stale && entry.gpu.revision == mesh->Revision()) return &entry.gpu;
    if (stale) entry.mesh = mesh;
    if (!entry.gpu.vao) {
        glGenVertexArrays(1, &entry.gpu.vao);
        glGenBuffers(1, &entry.gpu.vertexBuffer);
        glGenBuffers(1, &entry.gpu.indexBuffer);
    }
    // The vertex array is bound first because it records the index buffer binding made below.
    glBindVertexArray(entry.gpu.vao);
    const std::vector<float> vertices = Interleave(*mesh);
    glBindBuffer(GL_ARRAY_BUFFER, entry.gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->Indices().size() * sizeof(std::uint32_t)),
                 mesh->Indices().data(), GL_STATIC_DRAW);
    DescribeLayout();
    glBindVertexArray(0);
    entry.gpu.revision = mesh->Revision();
    entry.gpu.subMeshes = mesh->SubMeshes();
    // A mesh without submeshes is given a single one over all its indices, so callers can just
    // loop over the list.
    if (entry.gpu.subMeshes.empty())
        entry.gpu.subMeshes.push_back({0, std::uint32_t(mesh->Indices().size())});
    // The address survives later insertions into the map, but not the Sweep that erases the entry.
    return &entry.gpu;
}

void MeshCache::Sweep() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second.gpu);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

// Clearing the names to zero makes a second call do nothing.
void MeshCache::Free(GpuMesh& gpu) {
    if (!gpu.vao) return;
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = {};
}

}  // namespace game
