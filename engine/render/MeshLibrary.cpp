#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include <glm/geometric.hpp>

#include "engine/math/Scalar.h"
#include "engine/math/Vectors.h"

namespace engine {
namespace {

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    // Corners as seen from the front: bottom-left, top-left, top-right, bottom-right.
    void Quad(std::uint32_t bl, std::uint32_t tl, std::uint32_t tr, std::uint32_t br) {
        Triangle(bl, tl, tr);
        Triangle(bl, tr, br);
    }

    Mesh Build(std::string name) {
        Mesh mesh(std::move(name));
        mesh.SetPositions(std::move(positions));
        mesh.SetNormals(std::move(normals));
        mesh.SetUvs(std::move(uvs));
        mesh.SetIndices(std::move(indices));
        return mesh;
    }
};

// A grid of (countX + 1) x (countZ + 1) points seen from above: x right, z forward (up the page).
// Each cell is split along the diagonal from its (x, z) corner to its (x + 1, z + 1) corner.
void AppendGrid(MeshData& data, int cellsX, int cellsZ,
                const std::function<void(int x, int z, Vector3& p, Vector3& n, Vector2& uv)>& vertex) {
    const auto first = static_cast<std::uint32_t>(data.positions.size());
    // The counts are known: reserved, the arrays are made at their size (the ground is 64 tiles).
    const std::size_t points = std::size_t(cellsX + 1) * std::size_t(cellsZ + 1);
    data.positions.reserve(first + points);
    data.normals.reserve(first + points);
    data.uvs.reserve(first + points);
    data.indices.reserve(data.indices.size() + std::size_t(cellsX) * std::size_t(cellsZ) * 6);
    for (int z = 0; z <= cellsZ; ++z) {
        for (int x = 0; x <= cellsX; ++x) {
            Vector3 p{0.0f}, n = kVectorUp;
            Vector2 uv{0.0f};
            vertex(x, z, p, n, uv);
            data.Add(p, n, uv);
        }
    }
    const auto stride = static_cast<std::uint32_t>(cellsX + 1);
    for (int z = 0; z < cellsZ; ++z) {
        for (int x = 0; x < cellsX; ++x) {
            const std::uint32_t v00 = first + std::uint32_t(z) * stride + std::uint32_t(x);
            data.Quad(v00, v00 + stride, v00 + stride + 1, v00 + 1);
        }
    }
}

// A point on a circle about y, at angle degrees clockwise from forward seen from above.
Vector3 Around(float radius, float angleDegrees, float y) {
    const float a = angleDegrees * kDeg2Rad;
    return {radius * std::sin(a), y, radius * std::cos(a)};
}

}  // namespace

Mesh MakeBox(const Vector3& size) {
    MeshData data;
    const Vector3 half = size * 0.5f;
    struct Face {
        Vector3 normal;
        Vector3 up;  // the face's "up" as seen from outside; right is cross(normal, up)
    };
    const Face faces[] = {{kVectorUp, kVectorForward}, {-kVectorUp, -kVectorForward},
                          {kVectorRight, kVectorUp},   {-kVectorRight, kVectorUp},
                          {kVectorForward, kVectorUp}, {-kVectorForward, kVectorUp}};
    for (const Face& face : faces) {
        const Vector3 right = glm::cross(face.normal, face.up);
        const Vector3 c = face.normal * half, u = right * half, v = face.up * half;
        const std::uint32_t bl = data.Add(c - u - v, face.normal, {0.0f, 0.0f});
        const std::uint32_t tl = data.Add(c - u + v, face.normal, {0.0f, 1.0f});
        const std::uint32_t tr = data.Add(c + u + v, face.normal, {1.0f, 1.0f});
        const std::uint32_t br = data.Add(c + u - v, face.normal, {1.0f, 0.0f});
        data.Quad(bl, tl, tr, br);
    }
    return data.Build("Box");
}

