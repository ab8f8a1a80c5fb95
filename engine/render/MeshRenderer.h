#pragma once
// Draws a mesh at its entity's placement, sub-mesh i with material slot i.

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<const Mesh> value) { mesh = std::move(value); }

    // The mesh's box carried through the entity's placement; a point at its position without a mesh.
    Bounds WorldBounds() const override;

private:
    std::shared_ptr<const Mesh> mesh;
};

}  // namespace engine
