/*
 * Builds a Bullet capsule from radius, whole height and axis; the setters store values as given
 * and mark the shape stale, so limits apply only in MakeShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace engine {

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

void CapsuleCollider::SetAxis(CapsuleAxis value) {
    axis = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
    const int along = int(axis);
    // The cross-section must stay round, so the larger cross scale wins: for Y (1) that compares z
    // (2) and x (0).
    const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    // A negative radius counts as positive, and zero becomes 0.0001.
    const float r = std::max(std::abs(radius) * across, 1e-4f);
    // Bullet's height is the straight part between the two cap centres; a capsule shorter than its
    // two caps is a sphere.
    const float straight = std::max(std::abs(height) * scale[along] - 2.0f * r, 0.0f);
    switch (axis) {
        case CapsuleAxis::X:
            return std::make_unique<btCapsuleShapeX>(r, straight);
        case CapsuleAxis::Y:
            return std::make_unique<btCapsuleShape>(r, straight);
        case CapsuleAxis::Z:
            return std::make_unique<btCapsuleShapeZ>(r, straight);
    }
    // Reached only if axis holds none of the three enumerators.
    return std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace engine