Mesh MakeColoredBoxes(const std::vector<ColoredBox>& boxes, std::string name) {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    for (const ColoredBox& box : boxes) {
        const Mesh one = MakeBox(box.size);
        const auto first = static_cast<std::uint32_t>(positions.size());
        for (const Vector3& p : one.Positions()) positions.push_back(p + box.centre);
        normals.insert(normals.end(), one.Normals().begin(), one.Normals().end());
        uvs.insert(uvs.end(), one.Uvs().begin(), one.Uvs().end());
        colors.insert(colors.end(), one.Positions().size(), box.color);
        for (std::uint32_t i : one.Indices()) indices.push_back(first + i);
    }
    Mesh mesh(std::move(name));
    mesh.SetPositions(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetUvs(std::move(uvs));
    mesh.SetColors(std::move(colors));
    mesh.SetIndices(std::move(indices));
    return mesh;
}

Mesh MakeTaperedBox(const Vector2& bottom, const Vector2& top, float height, float topShiftZ) {
    // corner(level, sx, sz): the bottom (level 0) or top (level 1) corner on the side sx, sz of +-1.
    const auto corner = [&](int level, float sx, float sz) {
        const Vector2& size = level == 0 ? bottom : top;
        const float shift = level == 0 ? 0.0f : topShiftZ;
        return Vector3{sx * size.x * 0.5f, (float(level) - 0.5f) * height, shift + sz * size.y * 0.5f};
    };
    struct Face {
        Vector3 bl, tl, tr, br;  // as seen from outside
    };
    const Face faces[] = {
        {corner(0, 1, 1), corner(1, 1, 1), corner(1, -1, 1), corner(0, -1, 1)},      // front
        {corner(0, -1, -1), corner(1, -1, -1), corner(1, 1, -1), corner(0, 1, -1)},  // back
        {corner(0, 1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(0, 1, 1)},      // right
        {corner(0, -1, 1), corner(1, -1, 1), corner(1, -1, -1), corner(0, -1, -1)},  // left
        {corner(1, -1, -1), corner(1, -1, 1), corner(1, 1, 1), corner(1, 1, -1)},    // top
        {corner(0, -1, 1), corner(0, -1, -1), corner(0, 1, -1), corner(0, 1, 1)},    // bottom
    };
    MeshData data;
    for (const Face& f : faces) {
        // Each face is flat (its top and bottom edges are parallel), so one normal serves it all.
        const Vector3 n = Normalized(Mesh::FaceNormal(f.bl, f.tl, f.tr));
        const std::uint32_t bl = data.Add(f.bl, n, {0.0f, 0.0f});
        const std::uint32_t tl = data.Add(f.tl, n, {0.0f, 1.0f});
        const std::uint32_t tr = data.Add(f.tr, n, {1.0f, 1.0f});
        const std::uint32_t br = data.Add(f.br, n, {1.0f, 0.0f});
        data.Quad(bl, tl, tr, br);
    }
    return data.Build("TaperedBox");
}

Mesh MakePlane(const Vector2& size, int segmentsX, int segmentsZ) {
    segmentsX = std::max(segmentsX, 1);
    segmentsZ = std::max(segmentsZ, 1);
    MeshData data;
    AppendGrid(data, segmentsX, segmentsZ, [&](int x, int z, Vector3& p, Vector3&, Vector2& uv) {
        uv = {float(x) / float(segmentsX), float(z) / float(segmentsZ)};
        p = {(uv.x - 0.5f) * size.x, 0.0f, (uv.y - 0.5f) * size.y};
    });
    return data.Build("Plane");
}

Mesh MakeCylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshData data;
    const float top = height * 0.5f, step = 360.0f / float(segments);
    // Side: column k at k steps clockwise from forward. Seen from outside, column k + 1 is on the left.
    for (int k = 0; k <= segments; ++k) {
        const Vector3 n = Around(1.0f, float(k) * step, 0.0f);
        const float u = float(k) / float(segments);
        data.Add(Around(radius, float(k) * step, -top), n, {u, 0.0f});
        data.Add(Around(radius, float(k) * step, top), n, {u, 1.0f});
    }
    for (std::uint32_t k = 0; k < std::uint32_t(segments); ++k) {
        const std::uint32_t b = 2 * k, t = b + 1, bNext = b + 2, tNext = b + 3;
        data.Quad(bNext, tNext, t, b);
    }
    // Caps: a centre and a ring; clockwise from above for the top, from below for the bottom.
    for (const float y : {top, -top}) {
        const Vector3 n = y > 0.0f ? kVectorUp : -kVectorUp;
        const std::uint32_t centre = data.Add({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
        for (int k = 0; k < segments; ++k) {
            const Vector3 p = Around(radius, float(k) * step, y);
            data.Add(p, n, {0.5f + 0.5f * p.x / radius, 0.5f + 0.5f * p.z / radius});
        }
        for (std::uint32_t k = 0; k < std::uint32_t(segments); ++k) {
            const std::uint32_t a = centre + 1 + k, b = centre + 1 + (k + 1) % std::uint32_t(segments);
            if (y > 0.0f) {
                data.Triangle(centre, a, b);
            } else {
                data.Triangle(centre, b, a);
            }
        }
    }
    return data.Build("Cylinder");
}

Mesh MakeSphere(float radius, int longitudeSegments, int latitudeSegments) {
    const int lon = std::max(longitudeSegments, 3), lat = std::max(latitudeSegments, 2);
    MeshData data;
    // Row j from the top pole (j = 0) to the bottom pole (j = lat); column k clockwise from forward.
    for (int j = 0; j <= lat; ++j) {
        const float polar = 180.0f * float(j) / float(lat) * kDeg2Rad;
        for (int k = 0; k <= lon; ++k) {
            const float azimuth = 360.0f * float(k) / float(lon) * kDeg2Rad;
            Vector3 n{std::sin(polar) * std::sin(azimuth), std::cos(polar),
                      std::sin(polar) * std::cos(azimuth)};
            if (j == 0 || j == lat) n = {0.0f, std::cos(polar) > 0.0f ? 1.0f : -1.0f, 0.0f};
            data.Add(n * radius, n, {float(k) / float(lon), 1.0f - float(j) / float(lat)});
        }
    }
    const auto stride = std::uint32_t(lon + 1);
    for (std::uint32_t j = 0; j < std::uint32_t(lat); ++j) {
        for (std::uint32_t k = 0; k < std::uint32_t(lon); ++k) {
            // Seen from outside: row j is the top edge, column k + 1 the left one.
            const std::uint32_t tr = j * stride + k, tl = tr + 1, br = tr + stride, bl = br + 1;
            // At a pole the two corners on it coincide: keep only the triangle that has area.
            if (j != 0) data.Triangle(bl, tl, tr);
            if (j + 1 != std::uint32_t(lat)) data.Triangle(bl, tr, br);
        }
    }
    return data.Build("Sphere");
}

Mesh MakeTerrain(const HeightField& field, float uvMetres) {
    return MakeTerrainTile(field, 0, 0, field.Columns() - 1, field.Rows() - 1, uvMetres);
}

Mesh MakeTerrainTile(const HeightField& field, int firstColumn, int firstRow, int cellsX, int cellsZ,
                     float uvMetres) {
    const int x0 = std::max(firstColumn, 0), z0 = std::max(firstRow, 0);
    const int x1 = std::min(firstColumn + cellsX, field.Columns() - 1);
    const int z1 = std::min(firstRow + cellsZ, field.Rows() - 1);
    MeshData data;
    if (x1 <= x0 || z1 <= z0) return data.Build("Terrain");
    const float uvScale = uvMetres > 0.0f ? 1.0f / uvMetres : 1.0f;
    AppendGrid(data, x1 - x0, z1 - z0, [&](int x, int z, Vector3& p, Vector3& n, Vector2& uv) {
        p = field.PointPosition(x0 + x, z0 + z);
        n = field.PointNormal(x0 + x, z0 + z);
        uv = {(p.x - field.Origin().x) * uvScale, (p.z - field.Origin().z) * uvScale};
    });
    return data.Build("Terrain");
}

Mesh MakeRoadStrip(const std::vector<Vector3>& centreLine, float width, const HeightField* ground,
                   float lift) {
    constexpr float kMinSpacing = 0.001f;  // metres
    // Sharp corners widen the mitre; past this the strip would spike out, so it is capped there.
    constexpr float kMaxMitre = 2.0f;

    std::vector<Vector3> points;
    for (const Vector3& p : centreLine) {
        const bool apart = points.empty() || Distance(Vector2{points.back().x, points.back().z},
                                                      Vector2{p.x, p.z}) >= kMinSpacing;
        if (apart) points.push_back(p);
    }
    MeshData data;
    if (points.size() < 2 || !(width > 0.0f)) return data.Build("Road");

    const auto levelDirection = [](const Vector3& from, const Vector3& to) {
        return Normalized(Vector3{to.x - from.x, 0.0f, to.z - from.z});
    };
    const float half = width * 0.5f;
    float along = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector3 in = i > 0 ? levelDirection(points[i - 1], points[i]) : kVectorZero;
        const Vector3 out = i + 1 < points.size() ? levelDirection(points[i], points[i + 1]) : kVectorZero;
        Vector3 forward = Normalized(in + out);
        if (forward == kVectorZero) forward = out != kVectorZero ? out : in;  // a full turn back
        const Vector3 right = glm::cross(kVectorUp, forward);
        // The mitre keeps the road its full width across both segments at a bend.
        const Vector3 segment = out != kVectorZero ? out : in;
        const float cosHalfTurn = std::max(glm::dot(forward, segment), 1.0f / kMaxMitre);
        const Vector3 offset = right * (half / cosHalfTurn);

        if (i > 0) along += Distance(points[i - 1], points[i]);
        const float v = along / width;
        Vector3 left = points[i] - offset, rightEdge = points[i] + offset;
        if (ground) {
            left.y = ground->HeightAt(left.x, left.z);
            rightEdge.y = ground->HeightAt(rightEdge.x, rightEdge.z);
        }
        left.y += lift;
        rightEdge.y += lift;
        data.Add(left, kVectorUp, {0.0f, v});
        data.Add(rightEdge, kVectorUp, {1.0f, v});
    }
    for (std::uint32_t i = 0; i + 1 < std::uint32_t(points.size()); ++i) {
        // Seen from above: the left edge on the left, the next point ahead.
        const std::uint32_t bl = 2 * i, br = bl + 1, tl = bl + 2, tr = bl + 3;
        data.Quad(bl, tl, tr, br);
    }
    Mesh mesh = data.Build("Road");
    // The ground tilts the edges: the normals follow the surface.
    mesh.RecalculateNormals();
    return mesh;
}

}  // namespace engine
