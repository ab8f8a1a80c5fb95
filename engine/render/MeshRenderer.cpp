/*
 * Binds a mesh to its material and works out the world box from the entity's current transform on
 * every call, so nothing is cached.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh(std::move(mesh)) {
    if (material) SetSharedMaterial(std::move(material));
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    if (!mesh || mesh->VertexCount() == 0) {
        const Vector3 p = transform.Position();
        return {p, p};
    }
    const Bounds& local = mesh->GetBounds();
    // Rotation can make any corner the extreme one, so all eight are transformed. Bits 1, 2 and 4
    // pick max for x, y, z: corner 5 is (max.x, min.y, max.z).
    Bounds world{transform.TransformPoint(local.min), transform.TransformPoint(local.min)};
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 p{corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                        corner & 4 ? local.max.z : local.min.z};
        world.Encapsulate(transform.TransformPoint(p));
    }
    return world;
}

}  // namespace engine
