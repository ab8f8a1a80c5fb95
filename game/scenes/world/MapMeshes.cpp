/*
 * Builds the map's compound shapes by copying procedural parts into one set of vertex and index
 * arrays. Dashes, Rails and Statue hand their parts to Merge and Tree to MergeAsSubMeshes, and
 * both gather them in Buffers, while Forest fills Buffers itself from one prepared tree. In each
 * case the arrays are gathered first and moved into a mesh at the end, and any sub-mesh ranges are
 * set after that. Remade and DrawOnly come last: they wrap a finished mesh for sharing and mark it
 * draw-only.
 */
#include "game/scenes/world/MapMeshes.h"

#include <algorithm>

#include "engine/math/Rotation.h"
#include "engine/render/MeshLibrary.h"
#include "packages/traffic/RoadLanes.h"

namespace game {
namespace {

using engine::Mesh;
using engine::Vector3;

// Positions, normals and uvs run in parallel, one entry per vertex, and indices point into them.
// Whoever adds a vertex must push to all three.
struct Buffers {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<engine::Vector2> uvs;
    std::vector<std::uint32_t> indices;

    void Append(const Mesh& part, const Vector3& offset) {
        // Taken before the part's positions go in, since the part numbers its vertices from 0.
        // After a first part of 24 vertices, index 5 of the second becomes 29.
        const auto base = std::uint32_t(positions.size());
        for (const Vector3& p : part.Positions()) positions.push_back(p + offset);
        // A part with too few normals or uvs is padded with up vectors and zeros. Without that,
        // the entries of later parts would slide onto the wrong vertices.
        const auto& n = part.Normals();
        for (std::size_t i = 0; i < part.VertexCount(); ++i)
            normals.push_back(i < n.size() ? n[i] : engine::kVectorUp);
        const auto& uv = part.Uvs();
        for (std::size_t i = 0; i < part.VertexCount(); ++i)
            uvs.push_back(i < uv.size() ? uv[i] : engine::Vector2(0.0f));
        for (std::uint32_t index : part.Indices()) indices.push_back(base + index);
    }

    // Moves the arrays out, so it is called once and last; index counts for sub-meshes have to be
    // read before it.
    Mesh Finish(std::string name) {
        Mesh mesh(std::move(name));
        mesh.SetPositions(std::move(positions));
        mesh.SetNormals(std::move(normals));
        mesh.SetUvs(std::move(uvs));
        mesh.SetIndices(std::move(indices));
        return mesh;
    }
};

}  // namespace

Mesh MapMeshes::Merge(const std::vector<Mesh>& parts, const std::vector<Vector3>& offsets) {
    Buffers buffers;
    // A part without an offset of its own stays where it is, so the list may be short or left out.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        buffers.Append(parts[i], i < offsets.size() ? offsets[i] : engine::kVectorZero);
    }
    return buffers.Finish("Merged");
}

Mesh MapMeshes::MergeAsSubMeshes(const std::vector<Mesh>& parts, const std::vector<Vector3>& offsets) {
    Buffers buffers;
    std::vector<engine::SubMesh> subMeshes;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The part's range is the growth of the index array: parts of 36 and 60 indices give {0,
        // 36} and {36, 60}. An empty part still gets a range, of count 0, so later parts keep
        // their slot numbers.
        const auto start = std::uint32_t(buffers.indices.size());
        buffers.Append(parts[i], i < offsets.size() ? offsets[i] : engine::kVectorZero);
        subMeshes.push_back({start, std::uint32_t(buffers.indices.size()) - start});
    }
    Mesh mesh = buffers.Finish("Parts");
    mesh.SetSubMeshes(std::move(subMeshes));
    return mesh;
}

