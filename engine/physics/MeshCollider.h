#pragma once
// A static triangle mesh (roads, buildings, ground tiles): vertices in the entity's local space and
// three indices a triangle. It never moves with a rigid body. Triangles that name a vertex that does
// not exist are dropped with a warning; the data is fixed once the collider is made.

#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    MeshCollider(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
    ~MeshCollider() override;

    std::size_t TriangleCount() const { return indices.size() / 3; }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
    bool CanBePartOfBody() const override { return false; }

private:
    std::vector<float> vertices;  // x, y, z
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;  // points into the two arrays above
};

}  // namespace engine
