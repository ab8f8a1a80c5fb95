#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>

#include "engine/math/Vectors.h"

namespace engine {
namespace {

// Built by push_back, an array may hold up to twice its size; a mesh keeps its arrays for as long as
// it is drawn (the map's ground is 64 tiles of them), so it keeps them at their size.
template <typename T>
void Fit(std::vector<T>& values) {
    if (values.capacity() > values.size()) values.shrink_to_fit();
}

}  // namespace

void Mesh::Changed() {
    released = false;
    vertexCount = positions.size();
    indexCount = indices.size();
    ++revision;
}

void Mesh::SetPositions(std::vector<Vector3> value) {
    positions = std::move(value);
    Fit(positions);
    Changed();
    RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> value) {
    normals = std::move(value);
    Fit(normals);
    Changed();
}

void Mesh::SetUvs(std::vector<Vector2> value) {
    uvs = std::move(value);
    Fit(uvs);
    Changed();
}

void Mesh::SetColors(std::vector<Color> value) {
    colors = std::move(value);
    Fit(colors);
    Changed();
}

void Mesh::SetIndices(std::vector<std::uint32_t> value) {
    indices = std::move(value);
    Fit(indices);
    subMeshes = {SubMesh{0, static_cast<std::uint32_t>(indices.size())}};
    Changed();
}

void Mesh::MarkDrawOnly(std::function<Mesh()> maker) {
    drawOnly = true;
    remake = std::move(maker);
}

void Mesh::RemakeArrays() const {
    if (!released || !remake) return;
    Mesh made = remake();
    if (made.VertexCount() != vertexCount || made.Indices().size() != indexCount) return;
    positions = std::move(made.positions);
    normals = std::move(made.normals);
    uvs = std::move(made.uvs);
    colors = std::move(made.colors);
    indices = std::move(made.indices);
    released = false;
}

void Mesh::ReleaseArrays() const {
    if (!drawOnly || released) return;
    // Swapped with empty ones: clear() would keep the capacity.
    std::vector<Vector3>().swap(positions);
    std::vector<Vector3>().swap(normals);
    std::vector<Vector2>().swap(uvs);
    std::vector<Color>().swap(colors);
    std::vector<std::uint32_t>().swap(indices);
    released = true;
}

void Mesh::RecalculateBounds() {
    if (!HasArrays()) return;  // the bounds of the released positions stay
    if (positions.empty()) {
        bounds = {};
        return;
    }
    bounds = {positions.front(), positions.front()};
    for (const Vector3& p : positions) bounds.Encapsulate(p);
}

void Mesh::RecalculateNormals() {
    if (!HasArrays()) return;
    std::vector<Vector3> sums(positions.size(), kVectorZero);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Unnormalised: its length is twice the triangle's area, which gives the weighting.
        const Vector3 n = FaceNormal(positions[a], positions[b], positions[c]);
        sums[a] += n;
        sums[b] += n;
        sums[c] += n;
    }
    for (Vector3& n : sums) n = Normalized(n);
    SetNormals(std::move(sums));
}

bool Mesh::IsValid() const {
    if (!HasArrays()) return true;  // it was checked when it was uploaded
    const std::size_t count = positions.size();
    const auto fits = [count](std::size_t size) { return size == 0 || size == count; };
    if (!fits(normals.size()) || !fits(uvs.size()) || !fits(colors.size())) return false;
    if (indices.size() % 3 != 0) return false;
    for (std::uint32_t index : indices) {
        if (index >= count) return false;
    }
    for (const SubMesh& sub : subMeshes) {
        if (sub.indexCount % 3 != 0 || std::size_t(sub.indexStart) + sub.indexCount > indices.size())
            return false;
    }
    return true;
}

// For (0,0,0), (0,0,2), (2,0,0) this gives (0,4,0): length 4 for an area of 2.
Vector3 Mesh::FaceNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    return glm::cross(b - a, c - a);
}

}  // namespace engine