Mesh MapMeshes::Dashes(const std::vector<Vector3>& line, float width, float dash, float gap,
                       const engine::HeightField& ground, float lift) {
    // Distance from the start of the line to each corner, slopes included; it never decreases,
    // which lower_bound below relies on.
    std::vector<float> along{0.0f};
    for (std::size_t i = 1; i < line.size(); ++i)
        along.push_back(along.back() + glm::distance(line[i - 1], line[i]));
    // The line between two distances along it, its own corners kept.
    const auto section = [&](float from, float to) {
        std::vector<Vector3> out;
        const auto at = [&](float d) {
            // Finds the first corner at or beyond d, kept to 1 or more so that a segment i - 1 to
            // i exists even at d = 0. With corners at 0, 10 and 25 m, d = 16 gives i = 2 and t =
            // 0.4.
            const auto it = std::lower_bound(along.begin(), along.end(), d);
            const std::size_t i =
                std::clamp<std::size_t>(std::size_t(it - along.begin()), 1, line.size() - 1);
            // Two equal points in a row make a span of 0, which must not be divided by.
            const float span = along[i] - along[i - 1];
            const float t = span > 0.0f ? std::clamp((d - along[i - 1]) / span, 0.0f, 1.0f) : 0.0f;
            return line[i - 1] + (line[i] - line[i - 1]) * t;
        };
        out.push_back(at(from));
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Strict on both sides, so a corner lying exactly on an end of the dash is not added
            // twice.
            if (along[i] > from && along[i] < to) out.push_back(line[i]);
        }
        out.push_back(at(to));
        return out;
    };
    std::vector<Mesh> parts;
    // A line of fewer than two points has no segment for the lookup above; it gives an empty mesh.
    if (line.size() >= 2 && dash > 0.0f) {
        // Starts half a gap in and draws whole dashes only. On 20 m with dash 3 and gap 5 they
        // start at 2.5 and 10.5; one at 18.5 would pass the end. dash + gap must be above 0 for
        // the loop to advance.
        for (float start = gap * 0.5f; start + dash <= along.back(); start += dash + gap) {
            parts.push_back(engine::MakeRoadStrip(section(start, start + dash), width, &ground, lift));
        }
    }
    Mesh mesh = Merge(parts);
    mesh.SetName("Dashes");
    return mesh;
}

Mesh MapMeshes::Rails(const std::vector<Vector3>& line, float gauge, const engine::HeightField& ground) {
    constexpr float kRailWidth = 0.12f;  // m
    constexpr float kRailLift = 0.16f;   // m above the ground: on the sleepers
    // A negative offset to the left lands on the right, so the rails lie half a gauge either side.
    Mesh mesh = Merge(
        {engine::MakeRoadStrip(traffic::OffsetToLeft(line, gauge * 0.5f), kRailWidth, &ground, kRailLift),
         engine::MakeRoadStrip(traffic::OffsetToLeft(line, -gauge * 0.5f), kRailWidth, &ground, kRailLift)});
    mesh.SetName("Rails");
    return mesh;
}

Mesh MapMeshes::Tree() {
    constexpr float kTrunkHeight = 3.0f, kCrownRadius = 2.6f;  // m
    // The crown's centre is at 4.82 m and its radius 2.6 m, so it reaches down to 2.22 m and hides
    // the top of the trunk. Trunk first: Forest keeps this order for its own sub-meshes.
    Mesh mesh = MergeAsSubMeshes(
        {engine::MakeCylinder(0.25f, kTrunkHeight, 6), engine::MakeSphere(kCrownRadius, 8, 5)},
        {{0.0f, kTrunkHeight * 0.5f, 0.0f}, {0.0f, kTrunkHeight + kCrownRadius * 0.7f, 0.0f}});
    mesh.SetName("Tree");
    return mesh;
}

