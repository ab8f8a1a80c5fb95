/*
 * Turns points and a triangle list into the flat float and int arrays Bullet reads, and makes
 * collision shapes over them. The constructor fills both arrays first and then makes the mesh
 * view, which keeps raw pointers into them. MakeShape builds its shape on that view, or an empty
 * one if no triangle was kept.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>
#include <string>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {

MeshCollider::MeshCollider(std::vector<Vector3> points, std::vector<std::uint32_t> triangleIndices) {
    vertices.reserve(points.size() * 3);
    for (const Vector3& p : points) vertices.insert(vertices.end(), {p.x, p.y, p.z});
    std::size_t dropped = 0;
    // Seven indices give triangles at 0 and 3; the seventh is left over, since 6 + 2 is not below
    // 7.
    for (std::size_t i = 0; i + 2 < triangleIndices.size(); i += 3) {
        const std::uint32_t a = triangleIndices[i], b = triangleIndices[i + 1], c = triangleIndices[i + 2];
        if (a >= points.size() || b >= points.size() || c >= points.size()) {
            ++dropped;
            continue;
        }
        indices.insert(indices.end(), {int(a), int(b), int(c)});
    }
    if (dropped > 0 || triangleIndices.size() % 3 != 0) {
        Log::Warning("mesh collider: dropped " + std::to_string(dropped) +
                     " triangles with bad indices and " + std::to_string(triangleIndices.size() % 3) +
                     " left-over indices");
    }
    // Growing either array after this point could move its storage and leave the view pointing at
    // freed memory.
    if (!indices.empty()) {
        mesh = std::make_unique<btTriangleIndexVertexArray>(int(indices.size() / 3), indices.data(),
                                                            int(3 * sizeof(int)), int(points.size()),
                                                            vertices.data(), int(3 * sizeof(float)));
    }
}

MeshCollider::~MeshCollider() = default;

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vector3& scale) const {
    // Without triangles there is nothing to hit; Bullet's tree cannot be built over nothing.
    if (!mesh) return std::make_unique<btEmptyShape>();
    // The shape borrows the mesh view, so this collider must outlive it.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    if (scale != kVectorOne) shape->setLocalScaling(ToBullet(scale));
    return shape;
}

}  // namespace engine
