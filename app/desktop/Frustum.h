#pragma once
// The volume a camera sees, as six planes taken from its view-projection matrix (OpenGL depth range
// -1..1). A box is drawn when it is not wholly outside one plane; the far plane is the view
// distance, so culling by it is what makes the view distance setting cheaper to draw.

#include <array>

#include "engine/math/MathTypes.h"
#include "engine/render/Bounds.h"

namespace game {

class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // Conservative: a box near a corner outside two planes may still count as seen.
    bool Intersects(const engine::Bounds& box) const;
    bool Contains(const engine::Vector3& point) const;

private:
    std::array<engine::Vector4, 6> planes;  // normal toward the inside, xyz; w the offset
};

}  // namespace game