Mesh MapMeshes::Forest(const std::vector<Vector3>& feet, const std::vector<float>& yaws,
                       const std::vector<float>& scales) {
    // Made on the first call and then only read. yaws and scales are read at each index of feet,
    // so they need at least as many entries.
    static const Mesh tree = Tree();
    const auto& parts = tree.SubMeshes();
    Buffers buffers;
    std::vector<engine::SubMesh> subMeshes;
    // Parts outside, trees inside: a sub-mesh is one unbroken index range, so all trunks must be
    // written before the first crown.
    for (std::size_t part = 0; part < parts.size(); ++part) {
        const auto start = std::uint32_t(buffers.indices.size());
        for (std::size_t t = 0; t < feet.size(); ++t) {
            const engine::Quaternion turn = engine::AngleAxis(yaws[t], engine::kVectorUp);
            const auto base = std::uint32_t(buffers.positions.size());
            // Only the vertices of this part, renumbered.
            std::vector<std::int64_t> renumber(tree.VertexCount(), -1);
            for (std::uint32_t i = parts[part].indexStart;
                 i < parts[part].indexStart + parts[part].indexCount; ++i) {
                const std::uint32_t v = tree.Indices()[i];
                // -1 means not copied yet for this tree. A vertex shared by several triangles is
                // copied at its first use and reused after that.
                if (renumber[v] < 0) {
                    renumber[v] = std::int64_t(buffers.positions.size() - base);
                    // Scaled and turned about the tree's foot at the origin, then moved; another
                    // order would shift the tree off its place.
                    buffers.positions.push_back(feet[t] + turn * (tree.Positions()[v] * scales[t]));
                    // The scale is the same along each axis, so the normal needs only the turn.
                    buffers.normals.push_back(turn * tree.Normals()[v]);
                    buffers.uvs.push_back(tree.Uvs()[v]);
                }
                buffers.indices.push_back(base + std::uint32_t(renumber[v]));
            }
        }
        subMeshes.push_back({start, std::uint32_t(buffers.indices.size()) - start});
    }
    Mesh mesh = buffers.Finish("Forest");
    mesh.SetSubMeshes(std::move(subMeshes));
    return mesh;
}

Mesh MapMeshes::Statue(float height) {
    // Proportions of the whole: pedestal steps a fifth, the column half, the figure the rest.
    const float step = height * 0.1f, column = height * 0.5f, figure = height * 0.3f;
    // For height 24 the steps end at 4.8 m, the column at 16.8, the body at 21.12, and the head,
    // 2.88 across, at exactly 24.
    Mesh mesh = Merge({engine::MakeBox({height * 0.6f, step, height * 0.6f}),
                       engine::MakeBox({height * 0.4f, step, height * 0.4f}),
                       engine::MakeCylinder(height * 0.08f, column, 12),
                       engine::MakeBox({height * 0.12f, figure * 0.6f, height * 0.08f}),
                       engine::MakeSphere(height * 0.06f, 10, 6)},
                      {{0.0f, step * 0.5f, 0.0f},
                       {0.0f, step * 1.5f, 0.0f},
                       {0.0f, step * 2.0f + column * 0.5f, 0.0f},
                       {0.0f, step * 2.0f + column + figure * 0.3f, 0.0f},
                       {0.0f, step * 2.0f + column + figure * 0.6f + height * 0.06f, 0.0f}});
    mesh.SetName("Statue");
    return mesh;
}

std::shared_ptr<const engine::Mesh> MapMeshes::Remade(std::function<engine::Mesh()> make) {
    // make runs here once, for the bounds and counts, and is moved away only on the next line. It
    // is kept with the mesh, so what it captures must live as long, and it must return the same
    // shape each time.
    auto shared = std::make_shared<engine::Mesh>(make());
    shared->MarkDrawOnly(std::move(make));
    shared->ReleaseArrays();
    return shared;
}

std::shared_ptr<const engine::Mesh> MapMeshes::DrawOnly(engine::Mesh mesh) {
    auto shared = std::make_shared<engine::Mesh>(std::move(mesh));
    // No maker is handed over, so arrays that have been freed cannot be made again.
    shared->MarkDrawOnly();
    return shared;
}

}  // namespace game
