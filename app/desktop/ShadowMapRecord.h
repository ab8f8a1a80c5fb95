#pragma once
// What the sun's shadow map holds: the light's view it was drawn from and every caster in it, placed as
// it was drawn. Given the casters as they are now, it says what to draw again: nothing while none has
// come, gone or moved by as much as one of the map's texels (drawn again, the map would come out the
// same to within a texel); the texels under a caster that did, where it was and where it is (parts that
// overlap drawn as one); the whole map for another view or size, or when the changed texels come to
// most of it.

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

// Texels [x0, x1) x [y0, y1) of the map, y0 the bottom row.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Overlaps(const TexelRect& other) const {
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
    long Area() const { return Empty() ? 0 : long(x1 - x0) * (y1 - y0); }
    bool operator==(const TexelRect&) const = default;
};

// What to draw of the map this frame.
struct ShadowMapChange {
    bool whole = false;
    std::vector<TexelRect> parts;  // when not whole, none overlapping; none: the map is as it should be
};

class ShadowMapRecord {
public:
    // Past this share of its texels changed, the whole map is drawn: one pass over it then costs less
    // than the parts one by one.
    static constexpr double kWholeShare = 0.5;

    // What to draw for a map of this view (the light's view-projection) at this size (texels a side)
    // over these casters, a caster counting as moved once some point of its mesh's box has moved
    // `tolerance` (m) or more from where the map holds it. The record then holds the map as drawn so:
    // casters drawn again where they are now, the others where they were, so a slow drift adds up
    // until it counts.
    ShadowMapChange Update(const glm::mat4& view, int size, std::vector<ShadowCaster> now, float tolerance);
    // The next Update draws the whole map (it was lost or drawn over).
    void Forget() { kept = false; }
    // The casters as the map holds them after the last Update: draw these.
    const std::vector<ShadowCaster>& Casters() const { return casters; }

    // The furthest any point of the mesh's box moves between the two placements (m).
    static float Displacement(const engine::Bounds& meshBounds, const glm::mat4& from, const glm::mat4& to);
    // The texels the box placed so covers, seen through the view, one more each way for the rasteriser's
    // rounding; clipped to the map.
    static TexelRect Footprint(const engine::Bounds& meshBounds, const glm::mat4& model, const glm::mat4& view,
                               int size);

private:
    bool kept = false;
    glm::mat4 view{1.0f};
    int size = 0;
    std::vector<ShadowCaster> casters;
};

}  // namespace game
