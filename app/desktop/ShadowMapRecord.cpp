#include "app/desktop/ShadowMapRecord.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/geometric.hpp>

namespace game {
namespace {

bool SameOwner(const auto& a, const auto& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// The same renderer, drawing the same mesh as it was, the same sub-meshes of it.
bool SameCaster(const ShadowCaster& was, const ShadowCaster& now) {
    // An expired token matches nothing: the renderer it stood for is gone.
    return was.renderer == now.renderer && !was.life.expired() && SameOwner(was.life, now.life) &&
           !was.mesh.expired() && SameOwner(was.mesh, now.mesh) && was.meshRevision == now.meshRevision &&
           was.slots == now.slots;
}

engine::Vector3 Corner(const engine::Bounds& box, int corner) {
    return {corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
            corner & 4 ? box.max.z : box.min.z};
}

// Overlapping parts become the one box about both (so a caster over both is drawn once), until
// none overlaps another; the first keeps its place.
void MergeOverlapping(std::vector<TexelRect>& parts) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < parts.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                if (!parts[i].Overlaps(parts[j])) continue;
                parts[i] = {std::min(parts[i].x0, parts[j].x0), std::min(parts[i].y0, parts[j].y0),
                            std::max(parts[i].x1, parts[j].x1), std::max(parts[i].y1, parts[j].y1)};
                parts.erase(parts.begin() + std::ptrdiff_t(j));
                merged = true;
                break;
            }
        }
    }
}

}  // namespace

float ShadowMapRecord::Displacement(const engine::Bounds& box, const glm::mat4& from, const glm::mat4& to) {
    // A point moves by (to - from) applied to it: affine in the point, so its length is largest at a
    // corner of the box the mesh's points lie in.
    const glm::mat4 change = to - from;
    float furthest = 0.0f;
    for (int corner = 0; corner < 8; ++corner)
        furthest =
            std::max(furthest, glm::length(engine::Vector3(change * engine::Vector4(Corner(box, corner), 1.0f))));
    return furthest;
}

TexelRect ShadowMapRecord::Footprint(const engine::Bounds& box, const glm::mat4& model, const glm::mat4& view,
                                     int size) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const glm::mat4 toMap = view * model;
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vector4 clip = toMap * engine::Vector4(Corner(box, corner), 1.0f);
        // The sun's view is orthographic (w stays 1); the divide keeps this right for any other.
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * float(size);
        const float y = (clip.y / clip.w * 0.5f + 0.5f) * float(size);
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    const auto texel = [size](float at) { return int(std::clamp(at, -1.0f, float(size) + 1.0f)); };
    TexelRect rect{texel(std::floor(x0)) - 1, texel(std::floor(y0)) - 1, texel(std::ceil(x1)) + 1,
                   texel(std::ceil(y1)) + 1};
    rect.x0 = std::max(rect.x0, 0);
    rect.y0 = std::max(rect.y0, 0);
    rect.x1 = std::min(rect.x1, size);
    rect.y1 = std::min(rect.y1, size);
    return rect;
}

ShadowMapChange ShadowMapRecord::Update(const glm::mat4& newView, int newSize, std::vector<ShadowCaster> now,
                                        float tolerance) {
    ShadowMapChange change;
    if (!kept || newView != view || newSize != size) {
        change.whole = true;
    } else {
        std::unordered_map<const engine::Renderer*, std::size_t> held;
        for (std::size_t i = 0; i < casters.size(); ++i) held.emplace(casters[i].renderer, i);
        const auto dirty = [&](const ShadowCaster& caster) {
            const TexelRect rect = Footprint(caster.meshBounds, caster.model, view, size);
            if (!rect.Empty()) change.parts.push_back(rect);
        };
        std::vector<bool> matched(casters.size(), false);
        for (ShadowCaster& caster : now) {
            const auto found = held.find(caster.renderer);
            if (found == held.end() || !SameCaster(casters[found->second], caster)) {
                dirty(caster);  // come, or another mesh: where it is now
                continue;
            }
            const ShadowCaster& was = casters[found->second];
            matched[found->second] = true;
            if (Displacement(was.meshBounds, was.model, caster.model) < tolerance) {
                caster.model = was.model;  // held where it was drawn
                continue;
            }
            dirty(was);
            dirty(caster);
        }
        for (std::size_t i = 0; i < casters.size(); ++i) {
            if (!matched[i]) dirty(casters[i]);  // gone, or replaced: where it was
        }
        MergeOverlapping(change.parts);
        long area = 0;
        for (const TexelRect& rect : change.parts) area += rect.Area();
        if (double(area) > kWholeShare * double(size) * double(size)) {
            change.whole = true;
            change.parts.clear();
        }
    }
    kept = true;
    view = newView;
    size = newSize;
    casters = std::move(now);
    return change;
}

}  // namespace game
