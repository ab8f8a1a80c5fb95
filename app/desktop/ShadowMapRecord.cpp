#include "app/desktop/ShadowMapRecord.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace game {
namespace {

bool SameOwner(const auto& a, const auto& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

bool SameCaster(const ShadowCaster& was, const ShadowCaster& now) {
    // An expired token matches nothing: the renderer it stood for is gone.
    return was.renderer == now.renderer && !was.life.expired() && SameOwner(was.life, now.life) &&
           !was.mesh.expired() && SameOwner(was.mesh, now.mesh) && was.meshRevision == now.meshRevision &&
           was.slots == now.slots;
}

}  // namespace

float ShadowMapRecord::Displacement(const engine::Bounds& box, const glm::mat4& from, const glm::mat4& to) {
    // A point moves by (to - from) applied to it: affine in the point, so its length is largest at a
    // corner of the box the mesh's points lie in.
    const glm::mat4 change = to - from;
    float furthest = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vector3 p{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                                corner & 4 ? box.max.z : box.min.z};
        furthest = std::max(furthest, glm::length(engine::Vector3(change * engine::Vector4(p, 1.0f))));
    }
    return furthest;
}

bool ShadowMapRecord::Holds(const glm::mat4& newView, int newSize, const std::vector<ShadowCaster>& now,
                            float tolerance) const {
    if (!kept || newView != view || newSize != size || now.size() != casters.size()) return false;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const ShadowCaster& was = casters[i];
        if (!SameCaster(was, now[i])) return false;
        if (!(Displacement(was.meshBounds, was.model, now[i].model) < tolerance)) return false;
    }
    return true;
}

void ShadowMapRecord::Remember(const glm::mat4& newView, int newSize, std::vector<ShadowCaster> now) {
    kept = true;
    view = newView;
    size = newSize;
    casters = std::move(now);
}

}  // namespace game
