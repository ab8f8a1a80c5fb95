#pragma once
// What the sun's shadow map was last drawn from: the light's view of it and every caster in that view,
// placed as it was then. Drawn again from the same view over the same casters, none of them moved by as
// much as one of the map's texels, the map would come out the same to within a texel, so the drawer
// keeps the one it has: a car at rest, or creeping, does not pay for its shadows every frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/Bounds.h"

namespace engine {
class Mesh;
class Renderer;
}  // namespace engine

namespace game {

// One caster as the map holds it.
struct ShadowCaster {
    const engine::Renderer* renderer = nullptr;
    // The renderer's life token: another renderer made later at the same address is not this one.
    std::weak_ptr<char> life;
    std::weak_ptr<const engine::Mesh> mesh;
    std::uint32_t meshRevision = 0;
    engine::Bounds meshBounds;  // in the mesh's own space
    glm::mat4 model{1.0f};
    std::uint64_t slots = 0;  // the sub-meshes drawn, a bit each
};

class ShadowMapRecord {
public:
    // Whether a map drawn of this view (the light's view-projection) at this size over these casters
    // would match the one drawn last: the same view and size, the same casters in the same order, the
    // same meshes and sub-meshes, and no point of any caster moved `tolerance` (m) or more since then.
    // Movement is measured from the map's drawing, so a slow drift adds up until it counts.
    bool Holds(const glm::mat4& view, int size, const std::vector<ShadowCaster>& casters, float tolerance) const;
    void Remember(const glm::mat4& view, int size, std::vector<ShadowCaster> casters);
    // The next Holds is false (the map was lost or drawn over).
    void Forget() { kept = false; }

    // The furthest any point of the mesh's box moves between the two placements (m).
    static float Displacement(const engine::Bounds& meshBounds, const glm::mat4& from, const glm::mat4& to);

private:
    bool kept = false;
    glm::mat4 view{1.0f};
    int size = 0;
    std::vector<ShadowCaster> casters;
};

}  // namespace game
